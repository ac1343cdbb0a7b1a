// CComParserIcMedicalCde: the parser of the IC Medical CDE washer's answers
// to the device module's polls; the bytes reach the expressions unchanged.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/icmedical_cde/icmedical_ids.h"

class CComParserIcMedicalCde : public CComParser {
 public:
  explicit CComParserIcMedicalCde(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserIcMedicalCdeObject = CComParserObject<CComParserIcMedicalCde, IParserIcMedicalCde>;

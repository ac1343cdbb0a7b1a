// CComParserSmg: the parser of Smeg steriliser printouts: the printed "{"
// is the degree sign, control codes are dropped.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/smeg_smg/smeg_smg_ids.h"

class CComParserSmg : public CComParser {
 public:
  explicit CComParserSmg(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserSmgObject = CComParserObject<CComParserSmg, IParserSmg>;

// CComParserPmGeneric: the parser of the text output of Prestige Medical
// sterilisers.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/prestige_medical_generic/prestige_medical_ids.h"

class CComParserPmGeneric : public CComParser {
 public:
  explicit CComParserPmGeneric(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserPmGenericObject = CComParserObject<CComParserPmGeneric, IParserPmGeneric>;

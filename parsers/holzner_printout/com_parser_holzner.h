// CComParserHolznerGeneric: the parser of the line printout of Holzner
// sterilisers, one record per program.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/holzner_printout/holzner_ids.h"

class CComParserHolznerGeneric : public CComParser {
 public:
  explicit CComParserHolznerGeneric(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserHolznerGenericObject = CComParserObject<CComParserHolznerGeneric, IParserHolznerGeneric>;

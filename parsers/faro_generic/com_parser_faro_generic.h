// CComParserFaroGeneric: the parser of the printer text of Faro sterilisers.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/faro_generic/faro_generic_ids.h"

class CComParserFaroGeneric : public CComParser {
 public:
  explicit CComParserFaroGeneric(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserFaroGenericObject = CComParserObject<CComParserFaroGeneric, IParserFaroGeneric>;

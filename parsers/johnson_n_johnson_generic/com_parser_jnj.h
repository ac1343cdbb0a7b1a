// CComParserJnJGeneric: the parser of what Johnson & Johnson Sterrad
// plasma sterilisers send to their printer.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/johnson_n_johnson_generic/jnj_ids.h"

class CComParserJnJGeneric : public CComParser {
 public:
  explicit CComParserJnJGeneric(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserJnJGenericObject = CComParserObject<CComParserJnJGeneric, IParserJnJGeneric>;

// CComParserMelagText: the parser of what Melag sterilisers send to their
// printer.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/melag_text/melag_text_ids.h"

class CComParserMelagText : public CComParser {
 public:
  explicit CComParserMelagText(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserMelagTextObject = CComParserObject<CComParserMelagText, IParserMelagText>;

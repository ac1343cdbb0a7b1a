// CComParserSatelecText: the parser of what Satelec sterilisers send to
// their printer.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/satelec_text/sax_ids.h"

class CComParserSatelecText : public CComParser {
 public:
  explicit CComParserSatelecText(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserSatelecTextObject = CComParserObject<CComParserSatelecText, IParserSatelecText>;

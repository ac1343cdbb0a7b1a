// CComParserAeskulapText: the parser of what Aesculap sterilisers send to
// their printer.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/aeskulap_text/aes_ids.h"

class CComParserAeskulapText : public CComParser {
 public:
  explicit CComParserAeskulapText(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserAeskulapTextObject = CComParserObject<CComParserAeskulapText, IParserAeskulapText>;

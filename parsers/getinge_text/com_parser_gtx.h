// CComParserGetingeText: the parser of what Getinge sterilisers send to
// their printer.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/getinge_text/gtx_ids.h"

class CComParserGetingeText : public CComParser {
 public:
  explicit CComParserGetingeText(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserGetingeTextObject = CComParserObject<CComParserGetingeText, IParserGetingeText>;

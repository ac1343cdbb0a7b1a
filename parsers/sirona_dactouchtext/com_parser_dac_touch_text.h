// CComParserSironaDacTouchText: the parser of the DAC Universal (Touch)
// text logs; a NUL byte ends a line as a CR does.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/sirona_dactouchtext/dac_touch_text_ids.h"

class CComParserSironaDacTouchText : public CComParser {
 public:
  explicit CComParserSironaDacTouchText(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserSironaDacTouchTextObject = CComParserObject<CComParserSironaDacTouchText, IParserSironaDacTouchText>;

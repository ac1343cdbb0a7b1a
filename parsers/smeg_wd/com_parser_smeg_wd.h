// CComParserSmegWd: the parser of Smeg washer-disinfector reports: printer
// escape sequences are dropped, 0xFE and 0xFF read as blanks, VT starts a
// line, control codes are dropped.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/smeg_wd/smeg_wd_ids.h"

class CComParserSmegWd : public CComParser {
 public:
  explicit CComParserSmegWd(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserSmegWdObject = CComParserObject<CComParserSmegWd, IParserSmegWd>;

// CComParserTuttnauerRegEx: the parser of the Tuttnauer cycle report: 0x12
// ends a line, control codes are dropped and the OEM text read as ANSI
// before the lines are matched.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/tuttnauer_regex/tuttnauer_ids.h"

class CComParserTuttnauerRegEx : public CComParser {
 public:
  explicit CComParserTuttnauerRegEx(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserTuttnauerRegExObject = CComParserObject<CComParserTuttnauerRegEx, IParserTuttnauerRegEx>;

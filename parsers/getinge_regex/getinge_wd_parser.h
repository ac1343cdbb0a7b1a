// CGetingeWdParser: the parser of the printouts of Getinge
// washer-disinfectors. Describing the device chooses the road by its
// subtype: the printer subtype's bytes pass the printer filters and reach
// the table line by line, every other subtype's the character parse data.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::getinge {

struct WdFamily;

class CGetingeWdParser final : public shell::CFamilyParser<WdFamily, CComParserExt> {
 public:
  explicit CGetingeWdParser(CParserEvents* events);

  // Hides the base's: the parser's COM object calls this one. Replacing the
  // parse data drops whatever the former one held.
  HRESULT DescribeDevice(IDispatch* storage);
};

}  // namespace kelo::parsers::getinge

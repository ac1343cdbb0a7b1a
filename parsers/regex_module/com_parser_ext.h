// CComParserExt: the parser base of regex printout parsers whose handler
// depends on the device subtype. Describing the device also reads the
// subtype the device module chose (integer property 15 of the device
// information; -1 when absent) and hands it to the token assembly.
#pragma once

#include "parsers/framework/com_parser.h"

namespace kelo::parsers {

class CComParserExt : public kelo::parsers::CComParser {
 public:
  using kelo::parsers::CComParser::CComParser;

  // Hides the base's: the parser's COM object calls this one.
  HRESULT DescribeDevice(IDispatch* storage);

  // The subtype of the described device; -1 before or without one.
  LONG ReadDeviceSubtype() const;
};

}  // namespace kelo::parsers

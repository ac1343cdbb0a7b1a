// CComParserDescribed: the base of a regex printout parser whose input chain
// (and, where it chooses them, configuration and states) follows the device
// subtype, so that it is made only when the device is described, and made
// anew by each description. Until the first one the parser has nothing to
// parse with: bytes, ticks and requests are refused (E_UNEXPECTED), never
// taken as handled.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"

namespace kelo::parsers {

class CComParserDescribed : public CComParserExt {
 public:
  using CComParserExt::CComParserExt;

  // Hide the base's: the parser's COM object calls these.
  HRESULT DescribeDevice(IDispatch* storage);
  HRESULT PutData(const VARIANT& time, const VARIANT& data, IUnknown* host);
  HRESULT Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out);

  // The subtype (device-information property 15) of a device storage; -1
  // when it has none.
  static LONG ReadSubtype(IDispatch* storage);

 protected:
  // Makes the parse data (with SetParseData) and whatever else the subtype
  // chooses; called before the device store is bound.
  virtual void MakeInputChain(LONG subtype) = 0;

 private:
  bool IsDescribed() const { return GetParseData() != nullptr && GetStates() != nullptr; }
};

}  // namespace kelo::parsers

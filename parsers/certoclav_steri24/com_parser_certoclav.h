// CComParserCertoClavSteri24: the parser of the CertoClav Steri24, which
// either prints (its printer's codes removed) or writes report lines (UTF-8
// text read as ANSI). The device subtype says which; the input chain is made
// when the device is described, and until then the parser has none: bytes,
// ticks and requests before it are refused, never taken as handled.
#pragma once

#include <memory>

#include "parsers/certoclav_steri24/certoclav_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"

class CComParserCertoClavSteri24 : public CComParser {
 public:
  explicit CComParserCertoClavSteri24(CParserEvents* events);

  // Hide the base's: the parser's COM object calls these.
  HRESULT DescribeDevice(IDispatch* storage);
  HRESULT PutData(const VARIANT& time, const VARIANT& data, IUnknown* host);
  HRESULT Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;

 private:
  // A new parse data for the input kind (the device subtype).
  void MakeInputChain(LONG kind);
};

// The COM object of the class.
using CComParserCertoClavSteri24Object = CComParserObject<CComParserCertoClavSteri24, IParserCertoClavSteri24>;

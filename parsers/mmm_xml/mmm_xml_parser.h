// CMmmXmlParser: the parser of the Mmm sterilisers' charge documents.
// Describing the device reads its variant (device-information property 15)
// and, when it names another input kind than the one being read, replaces
// the Generic states and the parse data by the kind's; a document half read
// in the former kind is dropped then. The same kind keeps what it holds, so
// that a device described again in the middle of a charge loses nothing.
//
// A request whose hint is the 32-bit integer 1 resets the parse data: the
// serialised kind's next byte then starts a new stream.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::mmm {

struct MmmXmlFamily;

class CMmmXmlParser final : public shell::CFamilyParser<MmmXmlFamily, CComParserExt> {
 public:
  explicit CMmmXmlParser(CParserEvents* events);

  // Hide the base's: the parser's COM object calls these.
  HRESULT DescribeDevice(IDispatch* storage);
  // A request whose hint is the 32-bit integer 1 also resets the parse data.
  HRESULT Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out);
  HRESULT Reset();

  // The kind being read: 0 XML, 1 serialised, 2 Brisel.
  LONG GetInputKind() const { return kind_; }

 private:
  void SelectInputKind(LONG variant);
  // The parse data's reset, and for the serialised kind a new stream.
  void ResetInput();

  LONG kind_;
};

}  // namespace kelo::parsers::mmm

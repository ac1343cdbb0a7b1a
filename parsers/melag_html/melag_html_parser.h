// CMelagHtmlParser: the parser of Melag HTML protocol pages: the Generic
// states over the family's settings and the pages' walk. The file
// transport's end-of-file request ends the file for the walk: a page it cut
// off is dropped, and the next file's head is trusted.
#pragma once

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::melag_html {

struct MelagHtmlFamily;
class CParseDataMelag;

class CMelagHtmlParser final : public shell::CFamilyParser<MelagHtmlFamily, CComParserExt> {
 public:
  explicit CMelagHtmlParser(CParserEvents* events);

  // Hides the base's: the walk hears of the file's end first.
  HRESULT Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out);

 private:
  CParseDataMelag* walk_;  // owned by the base as its parse data
};

}  // namespace kelo::parsers::melag_html

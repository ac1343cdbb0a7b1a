/*
 * Ties the page walk to the framework's parser: the constructor hands the walk over as the parse
 * data, and the end-of-cycle request reaches the walk before the base handles it.
 */
#include "parsers/melag_html/melag_html_parser.h"

#include "platform/contracts/parser_interfaces.h"
#include "parsers/melag_html/melag_html_family.h"
#include "parsers/melag_html/parse_data_melag.h"

namespace kelo::parsers::melag_html {

using kelo::corelib::MakeManagedAs;

CMelagHtmlParser::CMelagHtmlParser(CParserEvents* events) : CFamilyParser(events) {
  auto walk = MakeManagedAs<CParseData, CParseDataMelag>(this);
  walk_ = static_cast<CParseDataMelag*>(walk.Get());
  SetParseData(walk.Get());
}

HRESULT CMelagHtmlParser::Request(IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  // A hint of another type or value goes to the base alone.
  if (hint.vt == VT_I4 && hint.lVal == kHintEndCycle) walk_->EndOfFile();
  return CFamilyParser::Request(host, hint, in, out);
}

}  // namespace kelo::parsers::melag_html

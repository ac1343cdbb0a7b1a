/*
 * Trims a printed text, converts it unless it is to stay text, and notes whether the result is
 * refused.
 */
#include "parsers/regex_module/token_value_text_as.h"

namespace kelo::parsers {

using kelo::parsers::CTokenValue;
using kelo::parsers::kTrimLeft;
using kelo::parsers::kTrimRight;

using namespace kelo::parsers::regex;

CTokenValueTextAs::CTokenValueTextAs(int kind, const char* text, VARTYPE type, unsigned flags, LCID locale)
    : CTokenValue(kind) {
  unsigned trim = ((flags & kTextTrimLeft) ? kTrimLeft : 0) | ((flags & kTextTrimRight) ? kTrimRight : 0);
  SetText(text != nullptr ? text : "", 0, trim);
  if (!IsEmpty() && type != VT_BSTR) ChangeType(type, locale);
  // Tested last, so a text trimmed to nothing or not converted counts as empty too.
  refused_ = (flags & kTextRefuseEmpty) != 0 && IsEmpty();
}

}  // namespace kelo::parsers

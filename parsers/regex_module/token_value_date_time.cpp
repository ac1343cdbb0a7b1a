/*
 * Makes a VT_DATE value from a text converted under a locale, from a calendar time turned into a
 * DATE, or from a DATE stored as given.
 */
#include "parsers/regex_module/token_value_date_time.h"

#include "platform/atl/coledatetime.h"
#include "platform/text/code_page.h"

namespace kelo::parsers {

using kelo::parsers::CTokenValue;

CTokenValueDateTimeBase::CTokenValueDateTimeBase(int kind, const char* text, LCID locale) : CTokenValue(kind) {
  if (text == nullptr) return;
  SetText(kelo::text::ToUtf16(text));
  // Converts in place, so the text must be set first.
  ChangeType(VT_DATE, locale);
}

CTokenValueDateTimeBase::CTokenValueDateTimeBase(int kind, std::time_t time)
    : CTokenValueDateTimeBase(kind, static_cast<DATE>(COleDateTime(time))) {}

CTokenValueDateTimeBase::CTokenValueDateTimeBase(int kind, DATE date) : CTokenValue(kind) {
  value_.vt = VT_DATE;
  value_.date = date;
}

}  // namespace kelo::parsers

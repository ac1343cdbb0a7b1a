// Date-time token values: a date and time as such (kind 4) and the start and
// end of a cycle (kinds 8 and 9): one complete date and time, as VT_DATE, or empty when none could be made.
// A text is read under the locale id the parser passes for its printout
// (its order of day, month and year); a text that does not read is an empty
// value, never an error, and the token that carries it is still queued.
#pragma once

#include <ctime>

#include "parsers/framework/token_value.h"

namespace kelo::parsers {

class CTokenValueDateTimeBase : public kelo::parsers::CTokenValue {
 public:
  CTokenValueDateTimeBase(int kind, const char* text, LCID locale);
  // The calendar time as local date-time.
  CTokenValueDateTimeBase(int kind, std::time_t time);
  CTokenValueDateTimeBase(int kind, DATE date);
  ~CTokenValueDateTimeBase() override = default;
};

class CTokenValueDateTime : public CTokenValueDateTimeBase {
 public:
  CTokenValueDateTime(const char* text, LCID locale) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTime, text, locale) {}
  explicit CTokenValueDateTime(std::time_t time) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTime, time) {}
  explicit CTokenValueDateTime(DATE date) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTime, date) {}
};

class CTokenValueDateTimeStart : public CTokenValueDateTimeBase {
 public:
  CTokenValueDateTimeStart(const char* text, LCID locale) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTimeStart, text, locale) {}
  explicit CTokenValueDateTimeStart(std::time_t time) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTimeStart, time) {}
  explicit CTokenValueDateTimeStart(DATE date) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTimeStart, date) {}
};

class CTokenValueDateTimeEnd : public CTokenValueDateTimeBase {
 public:
  CTokenValueDateTimeEnd(const char* text, LCID locale) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTimeEnd, text, locale) {}
  explicit CTokenValueDateTimeEnd(std::time_t time) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTimeEnd, time) {}
  explicit CTokenValueDateTimeEnd(DATE date) : CTokenValueDateTimeBase(kelo::parsers::tvkDateTimeEnd, date) {}
};

// The end date (kind 20), read like the start date.
class CTokenValueDateEnd : public kelo::parsers::CTokenValueDate {
 public:
  explicit CTokenValueDateEnd(DATE date) : kelo::parsers::CTokenValueDate(date, kelo::parsers::tvkDateEnd) {}
  CTokenValueDateEnd(kelo::parsers::TokenText text, LCID locale) : kelo::parsers::CTokenValueDate(text, locale, kelo::parsers::tvkDateEnd) {}
};

}  // namespace kelo::parsers

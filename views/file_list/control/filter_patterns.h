// The patterns of the filter page's value fields by the column's type;
// both accept the empty text. A day and month are checked against the
// month's length, 29 February against leap years; only "/", "-" and "."
// separate them.
#pragma once

namespace kelo::views::file_list {

// As typed in the filter page: a date, one blank and a time.
extern const char* const kDateTimePattern;
extern const char* const kTimePattern;

}  // namespace kelo::views::file_list

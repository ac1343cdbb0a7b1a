// The date and time texts of Dürr devices: ISO 8601 with a "T" or a space
// between date and time, seconds optional, a fraction of seconds ignored,
// and an optional zone after the time (with or without a space): "Z",
// "+hh:mm", "-hh:mm", "+hhmm" or "+hh". A time with a zone is the instant it
// names, in the computer's local time; one without is taken as written.
#pragma once

#include <string_view>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers::duerr {

// False (and *date untouched) for a text that is no such time.
bool ReadIsoTime(std::string_view text, DATE* date);

// The date of the calendar fields; false (and *date untouched) for fields
// out of range.
bool MakeDate(int year, int month, int day, int hour, int minute, int second, DATE* date);

}  // namespace kelo::parsers::duerr

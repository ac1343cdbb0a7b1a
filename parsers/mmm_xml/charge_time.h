// The times of the Mmm charge documents: decimal milliseconds since
// 1970-01-01 UTC, read to whole seconds and shown in local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/atl/coledatetime.h"

namespace kelo::parsers::mmm {

// The millisecond text as a number (surrounding blanks allowed); none for
// an empty text, one that is not a whole number, or one beyond 64 bits.
std::optional<std::int64_t> ToMilliseconds(const std::string& text);

// Seconds of a millisecond text (surrounding blanks allowed); none for an
// empty text, one that is not a whole number, or one beyond 64 bits.
std::optional<std::int64_t> ToSeconds(const std::string& text);

// The local date and time of the seconds; invalid beyond what dates hold.
COleDateTime LocalDate(std::int64_t seconds);

}  // namespace kelo::parsers::mmm

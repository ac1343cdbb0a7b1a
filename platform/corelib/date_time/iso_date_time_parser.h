// Reads ISO 8601 date-times as devices and other programs write them
// (YYYY-MM-DD, optionally followed by HH:MM[:SS[.fff]] and a zone: Z,
// +HH:MM or, with kIsoZoneWithoutColon, +HHMM) into milliseconds since
// 1970-01-01 00:00 UTC. A text without a zone is taken as UTC.
//
// The count goes through an astronomical Julian day count, so every date of
// the years -4713 to 9999 can be expressed.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

namespace kelo::corelib {

// Option bit: zone offsets are written +HHMM instead of +HH:MM.
constexpr int kIsoZoneWithoutColon = 1;

// A null text or a null error byte gives 0 and leaves the error byte alone.
// Otherwise *error is 0 on success, and 1 (the result then 0) when the text
// does not parse or names an instant outside the representable range.
std::int64_t ParseIsoToUnixMilliseconds(const char* text, BYTE* error, int options);

}  // namespace kelo::corelib

// Reading the values the TecnoGaz Aura documents leave in the value maps:
// as texts of the ANSI page, as numbers, as integers and as local dates of
// millisecond time stamps; and the module's texts by string id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers::tecnogaz {

bool IsAbsent(const VARIANT& value);

// The text form of a scalar (a string as it stands in the ANSI page, a
// number in its shortest decimal form, a boolean "true" or "false", a
// date with the module's date-and-time format); empty for an absent value.
std::string TextOf(const VARIANT& value);

// A number, or a text that is one whole (a decimal point, or a decimal
// comma when there is no point); none otherwise.
std::optional<double> NumberOf(const VARIANT& value);
// The number when it is whole and within 64 bits.
std::optional<std::int64_t> IntegerOf(const VARIANT& value);

// The local date and time of milliseconds since 1970-01-01 UTC; none for
// what is no number or no date.
std::optional<COleDateTime> DateOfMilliseconds(const VARIANT& value);

// The module's string-table text in the ANSI page.
std::string Text(UINT id);

}  // namespace kelo::parsers::tecnogaz

// How the families of the 868x design read the values their blocks left in
// the value maps. A value is missing when it is VT_EMPTY or VT_NULL; each
// reading says what it gives for a missing or unreadable one, and none
// makes up a number or a time the device did not give.
#pragma once

#include <string>

#include "parsers/value_maps/values_map.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::zared_xkm {

// The value under key in map; VT_EMPTY without a map or value.
CComVariant Lookup(const CValuesMap* map, const std::string& key);
// A whole number; false when missing or not a number.
bool ReadNumber(const VARIANT& value, long& number);
// A number with the English decimal point; false when missing or not a
// number.
bool ReadFloat(const VARIANT& value, float& number);
// The device's date-time text ("2023-05-04T10:15:00", separators
// optional); invalid when missing, not digits, or without a whole date.
COleDateTime ReadDeviceTime(const VARIANT& value);
// A date-time as the line formatter takes it (VT_DATE); missing when
// invalid.
CComVariant DateValue(const COleDateTime& time);
// The text trimmed of blanks at both ends.
std::string Trimmed(std::string text);

}  // namespace kelo::parsers::zared_xkm

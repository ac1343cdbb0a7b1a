// How the XKM family reads the values the device's JSON blocks left in the
// value maps: a VT_EMPTY or VT_NULL value is missing, and each conversion
// says what a missing or unconvertible value becomes.
#pragma once

#include <string>

#include "parsers/value_maps/values_map.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_xkm {

bool IsMissing(const VARIANT& value);
// A signed 32-bit number; 0 when missing or not a number.
long AsNumber(const VARIANT& value);
// True only for a value that converts to VARIANT_TRUE.
bool AsFlag(const VARIANT& value);
// The value's own text (ANSI); empty when missing.
std::string AsText(const VARIANT& value);
// The text "%.2f" of the value times factor; empty when missing or not a
// number, never a made-up 0.
std::string ScaledText(const VARIANT& value, double factor);

// The value under key in map, VT_EMPTY without a map.
CComVariant ValueOf(const CValuesMap* map, const std::string& key);

}  // namespace kelo::parsers::zared_xkm

// More of what the line-text stream parsers do with a unit (beside
// line_text.h): its whole text, all its fields at once, its blanks reduced,
// text values read back, the module's texts, samples with the devices'
// "no value" mark and elapsed times in seconds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"
#include "parsers/framework/token.h"

namespace kelo::parsers::stream {

inline constexpr LCID kGerman = 7;
inline constexpr LCID kEnglish = 9;
inline constexpr LCID kFrenchCanada = 3084;

// The unit up to and including its first line feed (all of it without one).
std::string UnitText(const char* data, unsigned length);
// The text split at every separator; an empty text is one empty field.
std::vector<std::string> Split(const std::string& text, char separator);
// The field, or an empty text past the last one.
std::string FieldOf(const std::vector<std::string>& fields, std::size_t index);
// Every run of two spaces reduced to one, repeatedly.
std::string ReduceDoubleSpaces(std::string text);
std::string Upper(std::string text);
// A text value as ANSI text; empty for anything else.
std::string TextOf(const VARIANT* value);
// A text of the module's string table, as the cycle's text setters take it.
CComVariant ModuleText(UINT id);

// A decimal number (English) times the factor, truncated towards zero; false
// for an empty or unreadable text and for a result of -1 (the devices' mark
// of a missing value).
bool ReadSample(const std::string& text, double factor, ULONG& sample);

// The time-line entry (hundredths of a second) of an elapsed time given as
// a date-time value counted in days, in whole seconds rounded to the nearest
// one; nullopt for a time before the start or past what the entry holds.
std::optional<ULONG> SampleTime(double days);

}  // namespace kelo::parsers::stream

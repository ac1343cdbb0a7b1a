// The characteristic lines of a record ("0203.Lines"): one child per line,
// named "Line" followed by the line's name, made by the device framework.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format::lines {

inline constexpr Section kSection = Section::Lines;
inline constexpr Section kEntry = Section::Line;
inline constexpr LPCSTR kEntryPrefix = "Line";

// Line property: whether the line is shown.
inline constexpr FlagField kShown{9};

}  // namespace kelo::record_format::lines

// The program run times of the device list ("Runtimes", beside the devices):
// below it one node per device, named after the device's GUID and of that
// class, and below that one node per program, named by the program's name
// reduced to letters and digits.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format::runtimes {

inline constexpr Section kSection = Section::Runtimes;
inline constexpr Section kEntry = Section::Runtime;

// Program node property: the mean duration of the program.
inline constexpr SpanField kMeanDuration{4};

}  // namespace kelo::record_format::runtimes

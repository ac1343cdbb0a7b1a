// The numbered lists of a record: the stages the device went through and
// the statistics of every completed stage and sensor. Entry i of a list is
// named by the list's word and i as eight upper-case hexadecimal digits
// ("Stage0000000A"); the list counts its entries in property 4. A writer
// appends under the name of the current count; readers find an entry by
// its name and never enumerate.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format {

// "<prefix>%08lX".
CString EntryName(LPCSTR prefix, ULONG index);

namespace stages {

inline constexpr Section kSection = Section::Stages;
inline constexpr Section kEntry = Section::Stage;
inline constexpr LPCSTR kEntryPrefix = "Stage";
inline constexpr UnsignedField kCount{4};

// Entry properties.
inline constexpr UnsignedField kCode{4};
// The sensor sample at which the stage began.
inline constexpr UnsignedField kFirstSample{5, kAllOnes};

}  // namespace stages

// One row per completed stage, in the order the stages ended, and one
// column per sensor, in the enumeration order of the sensors section:
// entry (row r, column c) is r × (number of sensors) + c.
namespace statistics {

inline constexpr Section kSection = Section::Statistics;
inline constexpr Section kEntry = Section::Statistic;
inline constexpr LPCSTR kEntryPrefix = "Statistic";
inline constexpr UnsignedField kCount{4};

// Entry properties.
inline constexpr TextField kSensorName{5};
inline constexpr UnsignedField kStageCode{6, kAllOnes};
// The lowest and highest raw sample of the sensor during the stage: the
// bits of a signed raw sample, scaled by the sensor's scaling.
inline constexpr UnsignedField kMinimum{7, kAllOnes};
inline constexpr UnsignedField kMaximum{8, kAllOnes};
inline constexpr SpanField kDuration{9};

}  // namespace statistics
}  // namespace kelo::record_format

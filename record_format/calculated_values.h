// The calculated values of a record ("0202.CalculatedValues"): one child
// per value that a channel or a parser computes from the samples, in the
// order they were made.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format {

namespace calculated_values {

inline constexpr Section kSection = Section::CalculatedValues;
inline constexpr Section kEntry = Section::CalculatedValue;
inline constexpr CaptionField kCaption{3};

}  // namespace calculated_values

// The properties a calculated value's computation writes; what each means
// is decided by the computation.
namespace calculated_value {

inline constexpr AnyField kValue{30};
inline constexpr TextField kText{40};
inline constexpr DateField kDateTime{41};
inline constexpr FlagField kFlag{50};

}  // namespace calculated_value
}  // namespace kelo::record_format

// The calculated values of a record ("0202.CalculatedValues"): one child
// per value that a channel or a parser computes from the samples, in the
// order they were made.
#pragma once

#include <limits>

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

// A lethality value (A0 or F0): its parameters, written by the device
// module, and the value the parser keeps up to date while the cycle runs.
// A parameter that is absent reads as not a number, so that the
// computation keeps its own default.
namespace zero_value {

inline constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();
inline constexpr TextField kValueText{3};
inline constexpr RealField kHeatResistance{4096, kAbsent};
inline constexpr RealField kReferenceTemperature{4097, kAbsent};
inline constexpr RealField kStartTemperature{4098, kAbsent};
inline constexpr RealField kTolerance{4099, kAbsent};
inline constexpr RealField kTemperatureSpread{4100, kAbsent};
// The name of the source sensor's storage under "0200.Sensors".
inline constexpr TextField kSourceSensor{4101};
inline constexpr RealField kValue{4102, kAbsent};

}  // namespace zero_value
}  // namespace kelo::record_format

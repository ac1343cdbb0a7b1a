// The sensors of a record ("0200.Sensors" in the record's device copy):
// one child per sensor with its description (written by the device
// framework), its scaling and a stream of raw samples (written by the
// parser), and beside the section an optional time line with the time of
// every sample. The scaling, the display of a value and the layout of the
// sample and time-line streams are defined here once, for the parser that
// writes them and for every reader.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/corelib/storage_client/kelo_stream.h"
#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format {

namespace sensors {

inline constexpr Section kSection = Section::Sensors;

// The time between two samples where the device keeps no time line.
inline constexpr SpanField kSampleInterval{4};
// How the times of the samples are given: 1 as seconds counted from the
// start, anything else as calendar date-times.
inline constexpr UnsignedField kTimeMode{7};

// An elapsed time that no time line or interval gives.
inline constexpr ULONG kNoElapsedTime = kAllOnes;

// The whole seconds of a span stored in days: a whole second stored as a
// fraction of a day reads back whole.
LONGLONG WholeSeconds(double days);
// Whole seconds from the first sample to sample `index` at a fixed
// interval; kNoElapsedTime when that does not fit a 32-bit count.
ULONG ElapsedSeconds(ULONG index, double interval_days);
// The time-line entry of a sample `seconds` after the first, in hundredths
// of a second; nullopt for a time before the first or past what 32 bits of
// hundredths hold (about 497 days), which would wrap to an early time.
std::optional<ULONG> TimeLineEntry(LONGLONG seconds);

}  // namespace sensors

namespace sensor {

inline constexpr Section kSection = Section::Sensor;

// Decimals not given: the display takes the decimals the factor needs.
inline constexpr ULONG kNoDecimals = static_cast<ULONG>(-2);

// The current value as its display text, refreshed by the parser while it
// records.
inline constexpr TextField kCurrentValue{3};
// The class id, in braces, of the channel component that reads the sensor.
inline constexpr TextField kChannelClass{4};
// The bytes from one sample to the next in the samples stream; 0 or less:
// the stream's layout is unknown.
inline constexpr SignedField kSampleSize{6};
// The key under which the sensor's samples stand in a parser's sample set.
inline constexpr TextField kId{7};
inline constexpr TextField kDisplayName{8};
inline constexpr TextField kTypeText{9};
// An enumeration: its display text is the unit's text.
inline constexpr UnsignedField kUnit{11};
inline constexpr RealField kFactor{12, 0.0};
inline constexpr RealField kDivisor{13, 1.0};
inline constexpr RealField kOffset{14, 0.0};
inline constexpr FlagField kShown{17};
// A number with a range attribute (minimum, maximum).
inline constexpr SignedField kRange{18};
inline constexpr UnsignedField kDecimals{20, kNoDecimals};

// The 4 bytes of a raw sample as the parser writes it.
inline constexpr ULONG kSampleBytes = 4;
// The raw sample of a row that holds no value of the sensor (the device
// left it out): the rows of all sensors stay aligned with the time line,
// and a reader gives no value at that time. No reading scales to it.
inline constexpr LONG kNoValue = std::numeric_limits<std::int32_t>::min();
// A sample that does not exist, or one without a value.
inline constexpr double kMissingSample = std::numeric_limits<double>::infinity();

// How a raw sample becomes a physical value, and how that is shown.
struct Scaling {
  double factor = kFactor.absent;
  double divisor = kDivisor.absent;
  double offset = kOffset.absent;
  ULONG decimals = kNoDecimals;
};

Scaling ReadScaling(const kelo::corelib::CKeloStorage& sensor);
// raw × factor, ÷ divisor, + offset in double precision; a factor or a
// divisor of 0 (as a missing one reads) is left out, so that a sensor
// without scaling shows its raw values. kNoValue gives kMissingSample.
double Scale(LONG raw, const Scaling& scaling);
// The display text of a physical value: rounded, halves away from zero, to
// the stored decimals (none outside 1 to 9) or, without them, to the
// decimals that suit the factor (0.1: one); empty for kMissingSample.
CString FormatValue(double value, const Scaling& scaling);

// Sample `index` of a samples stream (the stream that bears the sensor's
// own name): the signed 32-bit value at index × sample size. False for a
// sample size that is not positive and for a read past the end.
bool ReadSample(const kelo::corelib::CKeloStream& samples, ULONG index, LONG sample_size, LONG& raw);
// Appends one raw sample at the stream's end.
bool AppendSample(const kelo::corelib::CKeloStream& samples, LONG raw);

}  // namespace sensor

// The time line ("0209.TimeLine", a sibling of the sensors section): a
// stream named like its node with one unsigned 32-bit time per sample, in
// hundredths of a second since the first sample.
namespace time_line {

inline constexpr Section kSection = Section::TimeLine;
inline constexpr ULONG kEntryBytes = 4;

// Whole seconds of entry `index`; false when the stream holds none.
bool ReadSeconds(const kelo::corelib::CKeloStream& times, ULONG index, ULONG& seconds);
bool Append(const kelo::corelib::CKeloStream& times, ULONG hundredths);

}  // namespace time_line
}  // namespace kelo::record_format

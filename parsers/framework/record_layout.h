// The storage layout that parsers write into a record and into the device's
// own storage: the sections with their classes and names, the property ids
// of each section, the entry names and the named counters. This is a stored
// format, read back by the store model, the views and the exports; it must
// not change. Section identities come from the store model's section table
// where it holds them.
#pragma once

#include <span>

#include "platform/base/wintypes.h"

namespace kelo::parsers::layout {

enum class RecordSection : int {
  DeviceInformation,
  Connection,
  ProtocolParameters,
  Sensors,
  ProcessData,
  StreamData,
  Stages,
  Statistics,
  CalculatedValues,
  Counters,
  Accessories,
  Loads,
  Lines,
  TimeLine,
  Count_
};

struct SectionLayout {
  RecordSection section;
  const char* classId;  // braced; the key a section is opened by
  const char* name;     // the name a parser creates it under; null: never created
};

const SectionLayout& GetSection(RecordSection section);
std::span<const SectionLayout> AllSections();
inline const char* ClassOf(RecordSection section) { return GetSection(section).classId; }
inline const char* NameOf(RecordSection section) { return GetSection(section).name; }

// The device section and the record itself.
const char* DeviceClass();

// Entries inside sections.
const char* StageEntryClass();
const char* StatisticEntryClass();
const char* AccessoryEntryClass();
const char* LoadEntryClass();
inline constexpr const char* kStageEntryPrefix = "Stage";
inline constexpr const char* kStatisticEntryPrefix = "Statistic";
inline constexpr const char* kLinePrefix = "Line";
// "Stage00000000", "Statistic0000000A": the word and the index as eight
// upper-case hexadecimal digits.
inline constexpr const char* kEntryNameFormat = "%s%.08lX";

// Program run times below the device database.
const char* RuntimesClass();
inline constexpr const char* kRuntimesName = "Runtimes";
const char* RuntimeEntryClass();

// Counters of the device's own storage.
inline constexpr const char* kCounterTotalRunTime = "U0eapu3oCvcru5shIm5jaev0Dg";
inline constexpr const char* kCounterCycles = "X1n2kb01VsjjevksIb0pefjfRh";

// Device-information section.
namespace information {
inline constexpr ULONG kUnitLinkState = 8;
inline constexpr ULONG kDeviceId = 10;
inline constexpr ULONG kCycleCounter = 12;
inline constexpr ULONG kCircuitId = 14;
inline constexpr ULONG kProperty15 = 15;
inline constexpr ULONG kWaitTime = 21;
inline constexpr ULONG kMessage = 22;
}  // namespace information

// Property 4 of the device storage: the device's GUID text.
inline constexpr ULONG kDeviceGuid = 4;

namespace process_data {
inline constexpr ULONG kTitle = 3;
inline constexpr ULONG kStart = 4;
inline constexpr ULONG kEnd = 5;
inline constexpr ULONG kDuration = 6;
inline constexpr ULONG kStage = 7;
inline constexpr ULONG kChargeNumber = 8;
inline constexpr ULONG kProgramName = 9;
inline constexpr ULONG kResult = 10;
inline constexpr ULONG kFaultText = 11;
}  // namespace process_data

namespace stream_data {
inline constexpr ULONG kParameter = 4;
}

// Stages and statistics sections and their entries.
namespace entries {
inline constexpr ULONG kCount = 4;
inline constexpr ULONG kStageCode = 4;
inline constexpr ULONG kStageFirstSample = 5;
inline constexpr ULONG kStatisticSensor = 5;
inline constexpr ULONG kStatisticStage = 6;
inline constexpr ULONG kStatisticMinimum = 7;
inline constexpr ULONG kStatisticMaximum = 8;
inline constexpr ULONG kStatisticDuration = 9;
// Accessories: 4, 5, 6 in order; loads: first 4, second 6, third 5.
inline constexpr ULONG kAccessoryValues[3] = {4, 5, 6};
inline constexpr ULONG kLoadValues[3] = {4, 6, 5};
}  // namespace entries

inline constexpr ULONG kCounterValue = 4;
inline constexpr ULONG kLineShown = 9;
inline constexpr ULONG kRuntimeMean = 4;

namespace sensors {
inline constexpr ULONG kSampleInterval = 4;
inline constexpr ULONG kProperty6 = 6;
inline constexpr ULONG kProperty7 = 7;
}  // namespace sensors

namespace sensor {
inline constexpr ULONG kCurrentValue = 3;
inline constexpr ULONG kChannelClass = 4;
inline constexpr ULONG kSampleSize = 6;
inline constexpr ULONG kDisplayName = 8;
inline constexpr ULONG kUnit = 11;
inline constexpr ULONG kFactor = 12;
inline constexpr ULONG kDivisor = 13;
inline constexpr ULONG kOffset = 14;
inline constexpr ULONG kDecimals = 20;
}  // namespace sensor

namespace calculated_value {
inline constexpr ULONG kValue30 = 30;
inline constexpr ULONG kText40 = 40;
inline constexpr ULONG kDate41 = 41;
inline constexpr ULONG kFlag50 = 50;
}  // namespace calculated_value

// Change notification types.
inline constexpr ULONG kNotifyChanged = 1;
inline constexpr ULONG kNotifyAdded = 2;
inline constexpr ULONG kNotifyRemoved = 4;

// String ids of the sensors section's own properties (texts of the host).
inline constexpr UINT kSampleIntervalName = 30101;
inline constexpr UINT kSampleIntervalFormat = 30102;

}  // namespace kelo::parsers::layout

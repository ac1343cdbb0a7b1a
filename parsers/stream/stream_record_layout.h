// What a stream parser's records hold, as data of the family: which
// optional properties of the process data and the device information
// exist, which sensors are written and how, and which sections a record
// gets. The writers of stream_store.h answer from it; the description is constant
// data of the family and outlives them.
#pragma once

#include <memory>
#include <span>

#include "platform/base/wintypes.h"

namespace kelo::parsers { class CStoreDeviceInformation; }

namespace kelo::parsers::stream {

struct StreamRecordSpec;

// A family's own device-information writer (its further properties).
using MakeDeviceInformation = std::unique_ptr<CStoreDeviceInformation> (*)(const StreamRecordSpec& spec);

// Optional properties of the process data.
enum ProcessDataProperty : ULONG {
  kStart = 1,           // 4, start date-time
  kEnd = 2,             // 5, end date-time
  kDuration = 4,        // 6
  kStage = 8,           // 7, stage code with the family's stage names
  kParameters = 16,     // 3; without it no cycle starts
  kChargeNumber = 32,   // 8
  kProgramName = 64,    // 9
  kResult = 128,        // 10
  kText = 256,          // 11
};

// Sections beyond device information, process data and counters.
enum RecordSection : ULONG {
  kSensors = 1,
  kStreamData = 2,
  kStages = 4,
  kStatistics = 8,
  kLines = 16,  // characteristic lines ("0203.Lines")
};

struct StreamSensor {
  const char* storage_name;  // "Sensor01"
  const char* key;           // the sensor's identifier, braced
};

struct StreamRecordSpec {
  ULONG process_data = 0;  // ProcessDataProperty bits
  bool device_id = true;   // device information 10
  bool cycle_counter = false;  // device information 12
  ULONG sections = 0;      // RecordSection bits
  int sampling = 0;        // CStoreSensorsExt::kSampling... bits
  std::span<const StreamSensor> sensors;
  UINT cycle_counter_name = 0;  // string id of property 12's caption; 0: none
  MakeDeviceInformation make_information = nullptr;  // null: CStoreDeviceInformationStream
  ULONG stream_data_parameter = 0;  // written into the stream data section when not 0
};

// The record of a printout that is kept as its printed text: identity,
// times, stage, program and result, no sensors.
inline constexpr StreamRecordSpec kPrintedTextRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | kProgramName | kResult,
    .device_id = true,
    .cycle_counter = true,
    .sections = kStreamData | kStages | kStatistics};

}  // namespace kelo::parsers::stream

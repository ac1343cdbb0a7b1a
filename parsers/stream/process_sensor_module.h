// CProcessSensorModule: the cycle of a device that sends the sensor
// module's lines: one sample a second, the running stage from the start,
// the lines it does not read time-stamped into the record's text, and what
// the module's information lines say (serial number, cycle counter, last
// calibration) in the device information.
//
// SensorModuleRecordSpec is the record such a cycle writes: start, end,
// duration, stage, parameters and charge number (and what the family adds),
// the device id and cycle counter, the module's device information, and the
// family's sensors sampled by interval.
#pragma once

#include <span>
#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/store_device_information_sensor_module.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/stream/token_sensor_module_info.h"

namespace kelo::parsers::stream {

inline constexpr ULONG kSensorModuleStageRunning = 3;
inline constexpr UINT kSensorModuleCycleCounterCaption = 12008;

inline constexpr StreamCycleSpec kSensorModuleCycle = {.initial_stage = kSensorModuleStageRunning,
                                                       .sample_interval = 1};

// The sensors are constant data of the family and outlive the record.
constexpr StreamRecordSpec SensorModuleRecordSpec(std::span<const StreamSensor> sensors,
                                                  ULONG further_process_data = 0) {
  return {
      .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | further_process_data,
      .device_id = true,
      .cycle_counter = true,
      .sections = kSensors | kStreamData | kStages | kStatistics,
      .sampling = CStoreSensorsExt::kSamplingInterval,
      .sensors = sensors,
      .cycle_counter_name = kSensorModuleCycleCounterCaption,
      .make_information = CStoreDeviceInformationSensorModule::Make,
  };
}

class CProcessSensorModule : public CProcessStream {
 public:
  // The record description is constant data of the family and outlives
  // the cycle.
  CProcessSensorModule(CComParser* parser, const StreamRecordSpec& record);

  // The start date-time plus the seconds since the cycle began on the
  // parser's clock, a blank and the text trimmed; the text alone without a
  // start. False, and nothing added, for a text that trims to nothing or
  // when no cycle records.
  bool AddTimedLine(const std::string& text);
  // A valid date goes to the device storage's device information and to
  // the record's; false when neither took it.
  bool SetLastCalibrationDate(const COleDateTime& date);
  // What an information line says: the serial number as the circuit id,
  // the cycle counter, the last calibration date. False for a version line
  // alone, which tells nothing of the cycle.
  bool TakeInformation(const CTokenSensorModuleInfo& token);
};

}  // namespace kelo::parsers::stream

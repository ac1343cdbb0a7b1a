// The key paths of the TecnoGaz Aura documents and the codes the parser
// switches on. A path names the members from the block down, joined by "|";
// "%1" and "%2" stand for array indexes (an object in an array counts from
// 0, a scalar value from 1). The block and report codes below are the ones
// the reporter reads by; the rest keep their place in the table only.
#pragma once

#include <cstddef>

#include "parsers/spread_sheet/string_enum_map.h"

namespace kelo::parsers::tecnogaz {

enum AuraKey : long {
  kBlockCycles = 5,
  kBlockReport = 6,
  kBlockStream = 7,
  kBlockCyclesHeaders = 152,
  kBlockReportHeaders = 153,
  kBlockStreamHeaders = 154,

  kReportCycles = 10,
  kReportDeviceInfo = 11,
  kReportEnd = 12,
  kReportHeader = 13,
  kReportOutcome = 14,
  kReportAlarms = 15,
  kPhaseDuration = 18,
  kPhaseName = 19,
  kPhaseRemaining = 20,
  kPhaseChamberTemperature = 21,
  kPhaseResistorTemperature = 22,
  kPhaseChamberPressure = 23,
  kDeviceManufacturer = 26,
  kDeviceProduct = 27,
  kDeviceMachine = 28,
  kDeviceSerial = 29,
  kEndMaxSterilizationPressure = 32,
  kEndMaxTemperatureElapsed = 33,
  kEndMaxTemperature = 34,
  kEndMinTemperatureElapsed = 35,
  kEndMinTemperature = 36,
  kEndMinSterilizationPressure = 37,
  kEndMaxPressureElapsed = 38,
  kEndMaxPressure = 39,
  kEndMinPressureElapsed = 40,
  kEndMinPressure = 41,
  kHeaderConductivity = 44,
  kHeaderCycleNumber = 45,
  kHeaderRunMode = 46,
  kHeaderSterilizationTemperature = 47,
  kHeaderSterilizationTime = 48,
  kHeaderTimeZone = 49,
  kHeaderStart = 50,
  kHeaderStartUser = 51,
  kHeaderFirmware = 52,
  kHeaderHardware = 53,
  kHeaderVoltage = 54,
  kOutcomeStop = 57,
  kOutcomeWaterUsed = 58,
  kOutcomeValidationUser = 59,
  kOutcomeValidationResult = 60,
  kOutcomeCycleResult = 61,
  kAlarmsActive = 64,
  kAlarmsInfo = 65,

  kStreamLast = 70,
  kStreamContent = 76,
  // The names under "KeloDataStreamContent|content|%1|" run from 79.
  kStreamConductivity = 82,
  kStreamWaterUsed = 98,
  kStreamMotorCurrent = 99,
  kStreamOutputCurrent = 100,
  kStreamSensorCurrentT1 = 101,
  kStreamSensorCurrentT2 = 102,
  kStreamSensorCurrentT3 = 103,
  kStreamCycleCount = 113,
  kStreamChamberPressure = 129,
  kStreamChamberTemperature = 130,
  kStreamGeneratorTemperature = 131,
  kStreamResistorTemperature = 132,
  kStreamTimestamp = 134,
  kStreamMainsVoltage = 137,
  kStreamVoltage = 144,
  kStreamAuxPower = 146,
  kStreamPower = 147,
  kStreamPhase = 148,
};

struct AuraKeyPath {
  long code;
  const char* path;
};

// All 130 key paths, in the order they are registered.
extern const AuraKeyPath kAuraKeyPaths[];
extern const std::size_t kAuraKeyPathCount;

// The key map of the documents: every path of kAuraKeyPaths under its code.
class CStringEnumMapTecnoGazAura : public CStringEnumMap {
 public:
  CStringEnumMapTecnoGazAura();
};

}  // namespace kelo::parsers::tecnogaz

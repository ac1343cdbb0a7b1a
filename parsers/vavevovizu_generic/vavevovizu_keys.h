// The keys of the Vavevovizu documents and the codes the parser switches
// on: the five block names the protocol wraps each answer in, then the
// member names it reads.
#pragma once

namespace kelo::parsers::vavevovizu {

enum Key : long {
  kNoKey = -1,
  kBlockDeviceInfo = 1,
  kBlockLastCycle = 2,
  kBlockCriticalParameters = 3,
  kBlockParametricData = 4,
  kBlockTest = 5,
  kCycleCounter, kDateTime, kDeviceBuildStandard, kDeviceMac, kDeviceSerialNumber, kDeviceSoftwareVersion, kTierLevel,
  kTimeZone, kChemicalIndicator, kChemicalIndicatorBatch, kChemicalIndicatorExpiryDate, kChemicalIndicatorId,
  kChemicalIndicatorResult, kCriticalParametersResult, kCycleCompletionDate, kCycleDate, kCycleErrorCode, kCycleNumber,
  kCycleResult, kDisinfectant, kDisinfectantBatch, kDisinfectantExpiryDate, kDisinfectantId, kFinalCycleResult,
  kOperatorProbeClean, kOperatorUniqueTagId, kOperatorId, kOperatorName, kOperatorRole, kOperatorCycle, kProbe,
  kProbeTagUniqueId, kProbeId, kProbeName, kProbeCleanFlag, kStageId, kStageDescription, kStageDurationSeconds,
  kStageStartTimestamp, kStageEndTimestamp, kMinimumTemperatureCelsius, kDosageGrams, kTimeStamp, kDosage,
  kTemperature,
};

// The texts of the codes 1 to 50, in code order.
inline constexpr const char* kKeyTexts[] = {
    "DataDeviceInfoBasic", "DataCyclesBasicLastcycle", "DataCyclesCriticalparameters", "DataCyclesParametricdata",
    "Test", "cycleCounter", "dateTime", "deviceBuildStandard", "deviceMac", "deviceSerialNumber",
    "deviceSoftwareVersion", "tierLevel", "timeZone", "chemicalIndicator", "chemicalIndicatorBatch",
    "chemicalIndicatorExpiryDate", "chemicalIndicatorId", "chemicalIndicatorResult", "criticalParametersResult",
    "cycleCompletionDate", "cycleDate", "cycleErrorCode", "cycleNumber", "cycleResult", "disinfectant",
    "disinfectantBatch", "disinfectantExpiryDate", "disinfectantId", "finalCycleResult", "operatorProbeClean",
    "operatorUniqueTagId", "operatorId", "operatorName", "operatorRole", "operatorCycle", "probe", "probeTagUniqueId",
    "probeId", "probeName", "probeCleanFlag", "stageId", "stageDescription", "stageDurationSeconds",
    "stageStartTimestamp", "stageEndTimestamp", "minimumTemperatureCelsius", "dosageGrams", "timeStamp", "dosage",
    "temperature",
};
static_assert(sizeof(kKeyTexts) / sizeof(kKeyTexts[0]) == kTemperature, "one text per code");

}  // namespace kelo::parsers::vavevovizu

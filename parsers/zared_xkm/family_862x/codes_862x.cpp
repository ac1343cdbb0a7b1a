#include "parsers/zared_xkm/family_862x/codes_862x.h"

namespace kelo::parsers::zared_xkm::family_862x {
namespace {

// In code order, from 1.
constexpr const char* kPaths[] = {
    "KeloDataUserLoginContent",
    "KeloDataUserLoginContent|SESSION_TOKEN",
    "KeloDataIdentContent",
    "KeloDataIdentContent|DeviceIdentLabel|FabNumber",
    "KeloDataIdentContent|DeviceIdentLabel|MatNumber",
    "KeloDataIdentContent|DeviceIdentLabel|SWIDs|%1",
    "KeloDataIdentContent|DeviceIdentLabel|TechType",
    "KeloDataIdentContent|DeviceIdentLabel|Version",
    "KeloDataIdentContent|DeviceName",
    "KeloDataIdentContent|pCommDate",
    "KeloDataIdentContent|pSystemLanguage",
    "KeloDataStateContent",
    "KeloDataStateContent|Status",
    "KeloDataStateContent|pRemainingTime",
    "KeloDataSpuprosContent",
    "KeloDataSpuprosContent|%1|CycleNo",
    "KeloDataSpuprosContent|%1|ProcessResult",
    "KeloDataSpuprosContent|%1|ProgramID",
    "KeloDataSpuprosContent|%1|pExtended|EndTime",
    "KeloDataSpuprosContent|%1|pExtended|runTime",
    "KeloDataSpuprosContent|%1|pStartTime",
    "KeloDataCycleContent",
    "KeloDataCycleContent|Blocks",
    "KeloDataCycleContent|Blocks|%1|BlockEndTime",
    "KeloDataCycleContent|Blocks|%1|BlockName",
    "KeloDataCycleContent|Blocks|%1|BlockStartTime",
    "KeloDataCycleContent|Blocks|%1|CurrentA0Value",
    "KeloDataCycleContent|Blocks|%1|CurrentAheadHoldingTime|%2",
    "KeloDataCycleContent|Blocks|%1|CurrentConductivity",
    "KeloDataCycleContent|Blocks|%1|CurrentDosage|%2|%3",
    "KeloDataCycleContent|Blocks|%1|CurrentHoldingTime",
    "KeloDataCycleContent|Blocks|%1|CurrentSprayArmSpeed|%2",
    "KeloDataCycleContent|Blocks|%1|CurrentTemperatureExternalDrying|%2",
    "KeloDataCycleContent|Blocks|%1|CurrentTemperatureInternalDrying|%2",
    "KeloDataCycleContent|Blocks|%1|CurrentTemperatureWashCabinet",
    "KeloDataCycleContent|Blocks|%1|CurrentVolumeOfWaterBlock",
    "KeloDataCycleContent|Blocks|%1|PressureMonitoring",
    "KeloDataCycleContent|Blocks|%1|RequiredA0Value",
    "KeloDataCycleContent|Blocks|%1|RequiredAheadHoldingTime|%2",
    "KeloDataCycleContent|Blocks|%1|RequiredConductiviy|%2",
    "KeloDataCycleContent|Blocks|%1|RequiredDosage|%2|%3",
    "KeloDataCycleContent|Blocks|%1|RequiredHoldingTime",
    "KeloDataCycleContent|Blocks|%1|RequiredSprayArmSpeed|%2",
    "KeloDataCycleContent|Blocks|%1|RequiredTemperaturDrying|%2",
    "KeloDataCycleContent|Blocks|%1|RequiredTemperatureWashCabinet",
    "KeloDataCycleContent|Blocks|%1|RequiredVolumeOfWaterBlock",
    "KeloDataCycleContent|Blocks|%1|WaterPathDeviationInternalPressureSwitch",
    "KeloDataCycleContent|Blocks|%1|WaterPathExternalPressureSwitch",
    "KeloDataCycleContent|CycleNo",
    "KeloDataCycleContent|Errors|%1",
    "KeloDataCycleContent|LoadCarrier",
    "KeloDataCycleContent|Module|%1",
    "KeloDataCycleContent|ProgramName",
    "KeloDataCycleContent|Warnings|%1",
    "KeloDataDeviceLoginHeaders",
    "KeloDataDeviceLoginHeaders|RESULT",
    "KeloDataDeviceRegisterHeaders",
    "KeloDataDeviceRegisterHeaders|RESULT",
    "KeloDataUserLoginHeaders",
    "KeloDataUserLoginHeaders|RESULT",
};
static_assert(std::size(kPaths) == kUserLoginResult);

CStringEnumMap MakeCodes() {
  CStringEnumMap codes;
  for (long code = 1; code <= kUserLoginResult; ++code) codes.Add(kPaths[code - 1], code);
  return codes;
}

}  // namespace

const CStringEnumMap& Codes862x() {
  static const CStringEnumMap codes = MakeCodes();
  return codes;
}

}  // namespace kelo::parsers::zared_xkm::family_862x

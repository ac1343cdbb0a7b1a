// The key paths of the Zared 862x data sets and the codes the 862x
// paragraphs read them by. "%1" is the position in the outermost array of a
// data set, "%2" and "%3" positions in arrays below it; objects in an array
// count from 0, scalars from 1. The member names are the device's own,
// misspellings included. The codes of the data-set names are also the ids
// of the value maps their values are kept in.
#pragma once

#include "parsers/spread_sheet/string_enum_map.h"

namespace kelo::parsers::zared_xkm::family_862x {

enum Code : long {
  kUserLogin = 1,
  kSessionToken = 2,
  kIdent = 3,
  kFabNumber = 4,
  kMatNumber = 5,
  kSoftwareId = 6,
  kTechType = 7,
  kVersion = 8,
  kDeviceName = 9,
  kCommDate = 10,
  kSystemLanguage = 11,
  kState = 12,
  kStatus = 13,
  kRemainingTime = 14,
  kSpupros = 15,
  kListCycleNo = 16,
  kListProcessResult = 17,
  kListProgramId = 18,
  kListEndTime = 19,
  kListRunTime = 20,
  kListStartTime = 21,
  kCycle = 22,
  kBlocks = 23,
  kBlockEndTime = 24,
  kBlockName = 25,
  kBlockStartTime = 26,
  kCurrentA0 = 27,
  kCurrentAheadHolding = 28,
  kCurrentConductivity = 29,
  kCurrentDosage = 30,
  kCurrentHolding = 31,
  kCurrentSprayArm = 32,
  kCurrentDryingExternal = 33,
  kCurrentDryingInternal = 34,
  kCurrentCabinetTemperature = 35,
  kCurrentWater = 36,
  kPressureMonitoring = 37,
  kRequiredA0 = 38,
  kRequiredAheadHolding = 39,
  kRequiredConductivity = 40,
  kRequiredDosage = 41,
  kRequiredHolding = 42,
  kRequiredSprayArm = 43,
  kRequiredDrying = 44,
  kRequiredCabinetTemperature = 45,
  kRequiredWater = 46,
  kWaterPathInternal = 47,
  kWaterPathExternal = 48,
  kCycleNo = 49,
  kErrors = 50,
  kLoadCarrier = 51,
  kModule = 52,
  kProgramName = 53,
  kWarnings = 54,
  kDeviceLoginHeaders = 55,
  kDeviceLoginResult = 56,
  kDeviceRegisterHeaders = 57,
  kDeviceRegisterResult = 58,
  kUserLoginHeaders = 59,
  kUserLoginResult = 60,
};

// The code table: every key path above under its code.
const CStringEnumMap& Codes862x();

}  // namespace kelo::parsers::zared_xkm::family_862x

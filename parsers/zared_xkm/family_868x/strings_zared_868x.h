// The string ids of the texts the families of the 868x design write (the
// texts are in the module's string table, parsers/zared_xkm/parser_strings.h).
#pragma once

namespace kelo::parsers::zared_xkm {

enum Zared868xStringId : unsigned {
  kIds868xArmNotAvailable = 5113,
  kIds868xArmMonitoredOk = 5114,
  kIds868xArmMonitoredFault = 5115,
  kIds868xArmNotMonitored = 5116,
  kIds868xValueUnknown = 5117,
  kIds868xLoginBlocked = 5713,
  kIds868xLoginRefused = 5714,
  kIds868xStatusOther = 6000,
  kIds868xStatusFirst = 6001,  // statuses 1 to 16: 6001 to 6016
  kIds868xStatusSecondRange = 6031,  // statuses 31 to 35: 6031 to 6035
  kIds868xErrorCode = 20107,
  kIds868xDuration = 20205,
  kIds7111MainTemperature = 7300,
  kIds7111RedundantTemperature = 7301,
  kIds7111Conductivity = 7302,
  kIds7111CycleNumber = 7303,
  kIds868xCleaningPressure = 7304,
  kIds7111DryingTemperature = 7305,
  kIds7111Tank1Temperature = 7306,
  kIds7111Tank2Temperature = 7307,
  kIds868xA0Value = 7308,
  kIds7111PhaseIndex = 7320,
  kIds7111PhaseType = 7321,
  kIds7111CurrentPhase = 7340,
  kIds7111OperatingMinutes = 7341,
  kIds7111Operator = 7342,
  kIds7111BrokenData = 7400,
  kIds868xSprayArms = 7500,
  kIds868xHoldingTime = 7501,
  kIds868xProcessResult = 7502,
  kIds868xReleaseOnDevice = 7503,
  kIds868xUser = 7504,
  kIds868xCharge = 7505,
  kIds868xStartTaken = 7510,
  kIds868xEndTaken = 7511,
};

}  // namespace kelo::parsers::zared_xkm

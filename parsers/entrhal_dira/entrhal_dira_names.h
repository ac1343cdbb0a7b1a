// The Entrhal Dira's sensors (samples in hundredths of a degree) and the
// holding registers its rows are made of.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers::entrhal_dira {

inline constexpr const char* kSensorActual = "{0DDE10C0-EACB-4D0E-B708-C3AE243883B4}";
inline constexpr const char* kSensorReference = "{0DDE10C1-EACB-4D0E-B708-C3AE243883B4}";
inline constexpr const char* kSensorDifference = "{0DDE10C2-EACB-4D0E-B708-C3AE243883B4}";

inline constexpr WORD kRegisterActual = 0x5704;      // float
inline constexpr WORD kRegisterReference = 0x5706;   // float; its read completes a measurement
inline constexpr WORD kRegisterDifference = 0x7014;  // float, taken as its absolute value
inline constexpr WORD kRegisterSequence = 0x702E;    // unsigned; a row only when it grew
inline constexpr WORD kRegisterService = 0x7052;     // float
inline constexpr WORD kRegisterOperating = 0x7054;   // float

}  // namespace kelo::parsers::entrhal_dira

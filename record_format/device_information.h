// The device-information section ("0000.Information") of a device and of
// its copy in a record: the device's identity, its link state and the texts
// its transport and parser leave for the user.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format::information {

inline constexpr Section kSection = Section::Information;

// The states of the link to the device (property 8). A transport writes
// 1 to 3; a parser moves it among 3, 4 and 5 only.
enum LinkState : ULONG {
  kNotInitialised = 0,
  kInitialised = 1,
  kConnecting = 2,
  kReady = 3,
  kConnected = 4,
  kRecording = 5,
  kError = 6,
  kUnknown = 7,
};

inline constexpr TextField kDeviceName{4};
inline constexpr TextField kCompany{5};
inline constexpr TextField kType{6};
// A text of older devices; the device framework removes it when it updates
// a device.
inline constexpr TextField kObsoleteText{7};
// A missing state reads as an error: the link state is not known.
inline constexpr UnsignedField kLinkState{8, kError};
// The maker's serial number of the device.
inline constexpr TextField kDeviceId{10};
inline constexpr UnsignedField kCycleCounter{12, kAllOnes};
inline constexpr UnsignedField kActivated{13};
inline constexpr TextField kCircuitId{14};
// Which variant of its model the device is, for parsers that read printouts
// of several variants.
inline constexpr SignedField kModelVariant{15};
// The transport's message about the link (for example that a file could not
// be read).
inline constexpr TextField kDeviceMessage{16};
// A value of the device model; bit 0: the running cycle ends when the
// transport stops.
inline constexpr UnsignedField kModelValue{17};
// Seconds the device may stay silent while it records a cycle.
inline constexpr SignedField kWaitTime{21};
// The parser's message text.
inline constexpr TextField kMessage{22};

}  // namespace kelo::record_format::information

// CTokenHawoUsbSeal: one sealing as the USB sealer reports it, a fixed
// record of 54 bytes (numbers little-endian, the date in BCD, texts ended
// by a zero byte within their fields, a zero byte at the end):
//
//   0  4  serial number of the sealer       21  6  sealing time or speed, text
//   4  4  machine batch counter             27  5  contact force, text
//   8  4  user batch counter                32 21  operator, text
//  12  1  machine type                      53  1  0
//  13  2  temperature in whole degrees
//  15  6  day, month, century, year, hour, minute (BCD)
//
// A force text with a decimal point marks a sealer that reports in
// imperial units (degrees Fahrenheit and pound-force, speed in feet per
// minute). The token keeps the record's values by key and its samples in
// tenths, as the device reported them.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/atl/coledatetime.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::hawo_usb {

inline constexpr unsigned kRecordSize = 54;

enum TokenKind : int { kKindSeal = 2 };

// Keys of the token's values.
enum SealValue : int {
  kSerialNumber = 0,     // VT_UI4
  kMachineCounter = 1,   // VT_UI4
  kUserCounter = 2,      // VT_UI4
  kMachineType = 3,      // VT_UI1
  kOperator = 4,         // VT_BSTR
  kSealedAt = 5,         // VT_R8 date-time; absent when the record's date is no date
  kImperialForce = 6,    // VT_UI1 1 or 0
  kImperialTemperature = 7,  // VT_UI1 1 or 0
};

// The sensors of a sealing, by their identifiers.
inline constexpr const char* kTemperatureSensor = "{86BCDDF0-40B9-4885-B85A-3D3F85C8F897}";
inline constexpr const char* kForceSensor = "{86BCDDF1-40B9-4885-B85A-3D3F85C8F897}";
inline constexpr const char* kTimeSensor = "{86BCDDF2-40B9-4885-B85A-3D3F85C8F897}";
inline constexpr const char* kSpeedSensor = "{86BCDDF3-40B9-4885-B85A-3D3F85C8F897}";

// Whether the bytes at the front of a buffer of at least kRecordSize bytes
// are a whole record: its end mark and the ends of its texts where they
// belong.
bool IsWholeRecord(const BYTE* data);

// The date and time of the six BCD bytes; none for a digit that is no
// decimal digit or a date that does not exist.
std::optional<COleDateTime> DateOfBcd(const BYTE* bcd);

class CTokenHawoUsbSeal : public CTokenStream {
 public:
  // `record` holds kRecordSize bytes that IsWholeRecord accepts.
  explicit CTokenHawoUsbSeal(const BYTE* record);

  int GetKind() const override { return kKindSeal; }

  // Machine types 3, 7 and 9 report a sealing speed instead of a time.
  bool IsSpeedMachine() const;
  bool IsImperial() const;
  // The sensor of the sealing time or speed, as the machine reports.
  const char* TimeOrSpeedSensor() const { return IsSpeedMachine() ? kSpeedSensor : kTimeSensor; }
  // A sample in tenths; none when the record's text was no number.
  std::optional<LONG> Sample(const char* sensor) const;
  std::optional<COleDateTime> SealedAt() const;
};

}  // namespace kelo::parsers::hawo_usb

// The status frame of the Cefla link. A frame begins with 'S' and is text:
// a long frame (166 bytes) carries an 8-bit sum of its bytes 0 to 163 at 164
// and its line feed at 165; a short frame (164 bytes) has its line feed at
// 163 and no sum. Fields are cut at fixed offsets; numbers are hexadecimal
// text, and a 16-bit field whose bytes arrive low byte first has its four
// characters read in the order 3 4 1 2.
//
// Which form a frame has is decided by the frame's own bytes, never by how
// much happens to be buffered behind it: a long frame carries a text
// character at 163 (its language field), so a line feed there ends a short
// frame, whatever follows it.
#pragma once

#include <iterator>
#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::cefla {

inline constexpr int kKindFrame = 1;
inline constexpr unsigned kLongFrameLength = 166;
inline constexpr unsigned kShortFrameLength = 164;
inline constexpr char kFrameStart = 'S';
// A phase number from this one on means that a cycle runs.
inline constexpr unsigned kFirstRunningPhase = 10;

// The frame's fields by their number (1 to 43); see the table in token_cefla.cpp.
enum Field : unsigned {
  kFieldSerialNumber = 1,
  kFieldCyclesOk = 2,
  kFieldCyclesTotal = 3,
  kFieldProgram = 4,
  kFieldClock = 6,
  kFieldNotificationId = 8,
  kFieldChamberPressure = 13,
  kFieldPhase = 34,
};

// The sixteen sensors in the order they are written, and the field each
// one reads.
inline constexpr stream::StreamSensor kSensors[] = {
    {"Sensor01", "{1515CC20-BD15-4898-AF7B-2879848016F7}"}, {"Sensor02", "{1515CC21-BD15-4898-AF7B-2879848016F7}"},
    {"Sensor03", "{1515CC22-BD15-4898-AF7B-2879848016F7}"}, {"Sensor04", "{1515CC23-BD15-4898-AF7B-2879848016F7}"},
    {"Sensor05", "{1515CC24-BD15-4898-AF7B-2879848016F7}"}, {"Sensor06", "{1515CC25-BD15-4898-AF7B-2879848016F7}"},
    {"Sensor07", "{1515CC26-BD15-4898-AF7B-2879848016F7}"}, {"Sensor08", "{1515CC27-BD15-4898-AF7B-2879848016F7}"},
    {"Sensor09", "{1515CC28-BD15-4898-AF7B-2879848016F7}"}, {"Sensor10", "{1515CC29-BD15-4898-AF7B-2879848016F7}"},
    {"Sensor11", "{1515CC2A-BD15-4898-AF7B-2879848016F7}"}, {"Sensor12", "{1515CC2B-BD15-4898-AF7B-2879848016F7}"},
    {"Sensor13", "{1515CC2C-BD15-4898-AF7B-2879848016F7}"}, {"Sensor14", "{1515CC2D-BD15-4898-AF7B-2879848016F7}"},
    {"Sensor15", "{1515CC2E-BD15-4898-AF7B-2879848016F7}"}, {"Sensor16", "{1515CC2F-BD15-4898-AF7B-2879848016F7}"},
};
inline constexpr unsigned kSensorFields[] = {9, 10, 11, 12, kFieldChamberPressure, 15, 16, 19,
                                             20, 23, 24, 25, 36, 37, 38, 39};
static_assert(std::size(kSensors) == std::size(kSensorFields));

class CTokenCefla : public CTokenStream {
 public:
  explicit CTokenCefla(unsigned length) : CTokenStream(length) {}
};

class CTokenCeflaInfoGeneric : public CTokenCefla {
 public:
  // Copies the frame of `length` bytes (kLongFrameLength or
  // kShortFrameLength), whose form the caller has checked, and sets its
  // sixteen readings as the token's samples.
  CTokenCeflaInfoGeneric(const BYTE* frame, unsigned length);
  int GetKind() const override { return kKindFrame; }

  // The field's characters as they arrive.
  std::string FieldText(Field field) const { return FieldText(static_cast<unsigned>(field)); }
  std::string FieldText(unsigned field) const;
  // The field read as a hexadecimal number (after the swap where the field
  // has one); 0 for a field that is not hexadecimal.
  unsigned long FieldNumber(unsigned field) const;

  unsigned GetPhase() const { return static_cast<unsigned>(FieldNumber(kFieldPhase)); }
  unsigned GetProgram() const { return static_cast<unsigned>(FieldNumber(kFieldProgram)); }
  bool IsRunning() const { return GetPhase() >= kFirstRunningPhase; }
  bool IsLong() const { return GetUnitLength() == kLongFrameLength; }
  // The device clock; an invalid date when it cannot be read.
  const COleDateTime& GetDateTime() const { return clock_; }
  std::string GetSerialNumber() const { return FieldText(kFieldSerialNumber); }
  // The total count in a long frame, the count of good cycles in a short one.
  unsigned long GetCycleCounter() const { return FieldNumber(IsLong() ? kFieldCyclesTotal : kFieldCyclesOk); }
  // Programs 21 (cleaning) and 22 (power failure) never count as a good cycle.
  bool IsSpecialProgram() const { return GetProgram() == 21 || GetProgram() == 22; }
  // The notification id without its trailing '0' and blank characters;
  // empty when nothing remains.
  std::string GetNotificationCode() const;
  // The chamber pressure: sign and magnitude, offset by 1000.
  ULONG GetChamberPressure() const;

 private:
  std::string frame_;
  COleDateTime clock_;
};

// The token of the frame that begins the buffer; none with *need_more set
// while the buffer is the beginning of a frame that is not complete yet.
// Bytes that cannot begin a frame, or a long frame whose line feed or sum
// is wrong, never wait.
CTokenPtr RecogniseFrame(const BYTE* data, unsigned length, bool* need_more);

// The 8-bit sum of a long frame's bytes 0 to 163.
BYTE FrameChecksum(const BYTE* frame);

// The program's and the phase's names, in the record's text form.
std::string ProgramName(unsigned program);
std::string PhaseName(unsigned phase);

}  // namespace kelo::parsers::cefla

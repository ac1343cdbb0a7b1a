// The records both DAC classes hand to the parser: the 37-byte process-data
// image and the framed byte runs (raw messages, printout text). All begin
// with the trace-record magic and a 16-bit little-endian total length,
// followed by the record type and the up-time in hundredths of a second.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::sirona_dac {

namespace dac_record {

inline constexpr ULONG kProcessDataLength = 37;
inline constexpr ULONG kHeadLength = 13;
// The longest byte run whose framed record still fits the length field.
inline constexpr ULONG kMaxRun = 0xFFFF - kHeadLength;

enum RecordType : BYTE {
  kTypeProcessData = 1,
  kTypeMessage = 3,
  kTypePrintout = 4,
};

// Which class wrote a process-data image (its byte 13).
enum ProcessDataVariant : BYTE {
  kVariantUniversal = 2,
  kVariant2000 = 3,
};

// Offsets inside the process-data image.
enum Offset : ULONG {
  kOffsetVariant = 13,
  kOffsetTemperature = 15,  // 2 bytes, big-endian, temperature × 10
  kOffsetPressure = 21,     // 2 bytes, big-endian, pressure × 100
  // The unit's program byte stands in the record's program field; byte 28,
  // the field the parser reads as the unit's error code, stays 0, as these
  // units report no error code (a program byte there would read as one).
  kOffsetProgram = 23,
  kOffsetCycleCount = 25,   // 3 bytes: n mod 100, (n mod 10000) div 100, n div 10000
  kOffsetSerial = 31,       // 3 bytes, little-endian
  kOffsetState = 34,
  kOffsetCheck = 36,        // sum of the bytes before it, modulo 256
};

void PutBigEndian16(BYTE* image, ULONG offset, WORD value);
void PutCycleCount(BYTE* image, DWORD count);
// Writes the head and the check byte into a process-data image.
void SealProcessData(BYTE* image, ProcessDataVariant variant, ULONGLONG stamp);
// The image as VT_ARRAY|VT_UI1; false without a target.
bool WriteProcessData(VARIANT* target, const BYTE* image);
// A framed run of bytes; false without a target, for an empty run or one
// longer than kMaxRun.
bool WriteRun(VARIANT* target, RecordType type, ULONGLONG stamp, const BYTE* run, ULONG length);

}  // namespace dac_record

}  // namespace kelo::sirona_dac

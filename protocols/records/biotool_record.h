// The record the Biotool poll hands to the parser for every accepted answer:
// magic 0xFEED, the record's total length (low byte first), 1, the up-time
// in 10 ms (eight bytes, low byte first), the answer kind, then the answer
// frame as it came from the device.
#pragma once

#include <span>

#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::biotool {

enum AnswerKind : BYTE { KindIdentify = 0, KindProtocol = 1, KindRead = 2 };

inline constexpr ULONG kRecordHeadLength = 14;

// Fills `result` with the record of `frame` as a byte array. False, and
// `result` untouched, when it is null or the frame is longer than a record
// can declare (kMaxFrameLength).
bool BuildRecord(VARIANT* result, BYTE kind, ULONGLONG hundredths, std::span<const BYTE> frame);

}  // namespace kelo::biotool

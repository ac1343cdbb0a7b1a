// The keys and bits with a fixed meaning to the sealing recording state:
// which limits end a batch, which values complete or mark a seal, and where
// the device keeps its batch limits.
#pragma once

#include "parsers/framework/token_value_kind.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers::sealing {

// Limit keys.
inline constexpr long kSealCountKey = -1;   // the seals of the record
inline constexpr long kCurrentTimeKey = -2;  // the time the record is checked at

// Value keys (token-value kinds).
inline constexpr long kFailureMarkerKey = tvkSucceeded;  // the column that shows "*" for a failed seal
inline constexpr int kEndOfRowKind = tvkEndOfRow;  // true completes a seal; the generic writer ignores it

// Failure-word bits a limit sets when violated.
inline constexpr ULONG kFailureEndsRecord = 1;
inline constexpr ULONG kFailureMarksSeal = 2;

// The failure marker's texts.
inline constexpr const char* kFailedSealMark = "*";
inline constexpr const char* kGoodSealMark = "";

// Between the indicator block and the table of the first seal.
inline constexpr const char* kBlockGap = "\n\n";

// Properties of the device's sealing section (record_format Section::SealMisc).
inline constexpr ULONG kSealsPerRecordProperty = 4;  // a number: the record ends once it holds more
inline constexpr ULONG kRecordEndTimeProperty = 5;   // a date whose time of day ends the record

}  // namespace kelo::parsers::sealing

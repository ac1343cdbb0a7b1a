// How a cycle's record tells the ones who made it whether it was written
// whole: once the parser's last commit of the record has run, the record's
// storage raises its change event (OnStorageChanged of the storage events)
// with one of these types and no child. Whole means that the storage took
// every write of the cycle and that the commit reached the file; a record
// that is not whole lacks some of what the device reported. The values
// stand apart from the change types the storages raise of their own.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers {

inline constexpr ULONG kChangeRecordWritten = 0x100;
inline constexpr ULONG kChangeRecordNotWritten = 0x200;

}  // namespace kelo::parsers

// Reading a record's data for the printout: the store objects over the
// record the process has bound, opened for reading only.
#pragma once

#include "platform/atl/cstring.h"
#include "store/kelo_store_device.h"

namespace kelo::layout {

class CPrintProcess;

// The device copy of the bound record; null without record or device.
kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> DeviceOf(const CPrintProcess* process);

// The name of a stage: the line of its code in the stage-name list,
// trimmed at the right; longer than the limit, its first (limit - 3)
// characters and "...".
CString StageName(const CString& stage_names, ULONG code, LONG limit);

// The text cut to the limit, its last three characters given to "...".
CString LimitText(CString text, LONG limit);

}  // namespace kelo::layout

// The release of a record, a routine-test file or a service-note file:
// who released it and when, in its "2000.Clearing" section. A record's
// device data is frozen afterwards: every value read-only, and the
// signature-neutral display settings (sensor and evaluation colours and
// visibility, the chart section "0010Display") volatile, so that they can
// still change and stay out of the record's digest.
#pragma once

#include "platform/atl/coledatetime.h"
#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::security {

// False for an empty name, a subject of another kind, a record without
// device data, or a failed write; a record is frozen only after the
// release was written.
bool Release(const kelo::corelib::CKeloStorage& subject, const CString& name, const COleDateTime& when);

// Marks the storage's properties and those below it read-only (where
// `frozen`) or volatile (the display settings); false when a flag cannot
// be written.
bool Freeze(const kelo::corelib::CKeloStorage& storage, bool frozen);

}  // namespace kelo::security

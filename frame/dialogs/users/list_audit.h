// The audit of a list of the user file (users or groups) against a
// snapshot of it: entries are told apart by their storage names, and one
// audit entry is written per entry that was added (right 4, new value the
// entry), removed (right 6, new value the entry as it was) or changed
// (right 5, new and old value), in the order of the entries' names.
// Unchanged entries write nothing; an entry whose properties only offer
// other choices (a user's group choices after a new group) is unchanged.
// GUI thread only.
#pragma once

#include "corelib/storage_client/kelo_storage.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

// `snapshot` is the list as it was (its copy, not the temporary root). The
// entries go to the audit trail of `services`.
void AuditListChanges(const AuditServices& services, LPCSTR object, const CKeloStorage& current,
                      const CKeloStorage& snapshot);

}  // namespace kelo::dialogs

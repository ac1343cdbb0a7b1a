// CUserFileWorkingSet: the working set through which a settings-sheet page
// edits a part of the user file (the user list, the group list, the audit
// settings, the user settings) in place: a CWorkingSetStorage over that
// part whose commit is the user engine's.
//
// Commit writes the audit entries against the snapshot and commits the
// user file: for a list one entry per added (right 4), removed (6) or
// changed (5) entry in name order; for a record one entry with the
// object's modify right when it changed (the auditors' rules). Discard
// puts the snapshot's values back, entries removed since included, so
// nothing unsaved stays in the user file. Writable means the user may
// modify the object. GUI thread only.
#pragma once

#include <vector>

#include "frame/configurators/working_set_storage.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

class CUserFileWorkingSet : public configurators::CWorkingSetStorage {
 public:
  enum ChangeKind { kAdded = 0, kRemoved = 1, kChanged = 2 };
  struct Change {
    ChangeKind kind;
    kelo::corelib::CKeloStorage entry;  // removed entries: the copy as it was
  };

  // `object` is the permission object's storage name. The user file is
  // committed and the changes audited with `services`, which must outlive
  // the set.
  CUserFileWorkingSet(const kelo::corelib::CKeloStorage& storage, LPCSTR object, bool is_list, const AuditServices& services);

  bool Discard() override;

  using configurators::CWorkingSetStorage::GetChanges;
  // The list's entries that differ from the snapshot, in name order; empty
  // for a record.
  std::vector<Change> GetChanges() const;

 protected:
  bool CommitStorage() override;

 private:
  const AuditServices services_;
  bool is_list_;
};

}  // namespace kelo::dialogs

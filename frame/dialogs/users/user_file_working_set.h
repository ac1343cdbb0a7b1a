// CUserFileWorkingSet: the working set through which a settings-sheet page
// edits a part of the user file (the user list, the group list, the audit
// settings, the user settings) in place.
//
// It keeps a copy of the part as it was bound or last committed. Commit
// writes the audit entries against that copy and commits the user file:
// for a list one entry per added (right 4), removed (6) or changed (5)
// entry in name order (list_audit.h); for a record one entry with the
// object's modify right when it changed. Discard puts the copy's values
// back, entries removed since included, so nothing unsaved stays in the
// user file. Writable means the logged-in user holds the modify right.
// GUI thread only.
#pragma once

#include <vector>

#include "frame/dialogs/page_working_set.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

class CUserFileWorkingSet : public IPageWorkingSet {
 public:
  enum ChangeKind { kAdded = 0, kRemoved = 1, kChanged = 2 };
  struct Change {
    ChangeKind kind;
    CKeloStorage entry;  // removed entries: the copy as it was
  };

  // `object` is the permission object's storage name; `modify_right` the
  // right that opens editing and names a record's audit entry.
  // The user file is committed and the changes audited with `services`,
  // which must outlive the set.
  CUserFileWorkingSet(const CKeloStorage& storage, LPCSTR object, ULONG modify_right, bool is_list,
                      const AuditServices& services);

  CKeloStorage GetStorage() const override { return storage_; }
  bool IsWritable() const override;
  bool Commit() override;
  bool Discard() override;
  void SetFlags(int) override {}

  // The list's entries that differ from the copy, in name order; empty for
  // a record.
  std::vector<Change> GetChanges() const;

 private:
  void Keep();

  const AuditServices services_;
  CKeloStorage storage_;
  LPCSTR object_;
  ULONG modify_right_;
  bool is_list_;
  CKeloStorage copy_;   // the temporary root of bound_
  CKeloStorage bound_;  // the part as it was bound or last committed
};

}  // namespace kelo::dialogs

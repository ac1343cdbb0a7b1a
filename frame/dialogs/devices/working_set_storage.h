// CWorkingSetStorage: the working set through which a device or link page
// edits a storage in place.
//
// Without an audit object (the wizards' drafts) a commit only takes the
// view's edits. With one, the set keeps a copy of the storage as it was
// when it was made; a commit that finds the storage changed writes one
// audit entry (right "modify" on that object, the new and the old state,
// secrets by name only) and commits the storage, and the copy follows.
// Writable means the user holds the modify right on that object.
//
// GUI thread only.
#pragma once

#include <optional>

#include <string>

#include "frame/dialogs/page_working_set.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

class CWorkingSetStorage : public IPageWorkingSet {
 public:
  static constexpr ULONG kRightModify = 5;

  // A draft: no audit object.
  explicit CWorkingSetStorage(const CKeloStorage& storage);
  // `audit_object` is the 26-character permission object name.
  CWorkingSetStorage(const CKeloStorage& storage, const char* audit_object, const AuditServices& services);

  CKeloStorage GetStorage() const override { return storage_; }
  bool IsWritable() const override;
  bool Commit() override;
  bool Discard() override { return true; }
  void SetFlags(int flags) override { flags_ = flags; }
  int GetFlags() const { return flags_; }

 private:
  CKeloStorage storage_;
  // None for a draft.
  const std::optional<AuditServices> audit_;
  std::string audit_object_;
  CKeloStorage before_;  // the state the last audit entry ends at
  int flags_ = 0;
};

// Whether the logged-in user holds the right on the permission object
// (never asks).
bool HoldsRight(kelo::app::IUserRights& rights, const char* object, ULONG right);

// A copy of the storage in a temporary storage of its own, with every
// secret left as its name only.
CKeloStorage CopyWithoutSecrets(const CKeloStorage& storage);

}  // namespace kelo::dialogs

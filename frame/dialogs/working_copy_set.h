// CWorkingCopySet: the working set through which a page edits a working
// copy, a received part that is reviewed before it is applied. Its auditor
// says what the user may change, as for the stored object, but a commit
// writes no audit entry: the copy is not the stored object, and applying
// it later audits each change it makes there. Commit keeps the edits in
// the copy and takes a new snapshot; Discard puts the snapshot back.
// GUI thread only.
#pragma once

#include <utility>

#include "frame/configurators/working_set_storage.h"

namespace kelo::dialogs {

class CWorkingCopySet : public configurators::CWorkingSetStorage {
 public:
  CWorkingCopySet(const kelo::corelib::CKeloStorage& copy, kelo::corelib::CManagedObjectPtr<configurators::CAuditor> rights)
      : CWorkingSetStorage(copy, std::move(rights), 0) {}

  bool Commit() override;
  bool Store() override { return Commit(); }
};

}  // namespace kelo::dialogs

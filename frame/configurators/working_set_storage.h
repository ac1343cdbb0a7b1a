// CWorkingSetStorage: the working set over one storage edited in place.
// It keeps a snapshot, a copy of the storage as it was when bound or last
// committed, in a temporary storage of its own. Commit (and Store, the
// same) writes the auditor's entry for the difference between snapshot and
// storage, commits the storage and takes a new snapshot, so consecutive
// commits each audit only their own change; the audit's result never stops
// a commit. Discard puts the snapshot's state back into the storage. With
// kNoSnapshot (a new object) no snapshot is kept: an audit compares the
// storage with no state and Discard keeps the edits.
//
// Shares the storage with its editor; owns the snapshot. GUI thread only.
#pragma once

#include "frame/configurators/working_set.h"

namespace kelo::store {
class CKeloStore;
}

namespace kelo::configurators {

// Option: take no snapshot, the object is new.
inline constexpr int kNoSnapshot = 0x1;

class CWorkingSetStorage : public CWorkingSet {
 public:
  CWorkingSetStorage(const kelo::corelib::CKeloStorage& storage, int options);
  CWorkingSetStorage(const kelo::corelib::CKeloStorage& storage, kelo::corelib::CManagedObjectPtr<CAuditor> auditor, int options);
  // A missing store leaves the storage empty.
  CWorkingSetStorage(const kelo::store::CKeloStore* store, int options);
  CWorkingSetStorage(const kelo::store::CKeloStore* store, kelo::corelib::CManagedObjectPtr<CAuditor> auditor, int options);

  // A new live storage and its snapshot; false when the snapshot fails.
  bool Attach(const kelo::corelib::CKeloStorage& storage);
  // False for a missing store.
  bool AttachStore(const kelo::store::CKeloStore* store);
  void SetOptions(int options) { options_ = options; }
  int GetOptions() const { return options_; }
  const kelo::corelib::CKeloStorage& GetSnapshot() const { return snapshot_; }

  kelo::corelib::CKeloStorage GetStorage() const override { return storage_; }
  bool Commit() override;
  bool Store() override { return Commit(); }
  bool Discard() override;
  // The children of the storage against the snapshot; empty without an
  // auditor.
  void GetChanges(CCollectionChanges& changes) override;

 protected:
  // Writes the live storage where it is kept; the storage's own commit.
  virtual bool CommitStorage() { return storage_.Commit(); }
  bool TakeSnapshot();

 private:
  kelo::corelib::CKeloStorage storage_;
  kelo::corelib::CKeloStorage snapshot_;
  kelo::corelib::CKeloStorage snapshot_holder_;
  int options_;
};

// Makes `storage` hold what `state` holds: its properties, its children
// (removed ones put back, added ones taken out). False when a part could
// not be restored.
bool RestoreState(const kelo::corelib::CKeloStorage& storage, const kelo::corelib::CKeloStorage& state);

}  // namespace kelo::configurators

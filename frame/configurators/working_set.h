// CWorkingSet: what an editor of a stored object holds while the user
// changes it: the auditor of its kind, which answers the rights and writes
// the audit entries, and the flags. The base edits nothing: Commit, Store
// and Discard of a storage are CWorkingSetStorage's.
//
// Without an auditor every operation is permitted exactly when the flags
// hold kPermitWithoutAuditor (a draft the user fills before it is added).
// Owns one reference of its auditor. GUI thread only.
#pragma once

#include "frame/configurators/auditor.h"
#include "frame/configurators/collection_changes.h"
#include "frame/configurators/page_working_set.h"

namespace kelo::configurators {

// An operation that needs no right of the auditor, only the user engine's
// consent.
inline constexpr int kOperationEngineOnly = 3;
// Flag: operations are permitted when there is no auditor.
inline constexpr int kPermitWithoutAuditor = 0x1;

class CWorkingSet : public IPageWorkingSet {
 public:
  CWorkingSet() = default;
  explicit CWorkingSet(kelo::corelib::CManagedObjectPtr<CAuditor> auditor) : auditor_(std::move(auditor)) {}

  void SetAuditor(kelo::corelib::CManagedObjectPtr<CAuditor> auditor) { auditor_ = std::move(auditor); }
  CAuditor* GetAuditor() const { return auditor_.Get(); }
  void SetFlags(int flags) override { flags_ = flags; }
  int GetFlags() const { return flags_; }

  // Whether the user may perform the operation (kOperationModify, Add,
  // Delete or kOperationEngineOnly); with a storage the user engine must
  // also allow it on that storage. Any other operation is refused.
  bool IsPermitted(int operation, const kelo::corelib::CKeloStorage* storage) const;
  // The auditor's entry for the object; false without an auditor.
  bool Audit(const kelo::corelib::CKeloStorage& storage_new, const kelo::corelib::CKeloStorage& storage_old);

  virtual bool Store() { return false; }
  virtual void GetChanges(CCollectionChanges& changes) {}

  kelo::corelib::CKeloStorage GetStorage() const override { return kelo::corelib::CKeloStorage(); }
  // Writable: the user may modify the object.
  bool IsWritable() const override { return IsPermitted(kOperationModify, nullptr); }
  bool Commit() override { return false; }
  bool Discard() override { return true; }

 private:
  kelo::corelib::CManagedObjectPtr<CAuditor> auditor_;
  int flags_ = 0;
};

}  // namespace kelo::configurators

// CCollectionChanges: which child storages of a container were added,
// removed or kept between an old and a new state, one entry per child name
// in ascending name order (CAuditor::CollectChanges fills it; a page may
// also build one by hand). It holds references to both states, not copies:
// the storages must stay as they were while the entries are read.
// One thread at a time.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/atl/cstring.h"

namespace kelo::configurators {

class CCollectionChanges : public kelo::corelib::CManagedObject {
 public:
  enum Change : int { kAdded = 0, kRemoved = 1, kInBoth = 2 };
  struct Entry {
    CString name;
    int change;
  };

  void Clear();
  void SetOldStorage(const kelo::corelib::CKeloStorage& storage) { old_ = storage; }
  void SetNewStorage(const kelo::corelib::CKeloStorage& storage) { new_ = storage; }
  const kelo::corelib::CKeloStorage& GetOldStorage() const { return old_; }
  const kelo::corelib::CKeloStorage& GetNewStorage() const { return new_; }

  void Add(const CString& name, int change) { entries_.push_back({name, change}); }
  bool IsEmpty() const { return entries_.empty(); }
  std::size_t GetCount() const { return entries_.size(); }
  // The cursor walk; null past the end. The entry stays valid until the
  // next Add or Clear.
  const Entry* GetFirst();
  const Entry* GetNext();

  // The child an entry names: an added one from the new state, a removed
  // one from the old state, one in both from the new state when
  // `prefer_new`, else from the old. Empty for no entry, a state that is
  // not valid or an unknown change.
  kelo::corelib::CKeloStorage GetStorage(const Entry* entry, bool prefer_new) const;
  kelo::corelib::CKeloStorage GetStorageAt(std::size_t index, bool prefer_new) const;

 private:
  std::vector<Entry> entries_;
  std::size_t cursor_ = 0;
  kelo::corelib::CKeloStorage old_;
  kelo::corelib::CKeloStorage new_;
};

}  // namespace kelo::configurators

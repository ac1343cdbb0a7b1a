// CStorageMap: storage wrappers ordered by their names (case-sensitive byte
// order), one per name.
#pragma once

#include <map>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::corelib {

class CStorageMap {
 public:
  CStorageMap() = default;
  // The cursor points into the map: a copy would share it.
  CStorageMap(const CStorageMap&) = delete;
  CStorageMap& operator=(const CStorageMap&) = delete;
  virtual ~CStorageMap() = default;

  // Under the storage's own name, replacing an earlier one of that name;
  // empty wrappers and storages without a name are ignored.
  void Add(const CKeloStorage& storage);

  // Pointers into the map, in ascending name order; null at the end.
  CKeloStorage* GetFirst();
  CKeloStorage* GetNext();

 private:
  std::map<CString, CKeloStorage> storages_;
  std::map<CString, CKeloStorage>::iterator cursor_ = storages_.end();
};

}  // namespace kelo::corelib

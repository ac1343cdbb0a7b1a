// CManagerDocuments: the open record documents by the path of their file,
// so that an automation order reaches the storage a document holds open
// when the file itself cannot be opened beside it. The main window holds
// one; the record documents register and remove themselves.
//
// Paths are kept as given: the file system tells letter cases apart.
// Thread safety: lock_ guards the map; the readers include the automation
// server's order threads.
#pragma once

#include <map>
#include <string>

#include "platform/base/mutex.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::app {

class CManagerDocuments {
 public:
  virtual ~CManagerDocuments() = default;

  // A later storage for the same path replaces the earlier one.
  void Add(LPCSTR path, const kelo::corelib::CKeloStorage& storage);
  void Remove(LPCSTR path);
  // Empty when no document holds the path.
  kelo::corelib::CKeloStorage Find(LPCSTR path) const;

 private:
  mutable kelo::Mutex lock_;
  std::map<std::string, kelo::corelib::CKeloStorage> documents_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::app

// CKeloStoreFile: a store over the root of a whole storage, in memory or in
// a file, opened and created through the storage creator.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreFile : public CKeloStore {
 public:
  CKeloStoreFile() = default;
  explicit CKeloStoreFile(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  // Marks a new file (its class, its first content); nothing in this class.
  virtual bool InitNewFile() { return true; }

  // A new storage in memory, marked by InitNewFile.
  bool Create(ULONG mode);
  // Opens the file at the path; with createIfMissing a missing file is made
  // (with its folders) and marked by InitNewFile like one made by Create.
  bool Open(LPCSTR path, ULONG mode, bool createIfMissing);
  // Opens the held file's path again with the remembered mode.
  bool Reopen();

  ULONG GetMode() const { return mode_; }

 private:
  ULONG mode_ = 0;
};

}  // namespace kelo::store

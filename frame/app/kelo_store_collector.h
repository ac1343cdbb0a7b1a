// CKeloStoreCollector: the base of the stores that collect a snapshot of
// the installation into a storage of their own in memory: Collect replaces
// the store's storage by a new temporary one holding one section (the
// store's storage name and class) with the collected values.
#pragma once

#include "platform/atl/cstring.h"
#include "store/kelo_store.h"

namespace kelo::app {

class CKeloStoreCollector : public kelo::store::CKeloStore {
 public:
  using kelo::store::CKeloStore::CKeloStore;

  virtual bool Collect() = 0;
  // The section the last Collect wrote.
  kelo::corelib::CKeloStorage GetSection() const;

 protected:
  // The new storage's section of that name and class; empty on failure.
  kelo::corelib::CKeloStorage BeginCollect(LPCSTR name, LPCSTR class_id);
  // A property named by its key text, its value replaced.
  static void SetNumber(const kelo::corelib::CKeloStorage& section, ULONG id, LPCSTR key, ULONG value);
  static void SetText(const kelo::corelib::CKeloStorage& section, ULONG id, LPCSTR key, LPCSTR value);

 private:
  CString section_name_;
};

}  // namespace kelo::app

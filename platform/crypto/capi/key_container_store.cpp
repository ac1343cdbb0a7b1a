/*
 * Keeps a process-wide map from machine flag and name to shared containers, and does its lookups,
 * inserts and erases under one mutex.
 */
#include "platform/base/no_destructor.h"
#include "platform/crypto/capi/key_container_store.h"

namespace kelo::crypto {

KeyContainerStore& KeyContainerStore::Instance() {
  static NoDestructor<KeyContainerStore> store;  // lives until the process ends
  return *store;
}

HRESULT KeyContainerStore::Open(std::string_view name, bool machine, bool create,
                                std::shared_ptr<KeyContainer>* container) {
  kelo::MutexLock lock(mutex_);
  // The flag is part of the key, so a user and a machine container may carry the same name.
  Key key(machine, std::string(name));
  auto found = containers_.find(key);
  if (create) {
    if (found != containers_.end()) return NTE_EXISTS;
    auto made = std::make_shared<KeyContainer>();
    containers_.emplace(std::move(key), made);
    *container = std::move(made);
    return S_OK;
  }
  if (found == containers_.end()) return NTE_BAD_KEYSET;
  *container = found->second;
  return S_OK;
}

HRESULT KeyContainerStore::Delete(std::string_view name, bool machine) {
  kelo::MutexLock lock(mutex_);
  // Erasing drops only the map's reference, and the name is free again at once.
  return containers_.erase(Key(machine, std::string(name))) == 1 ? S_OK : NTE_BAD_KEYSET;
}

}  // namespace kelo::crypto

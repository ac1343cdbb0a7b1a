/*
 * Keeps the map from path to storage behind one lock; a null path is turned away first, since no
 * std::string key can be built from it.
 */
#include "frame/app/documents/manager_documents.h"

namespace kelo::app {

using kelo::corelib::CKeloStorage;

void CManagerDocuments::Add(LPCSTR path, const CKeloStorage& storage) {
  if (path == nullptr) return;
  kelo::MutexLock hold(lock_);
  documents_[path] = storage;
}

void CManagerDocuments::Remove(LPCSTR path) {
  if (path == nullptr) return;
  kelo::MutexLock hold(lock_);
  documents_.erase(path);
}

CKeloStorage CManagerDocuments::Find(LPCSTR path) const {
  if (path == nullptr) return CKeloStorage();
  kelo::MutexLock hold(lock_);
  const auto found = documents_.find(path);
  // The answer is built while the lock is held and is the caller's own object, not a reference
  // into the map.
  return found == documents_.end() ? CKeloStorage() : found->second;
}

}  // namespace kelo::app

/*
 * Reads and replaces a container's two key slots under one mutex; a reader gets a shared pointer,
 * so its key outlives a later SetKey.
 */
#include "platform/crypto/capi/key_container.h"

namespace kelo::crypto {

RsaKeyPtr KeyContainer::Key(DWORD spec) const {
  kelo::MutexLock lock(mutex_);
  if (spec == AT_SIGNATURE) return signature_;
  if (spec == AT_KEYEXCHANGE) return exchange_;
  return nullptr;
}

void KeyContainer::SetKey(DWORD spec, RsaKeyPtr key) {
  kelo::MutexLock lock(mutex_);
  if (spec == AT_SIGNATURE) signature_ = std::move(key);
  if (spec == AT_KEYEXCHANGE) exchange_ = std::move(key);
}

}  // namespace kelo::crypto

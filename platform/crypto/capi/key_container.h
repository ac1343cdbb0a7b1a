// The keys of one key container: a signature key and an exchange key, each
// of them optional. Every provider opened on the container shares it.
#pragma once

#include "platform/base/mutex.h"
#include "platform/crypto/capi/rsa_key.h"

namespace kelo::crypto {

class KeyContainer {
 public:
  // The key of a key spec (AT_SIGNATURE, AT_KEYEXCHANGE); null when
  // the container has none.
  RsaKeyPtr Key(DWORD spec) const;
  void SetKey(DWORD spec, RsaKeyPtr key);

 private:
  mutable kelo::Mutex mutex_;
  RsaKeyPtr signature_ KELO_GUARDED_BY(mutex_);
  RsaKeyPtr exchange_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::crypto

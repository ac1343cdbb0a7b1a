// The keys of one key container: a signature key and an exchange key, each
// of them optional. Every provider opened on the container shares it.
#pragma once

#include <mutex>

#include "platform/crypto/capi/rsa_key.h"

namespace kelo::crypto {

class KeyContainer {
 public:
  // The key of a key spec (AT_SIGNATURE, AT_KEYEXCHANGE); null when
  // the container has none.
  RsaKeyPtr Key(DWORD spec) const;
  void SetKey(DWORD spec, RsaKeyPtr key);

 private:
  mutable std::mutex mutex_;
  RsaKeyPtr signature_;  // guarded by mutex_
  RsaKeyPtr exchange_;   // guarded by mutex_
};

}  // namespace kelo::crypto

// An RSA context on a new container named by a GUID in registry form. The
// container is deleted when the context closes: nothing opens it again.
#pragma once

#include "platform/crypto/security/crypt_context_rsa.h"

namespace kelo::crypto::security {

class CCryptContextRsaRandom : public CCryptContextRsa {
 public:
  CCryptContextRsaRandom(bool full, std::string_view provider_name);
  ~CCryptContextRsaRandom() override { Close(); }
  bool Close() override;
};

}  // namespace kelo::crypto::security

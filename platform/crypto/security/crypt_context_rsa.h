// A context of the RSA provider: full (PROV_RSA_FULL) or signature only
// (PROV_RSA_SIG), with an optional provider name and no container.
#pragma once

#include "platform/crypto/security/crypt_context.h"

namespace kelo::crypto::security {

class CCryptContextRsa : public CCryptContext {
 public:
  CCryptContextRsa(bool full, std::string_view provider_name);
};

}  // namespace kelo::crypto::security

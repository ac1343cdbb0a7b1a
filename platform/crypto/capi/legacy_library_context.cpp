/*
 * Builds one OpenSSL context holding two providers and lets a scope swap it in as the calling
 * thread's default.
 */
#include "platform/crypto/capi/legacy_library_context.h"

#include <openssl/crypto.h>
#include <openssl/provider.h>

#include "platform/crypto/capi/crypt_trace.h"

namespace kelo::crypto {
namespace {

OSSL_LIB_CTX* MakeLegacyContext() {
  OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
  if (!context) return nullptr;
  if (!OSSL_PROVIDER_load(context, "default") || !OSSL_PROVIDER_load(context, "legacy")) {
    Trace("OSSL_PROVIDER_load failed with %x\n", 0x80090020u);
    OSSL_LIB_CTX_free(context);
    return nullptr;
  }
  return context;
}

}  // namespace

ossl_lib_ctx_st* LegacyLibraryContext() {
  // A failed load is remembered as null and not tried again.
  static OSSL_LIB_CTX* context = MakeLegacyContext();  // lives until the process ends
  return context;
}

ScopedLegacyDefault::ScopedLegacyDefault() {
  if (OSSL_LIB_CTX* legacy = LegacyLibraryContext()) {
    previous_ = OSSL_LIB_CTX_set0_default(legacy);
    // The call returns the former default, or null on failure; the destructor restores only after
    // a swap that took place.
    set_ = previous_ != nullptr;
  }
}

ScopedLegacyDefault::~ScopedLegacyDefault() {
  if (set_) OSSL_LIB_CTX_set0_default(previous_);
}

}  // namespace kelo::crypto

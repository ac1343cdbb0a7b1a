// An OpenSSL library context with the legacy provider beside the default
// one: RC4 for the key blobs of older stored data, and RC2 and the other
// old ciphers of PFX files made elsewhere. Only reading goes through it;
// the process's own context never offers the legacy algorithms.
#pragma once

struct ossl_lib_ctx_st;

namespace kelo::crypto {

// Loaded on first use and kept for the process; null when the legacy
// provider is not installed.
ossl_lib_ctx_st* LegacyLibraryContext();

// Makes the legacy context the default of the calling thread while it
// lives, for OpenSSL functions that take no context of their own.
class ScopedLegacyDefault {
 public:
  ScopedLegacyDefault();
  ~ScopedLegacyDefault();
  ScopedLegacyDefault(const ScopedLegacyDefault&) = delete;
  ScopedLegacyDefault& operator=(const ScopedLegacyDefault&) = delete;

 private:
  ossl_lib_ctx_st* previous_ = nullptr;
  bool set_ = false;
};

}  // namespace kelo::crypto

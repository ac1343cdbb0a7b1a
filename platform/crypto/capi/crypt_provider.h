// A provider context: what a CryptoAPI provider handle stands for. It names
// one of the providers of the table (each offers what the provider of that
// name offers) and holds the keys of its key container: a named container
// of the library's key store, or for a verification context a container of
// its own that lives as long as the context.
//
// Shared by std::shared_ptr; the keys, hashes and certificates made over a
// context keep it alive. Its name, type and container never change; its
// keys are guarded by the container.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/hresult.h"
#include "platform/base/pass_key.h"
#include "platform/crypto/capi/key_container.h"

namespace kelo::crypto {

class CryptProvider {
 public:
  // As CryptAcquireContext: the container (empty: the default one, or none
  // for CRYPT_VERIFYCONTEXT), the provider name (empty: the type's default),
  // the provider type and the flags CRYPT_VERIFYCONTEXT, CRYPT_NEWKEYSET,
  // CRYPT_DELETEKEYSET, CRYPT_MACHINE_KEYSET and CRYPT_SILENT. Deleting a
  // key set answers no provider. Errors: NTE_KEYSET_NOT_DEF for a provider
  // it does not know, NTE_PROV_TYPE_NOT_DEF for a type the provider is not
  // of, NTE_BAD_PROV_TYPE, NTE_BAD_FLAGS, NTE_EXISTS and NTE_BAD_KEYSET.
  static HRESULT Acquire(std::string_view container, std::string_view provider_name, DWORD type, DWORD flags,
                         std::shared_ptr<CryptProvider>* provider);

  const std::string& name() const { return name_; }
  DWORD type() const { return type_; }
  const std::string& container() const { return container_; }
  bool verify_context() const { return verify_context_; }

  // Whether the provider offers a hash or cipher algorithm.
  bool Offers(ALG_ID algorithm) const;

  // CryptGetUserKey; null when the container has no such key.
  RsaKeyPtr UserKey(DWORD spec) const { return keys_->Key(spec); }
  // Puts a key into the container under a key spec (an import).
  void SetUserKey(DWORD spec, RsaKeyPtr key) { keys_->SetKey(spec, std::move(key)); }
  // CryptGenKey of a key pair into the container.
  HRESULT GenerateKeyPair(DWORD spec, int bits, RsaKeyPtr* key);
  // CryptGenRandom.
  HRESULT GenRandom(std::span<BYTE> out) const;

  // Made only by the class's own factories, which hold the key.
  CryptProvider(kelo::PassKey<CryptProvider>, std::string name, DWORD type, std::string container,
                bool verify_context, std::shared_ptr<KeyContainer> keys)
      : name_(std::move(name)),
        type_(type),
        container_(std::move(container)),
        verify_context_(verify_context),
        keys_(std::move(keys)) {}

 private:
  const std::string name_;
  const DWORD type_;
  const std::string container_;
  const bool verify_context_;
  const std::shared_ptr<KeyContainer> keys_;
};

using ProviderPtr = std::shared_ptr<CryptProvider>;

}  // namespace kelo::crypto

#include "platform/crypto/capi/crypt_provider.h"

#include <openssl/rand.h>

#include "platform/crypto/capi/key_container_store.h"

namespace kelo::crypto {
namespace {

constexpr DWORD kKnownFlags =
    CRYPT_VERIFYCONTEXT | CRYPT_NEWKEYSET | CRYPT_DELETEKEYSET | CRYPT_MACHINE_KEYSET | CRYPT_SILENT;

bool IsKnownType(DWORD type) { return type == PROV_RSA_FULL || type == PROV_RSA_SIG || type == PROV_RSA_AES; }

HRESULT CheckProvider(std::string_view name, DWORD type) {
  if (!IsKnownType(type)) return NTE_BAD_PROV_TYPE;
  if (name.empty()) return S_OK;
  for (const ProviderEntry& entry : kProviderTable) {
    if (entry.name.empty() || entry.name != name) continue;
    return entry.type == type ? S_OK : NTE_PROV_TYPE_NOT_DEF;
  }
  return NTE_KEYSET_NOT_DEF;
}

}  // namespace

HRESULT CryptProvider::Acquire(std::string_view container, std::string_view provider_name, DWORD type,
                               DWORD flags, std::shared_ptr<CryptProvider>* provider) {
  provider->reset();
  if (flags & ~kKnownFlags) return NTE_BAD_FLAGS;
  if (HRESULT hr = CheckProvider(provider_name, type); FAILED(hr)) return hr;
  const bool machine = (flags & CRYPT_MACHINE_KEYSET) != 0;
  const DWORD action = flags & (CRYPT_VERIFYCONTEXT | CRYPT_NEWKEYSET | CRYPT_DELETEKEYSET);
  std::shared_ptr<KeyContainer> keys;
  if (action == CRYPT_VERIFYCONTEXT) {
    if (!container.empty()) return NTE_BAD_FLAGS;
    keys = std::make_shared<KeyContainer>();
  } else if (action == CRYPT_DELETEKEYSET) {
    return KeyContainerStore::Instance().Delete(container, machine);
  } else if (action == CRYPT_NEWKEYSET || action == 0) {
    HRESULT hr = KeyContainerStore::Instance().Open(container, machine, action == CRYPT_NEWKEYSET, &keys);
    if (FAILED(hr)) return hr;
  } else {
    return NTE_BAD_FLAGS;
  }
  *provider = std::make_shared<CryptProvider>(kelo::PassKey<CryptProvider>(), std::string(provider_name), type,
                                              std::string(container), action == CRYPT_VERIFYCONTEXT, std::move(keys));
  return S_OK;
}

bool CryptProvider::Offers(ALG_ID algorithm) const {
  switch (algorithm) {
    case CALG_MD5:
    case CALG_SHA1:
      return true;
    case CALG_SHA_256:
    case CALG_AES_128:
    case CALG_AES_192:
    case CALG_AES_256:
      return type_ == PROV_RSA_AES;
    default:
      return false;
  }
}

HRESULT CryptProvider::GenerateKeyPair(DWORD spec, int bits, RsaKeyPtr* key) {
  if (spec != AT_SIGNATURE && spec != AT_KEYEXCHANGE) return NTE_BAD_ALGID;
  RsaKeyPtr made;
  if (HRESULT hr = RsaKey::Generate(bits, &made); FAILED(hr)) return hr;
  keys_->SetKey(spec, made);
  *key = std::move(made);
  return S_OK;
}

HRESULT CryptProvider::GenRandom(std::span<BYTE> out) const {
  if (out.empty()) return S_OK;
  return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1 ? S_OK : NTE_FAIL;
}

}  // namespace kelo::crypto

#include "platform/crypto/capi/crypt_key_handle.h"

#include <openssl/crypto.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <array>

#include "platform/crypto/capi/algorithms.h"
#include "platform/crypto/capi/openssl_types.h"

namespace kelo::crypto {
namespace {

std::size_t AesKeySize(ALG_ID algorithm) {
  switch (algorithm) {
    case CALG_AES_128: return 16;
    case CALG_AES_192: return 24;
    case CALG_AES_256: return 32;
    default: return 0;
  }
}

const char* AesCipherName(ALG_ID algorithm) {
  switch (algorithm) {
    case CALG_AES_128: return "AES-128-CBC";
    case CALG_AES_192: return "AES-192-CBC";
    default: return "AES-256-CBC";
  }
}

// The hash of a 64-byte pad XOR-ed with the value (CryptDeriveKey's
// stretching of short hash values).
std::vector<BYTE> PaddedHash(ALG_ID hash, std::span<const BYTE> value, BYTE pad) {
  std::array<BYTE, 64> block;
  block.fill(pad);
  for (std::size_t i = 0; i < value.size() && i < block.size(); ++i) block[i] ^= value[i];
  Hash digest(*DigestOf(hash));
  digest.Update(block);
  return digest.Final();
}

}  // namespace

std::unique_ptr<CryptKeyHandle> CryptKeyHandle::ForKeyPair(DWORD spec, RsaKeyPtr key) {
  if (!key) return nullptr;
  const ALG_ID algorithm = spec == AT_KEYEXCHANGE ? CALG_RSA_KEYX : CALG_RSA_SIGN;
  return std::make_unique<CryptKeyHandle>(kelo::PassKey<CryptKeyHandle>(), algorithm, spec, std::move(key),
                                          std::vector<BYTE>{});
}

HRESULT CryptKeyHandle::GenerateSessionKey(const CryptProvider& provider, ALG_ID algorithm,
                                           std::unique_ptr<CryptKeyHandle>* key) {
  const std::size_t size = AesKeySize(algorithm);
  if (size == 0 || !provider.Offers(algorithm)) return NTE_BAD_ALGID;
  std::vector<BYTE> secret(size);
  if (HRESULT hr = provider.GenRandom(secret); FAILED(hr)) return hr;
  *key = std::make_unique<CryptKeyHandle>(kelo::PassKey<CryptKeyHandle>(), algorithm, 0, nullptr, std::move(secret));
  return S_OK;
}

HRESULT CryptKeyHandle::DeriveSessionKey(CryptHashHandle& base, ALG_ID algorithm,
                                         std::unique_ptr<CryptKeyHandle>* key) {
  const std::size_t size = AesKeySize(algorithm);
  if (size == 0 || !base.provider()->Offers(algorithm)) return NTE_BAD_ALGID;
  std::vector<BYTE> value;
  if (HRESULT hr = base.GetValue(&value); FAILED(hr)) return hr;
  std::vector<BYTE> material;
  if (base.algorithm() == CALG_SHA_256) {
    material = value;
  } else {
    material = PaddedHash(base.algorithm(), value, 0x36);
    std::vector<BYTE> second = PaddedHash(base.algorithm(), value, 0x5C);
    material.insert(material.end(), second.begin(), second.end());
  }
  if (material.size() < size) return NTE_BAD_LEN;
  material.resize(size);
  *key = std::make_unique<CryptKeyHandle>(kelo::PassKey<CryptKeyHandle>(), algorithm, 0, nullptr, std::move(material));
  OPENSSL_cleanse(value.data(), value.size());
  return S_OK;
}

CryptKeyHandle::~CryptKeyHandle() {
  if (!secret_.empty()) OPENSSL_cleanse(secret_.data(), secret_.size());
}

int CryptKeyHandle::bits() const {
  return key_pair_ ? key_pair_->bits() : static_cast<int>(secret_.size() * 8);
}

HRESULT CryptKeyHandle::Encrypt(std::span<const BYTE> data, std::vector<BYTE>* ciphertext) const {
  if (key_pair_) {
    PkeyContextPtr context(EVP_PKEY_CTX_new_from_pkey(nullptr, key_pair_->evp(), nullptr));
    std::size_t size = 0;
    if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(context.get(), nullptr, &size, data.data(), data.size()) != 1)
      return NTE_BAD_KEY;
    ciphertext->resize(size);
    if (EVP_PKEY_encrypt(context.get(), ciphertext->data(), &size, data.data(), data.size()) != 1)
      return NTE_BAD_LEN;
    ciphertext->resize(size);
    std::reverse(ciphertext->begin(), ciphertext->end());
    return S_OK;
  }
  const std::array<BYTE, 16> iv{};
  CipherPtr cipher(EVP_CIPHER_fetch(nullptr, AesCipherName(algorithm_), nullptr));
  CipherContextPtr context(EVP_CIPHER_CTX_new());
  if (!cipher || !context ||
      EVP_EncryptInit_ex2(context.get(), cipher.get(), secret_.data(), iv.data(), nullptr) != 1)
    return NTE_FAIL;
  ciphertext->resize(data.size() + 16);
  int written = 0, last = 0;
  if (EVP_EncryptUpdate(context.get(), ciphertext->data(), &written, data.data(), static_cast<int>(data.size())) !=
          1 ||
      EVP_EncryptFinal_ex(context.get(), ciphertext->data() + written, &last) != 1)
    return NTE_FAIL;
  ciphertext->resize(static_cast<std::size_t>(written + last));
  return S_OK;
}

}  // namespace kelo::crypto

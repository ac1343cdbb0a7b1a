/*
 * Makes the nonce and the keyed proof of the client check, and compares a received proof with one
 * computed afresh from the same key and nonce.
 */
#include "kits/companion/wire/client_check.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>

#include "platform/crypto/key_file.h"

namespace kelo::controller {

std::filesystem::path ClientKeyPath() {
  // An empty variable counts as unset.
  if (const char* path = std::getenv("KELO_CONTROLLER_KEY"); path != nullptr && *path != '\0') return path;
  return "/etc/kelo/keys/controller.key";
}

std::optional<Bytes> ReadClientKey(const std::filesystem::path& path) {
  std::optional<std::vector<BYTE>> key =
      kelo::crypto::ReadKeyFile(path, kClientKeyLength, kelo::crypto::KeyFileReach::kGroupMayRead);
  if (!key) return std::nullopt;
  return Bytes(key->begin(), key->end());
}

std::optional<Bytes> MakeNonce() {
  Bytes nonce(kNonceLength);
  if (!kelo::crypto::SystemRandomBytes(nonce)) return std::nullopt;
  return nonce;
}

Bytes ClientProof(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce) {
  // Sized for the largest digest, then cut to the length HMAC reports, 32 bytes for SHA-256.
  Bytes proof(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), nonce.data(), nonce.size(), proof.data(),
           &length) == nullptr)
    return {};
  proof.resize(length);
  return proof;
}

bool IsValidProof(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                  std::span<const std::uint8_t> proof) {
  const Bytes expected = ClientProof(key, nonce);
  // A failed HMAC gives an empty result, which must not match an empty proof. The lengths are
  // compared first because CRYPTO_memcmp reads that many bytes from both.
  return !expected.empty() && proof.size() == expected.size() &&
         CRYPTO_memcmp(proof.data(), expected.data(), expected.size()) == 0;
}

}  // namespace kelo::controller

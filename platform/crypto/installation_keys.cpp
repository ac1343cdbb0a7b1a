/*
 * Turns 32-byte secrets from key files into pairs for sealed blocks, by cutting them in half, and
 * into pass phrases, by deriving them with HKDF. SealingKey prefers the site file and otherwise
 * uses the installation's own secret, while pass phrases come from the own secret even where a
 * site key exists. Nothing is cached here, so each call goes back to the file.
 */
#include "platform/crypto/installation_keys.h"

#include <openssl/core_names.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <cstring>
#include <memory>

#include "platform/crypto/capi/hex_text.h"
#include "platform/crypto/key_file.h"
#include "platform/registry/registry_paths.h"

namespace kelo::crypto {
namespace {

constexpr char kSealKeyFile[] = "seal.key";
constexpr char kSiteSealKeyFile[] = "site-seal.key";
constexpr std::size_t kSecretSize = 32;
constexpr std::size_t kPassPhraseBytes = 32;

// The pair every build shared before installations had keys of their own.
constexpr SealKeyPair kFormerSealKey = {
    {0xf4, 0x56, 0x49, 0xd0, 0x2d, 0xb4, 0x9e, 0x42, 0x97, 0xb3, 0xfd, 0xbe, 0x44, 0x3d, 0xc1, 0xcd},
    {0x26, 0x18, 0x03, 0x33, 0x13, 0x03, 0x8e, 0x39, 0xe7, 0x1d, 0x16, 0xef, 0xd8, 0xcd, 0xec, 0x03}};

// Bytes 0 to 15 become the key, bytes 16 to 31 the chaining value. The secret must hold at least
// 32 bytes, which the callers ensure by reading it with kSecretSize.
SealKeyPair PairOf(const std::vector<BYTE>& secret) {
  SealKeyPair pair{};
  std::memcpy(pair.key.data(), secret.data(), pair.key.size());
  std::memcpy(pair.chaining.data(), secret.data() + pair.key.size(), pair.chaining.size());
  return pair;
}

std::optional<std::vector<BYTE>> InstallationSecret(bool create) {
  const std::filesystem::path path = InstallationSealKeyPath();
  // The folder is the machine hive's; when it is made here it is closed
  // like the key.
  return create ? ReadOrMakeKeyFile(path, kSecretSize, KeyFileReach::kGroupMayRead, std::filesystem::perms(0750))
                : ReadKeyFile(path, kSecretSize, KeyFileReach::kGroupMayRead);
}

using KdfContext = std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)>;

// Fills the whole of out from the secret. The purpose enters as HKDF's information, so different
// purposes give independent results from one secret.
bool Derive(std::span<const BYTE> secret, std::string_view purpose, std::span<BYTE> out) {
  std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr), EVP_KDF_free);
  // A failed fetch leaves the context null as well, so the single test below covers both failures.
  KdfContext context(kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr, EVP_KDF_CTX_free);
  if (!context) return false;
  char digest[] = "SHA256";
  // The parameters only point at digest, secret and purpose, which must therefore live until
  // EVP_KDF_derive returns. Length 0 makes OpenSSL measure the digest name itself.
  OSSL_PARAM parameters[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<BYTE*>(secret.data()), secret.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(purpose.data()), purpose.size()),
      OSSL_PARAM_construct_end()};
  return EVP_KDF_derive(context.get(), out.data(), out.size(), parameters) == 1;
}

}  // namespace

std::filesystem::path InstallationFolder() {
  return std::filesystem::path(kelo::registry::HivePath(false)).parent_path();
}

std::filesystem::path InstallationSealKeyPath() { return InstallationFolder() / kSealKeyFile; }

std::optional<SealKeyPair> InstallationSealKey(bool create) {
  const std::optional<std::vector<BYTE>> secret = InstallationSecret(create);
  if (!secret) return std::nullopt;
  return PairOf(*secret);
}

const SealKeyPair& FormerSealKey() { return kFormerSealKey; }

std::filesystem::path SiteSealKeyPath() { return InstallationFolder() / kSiteSealKeyFile; }

bool HasSiteSealKey() {
  std::error_code error;
  // symlink_status does not follow links, so even a dangling link counts as a site key. SealingKey
  // then answers none instead of falling back to the own pair.
  return std::filesystem::exists(std::filesystem::symlink_status(SiteSealKeyPath(), error));
}

std::optional<SealKeyPair> SealingKey() {
  if (!HasSiteSealKey()) return InstallationSealKey();
  const std::optional<std::vector<BYTE>> secret = ReadKeyFile(SiteSealKeyPath(), kSecretSize, KeyFileReach::kGroupMayRead);
  if (!secret) return std::nullopt;
  return PairOf(*secret);
}

// The 32 derived bytes become 64 digits. Changing the digest, the length or a purpose string
// changes the pass phrase, and whatever was protected under the old one no longer opens.
std::string InstallationPassPhrase(std::string_view purpose) {
  const std::optional<std::vector<BYTE>> secret = InstallationSecret(true);
  std::array<BYTE, kPassPhraseBytes> derived{};
  if (!secret || !Derive(*secret, purpose, derived)) return std::string();
  return HexText(derived);
}

}  // namespace kelo::crypto

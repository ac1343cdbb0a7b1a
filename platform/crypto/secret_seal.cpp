/*
 * Encrypts secrets with AES-256-GCM under a key file, the user's or the installation's, and opens
 * them again. A sealed value is the magic, the nonce, the tag and then the ciphertext, which is as
 * long as the secret. Both directions get their key from LoadKey, but only ProtectSecret lets it
 * make a missing one, since a new key could not open anything sealed earlier.
 */
#include "platform/crypto/secret_seal.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/crypto/key_file.h"
#include "platform/sys/shell_folders.h"

namespace kelo::crypto {

namespace {

constexpr std::array<BYTE, 4> kMagic = {'K', 'P', 'S', '1'};
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// 4 + 12 + 16 = 32: a secret of 10 bytes seals into 42, and an empty one into 32, the least
// UnprotectSecret accepts.
constexpr std::size_t kHeaderSize = kMagic.size() + kNonceSize + kTagSize;

using Key = std::array<unsigned char, kKeySize>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr char kInstallationKeySetting[] = "KELO_INSTALLATION_KEY";
constexpr char kInstallationKeyDefault[] = "/etc/kelo/keys/secret.key";

std::filesystem::path UserKeyPath() {
  return std::filesystem::path(kelo::sys::SpecialFolderPath(CSIDL_APPDATA)) / "kelo" / "keys" / "secret.key";
}

// The key of that kind; made on first use when `create`.
std::optional<Key> LoadKey(SealKey kind, bool create) {
  const std::filesystem::path path =
      kind == SealKey::kUser ? UserKeyPath() : std::filesystem::path(InstallationKeyPath());
  // An empty application data folder would leave the relative path kelo/keys/secret.key, and the
  // environment setting may be relative too. Both are refused, so that the key does not depend on
  // the working directory.
  if (path.empty() || !path.is_absolute()) return std::nullopt;
  const KeyFileReach reach = kind == SealKey::kUser ? KeyFileReach::kOwnerOnly : KeyFileReach::kGroupMayRead;
  // The folder's mode follows the reach: 0700 for the user's key, 0750 for the installation's, so
  // that the group can get to a file it may read.
  const std::filesystem::perms folder = kind == SealKey::kUser ? std::filesystem::perms::owner_all
                                                              : std::filesystem::perms(0750);
  const std::optional<std::vector<BYTE>> bytes =
      create ? ReadOrMakeKeyFile(path, kKeySize, reach, folder) : ReadKeyFile(path, kKeySize, reach);
  if (!bytes) return std::nullopt;
  Key key{};
  std::memcpy(key.data(), bytes->data(), key.size());
  return key;
}

}  // namespace

std::string InstallationKeyPath() {
  const char* setting = std::getenv(kInstallationKeySetting);
  // A variable that is set but empty counts as not set.
  return setting != nullptr && *setting != 0 ? setting : kInstallationKeyDefault;
}

// The kind is not recorded in the result, so the caller has to pass the same one to
// UnprotectSecret.
std::optional<std::vector<BYTE>> ProtectSecret(const std::string& secret, SealKey kind) {
  std::optional<Key> key = LoadKey(kind, true);
  if (!key) return std::nullopt;
  std::vector<BYTE> sealed(kHeaderSize + secret.size());
  std::memcpy(sealed.data(), kMagic.data(), kMagic.size());
  // These three point into sealed, which must not be resized from here on.
  BYTE* nonce = sealed.data() + kMagic.size();
  BYTE* tag = nonce + kNonceSize;
  BYTE* body = tag + kTagSize;
  // GCM must not reuse a nonce under the same key, so each call draws a new one; sealing the same
  // secret twice gives different bytes.
  if (RAND_bytes(nonce, kNonceSize) != 1) return std::nullopt;
  CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  // The update without an output buffer feeds the magic as additional data: the tag covers it,
  // though it is not encrypted. The tag exists only once the final call is done, so it is fetched
  // last.
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
      EVP_EncryptUpdate(context.get(), nullptr, &length, kMagic.data(), kMagic.size()) != 1 ||
      EVP_EncryptUpdate(context.get(), body, &length, reinterpret_cast<const unsigned char*>(secret.data()),
                        static_cast<int>(secret.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), body + length, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
    return std::nullopt;
  return sealed;
}

std::optional<std::string> UnprotectSecret(const std::vector<BYTE>& sealed, SealKey kind) {
  // The size comes first, so that neither the comparison nor the copies below read past the end.
  if (sealed.size() < kHeaderSize || std::memcmp(sealed.data(), kMagic.data(), kMagic.size()) != 0)
    return std::nullopt;
  std::optional<Key> key = LoadKey(kind, false);
  if (!key) return std::nullopt;
  const BYTE* nonce = sealed.data() + kMagic.size();
  // EVP_CIPHER_CTX_ctrl takes a non-const pointer, so the tag is copied out of the const input.
  std::array<BYTE, kTagSize> tag;
  std::memcpy(tag.data(), nonce + kNonceSize, kTagSize);
  const BYTE* body = nonce + kNonceSize + kTagSize;
  const int body_size = static_cast<int>(sealed.size() - kHeaderSize);
  std::string secret(static_cast<std::size_t>(body_size), '\0');
  CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  // The magic has to go in before the body, as in sealing, or the tag will not match. The tag is
  // set before the final call, which checks it; until then the decrypted text is unverified. A
  // wrong key or a changed nonce, tag or body fails there, and the text is dropped.
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
      EVP_DecryptUpdate(context.get(), nullptr, &length, kMagic.data(), kMagic.size()) != 1 ||
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(secret.data()), &length, body,
                        body_size) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(secret.data()) + length, &length) != 1)
    return std::nullopt;
  return secret;
}

}  // namespace kelo::crypto

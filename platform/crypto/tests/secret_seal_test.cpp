// The shared seal of stored secrets: the user's key file, the round trip,
// and the sealed form as a standard AES-256-GCM reader (Python's
// cryptography package) opens it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/crypto/secret_seal.h"
#include "platform/crypto/tests/crypto_test_support.h"

namespace kelo::crypto {
namespace {

constexpr char kOpen[] = R"PY(
import sys
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
key = open(sys.argv[1], "rb").read()
sealed = open(sys.argv[2], "rb").read()
assert sealed[:4] == b"KPS1"
nonce, tag, body = sealed[4:16], sealed[16:32], sealed[32:]
sys.stdout.write(AESGCM(key).decrypt(nonce, body + tag, b"KPS1").decode())
)PY";

TEST(SecretSeal, SecretsOpenOnlyWithTheUsersKey) {
  test::TempFolder folder;
  test::ScopedEnvironment config("XDG_CONFIG_HOME", folder.File("config"));
  std::optional<std::vector<BYTE>> sealed = ProtectSecret("device password: 1234");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->size(), 4u + 12 + 16 + 21);
  EXPECT_EQ(UnprotectSecret(*sealed), "device password: 1234");
  EXPECT_NE(ProtectSecret("device password: 1234"), sealed);  // a nonce of its own

  const std::string key = folder.File("config/kelo/keys/secret.key");
  EXPECT_EQ(test::FileMode(key), 0600u);
  EXPECT_EQ(test::ReadBytes(key).size(), 32u);

  test::WriteBytes(folder.File("open.py"), test::Bytes(kOpen));
  test::WriteBytes(folder.File("sealed"), *sealed);
  test::CommandResult opened = test::RunCommand("/usr/bin/python3 " + test::Quote(folder.File("open.py")) + " " +
                                                test::Quote(key) + " " + test::Quote(folder.File("sealed")));
  EXPECT_EQ(opened.status, 0) << opened.output;
  EXPECT_EQ(opened.output, "device password: 1234");

  for (std::size_t at : {0u, 5u, 20u, 40u}) {
    std::vector<BYTE> changed = *sealed;
    changed[at] ^= 1;
    EXPECT_FALSE(UnprotectSecret(changed)) << at;
  }
  EXPECT_FALSE(UnprotectSecret(std::vector<BYTE>(sealed->begin(), sealed->begin() + 20)));

  // Another user's key, or a key that others may read, opens nothing.
  test::TempFolder other;
  {
    test::ScopedEnvironment other_config("XDG_CONFIG_HOME", other.File("config"));
    EXPECT_FALSE(UnprotectSecret(*sealed));
  }
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  EXPECT_FALSE(UnprotectSecret(*sealed));
}

TEST(SecretSeal, TheInstallationsKeyIsOneOfItsOwnAtItsSetPlace) {
  test::TempFolder folder;
  test::ScopedEnvironment config("XDG_CONFIG_HOME", folder.File("config"));
  const std::string key = folder.File("installation/keys/secret.key");
  std::optional<std::vector<BYTE>> sealed;
  {
    test::ScopedEnvironment place("KELO_INSTALLATION_KEY", key);
    EXPECT_EQ(InstallationKeyPath(), key);
    sealed = ProtectSecret("PIN 4711", SealKey::kInstallation);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(test::FileMode(key), 0600u);
    EXPECT_EQ(UnprotectSecret(*sealed, SealKey::kInstallation), "PIN 4711");
    // The user's key is another one.
    EXPECT_FALSE(UnprotectSecret(*sealed, SealKey::kUser));
    EXPECT_FALSE(UnprotectSecret(*ProtectSecret("PIN 4711", SealKey::kUser), SealKey::kInstallation));

    // The accounts of the installation may share the key through a group;
    // a key that every account may read is not used.
    ASSERT_EQ(::chmod(key.c_str(), 0640), 0);
    EXPECT_EQ(UnprotectSecret(*sealed, SealKey::kInstallation), "PIN 4711");
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    EXPECT_FALSE(UnprotectSecret(*sealed, SealKey::kInstallation));
    EXPECT_FALSE(ProtectSecret("PIN 4711", SealKey::kInstallation));
  }
  {
    test::ScopedEnvironment place("KELO_INSTALLATION_KEY", folder.File("other/secret.key"));
    EXPECT_FALSE(UnprotectSecret(*sealed, SealKey::kInstallation));
  }
  test::ScopedEnvironment relative("KELO_INSTALLATION_KEY", "keys/secret.key");
  EXPECT_FALSE(ProtectSecret("PIN 4711", SealKey::kInstallation));
}

}  // namespace
}  // namespace kelo::crypto

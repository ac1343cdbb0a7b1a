#include "programs/orlan/core/user_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/crypto/secret_seal.h"
#include "platform/registry/registry.h"

namespace kelo::orlan {
namespace {

void SetValue(HKEY key, const char* name, DWORD type, const void* data, std::size_t size) {
  ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)),
            ERROR_SUCCESS);
}

TEST(OdbcSettingsTest, TheUsersValuesAndSealedPasswordReplaceTheDefaults) {
  kelo::controller::data::testing::DataSetGuard guard;
  ::setenv("XDG_CONFIG_HOME", guard.path().c_str(), 1);
  const kelo::controller::odbc::OdbcSettings defaults = ReadOdbcSettings();
  EXPECT_EQ(defaults.server, "127.0.0.1");
  EXPECT_EQ(defaults.port, 3306);
  EXPECT_EQ(defaults.user, "");
  EXPECT_EQ(defaults.password, "");

  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Orlan\\ODBC", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  SetValue(key, "ServerIP", REG_SZ, "10.1.2.3", 9);
  SetValue(key, "Port", REG_SZ, "3307", 5);
  SetValue(key, "User", REG_SZ, "station", 8);
  const auto sealed = kelo::crypto::ProtectSecret("s;e}cret");
  ASSERT_TRUE(sealed.has_value());
  SetValue(key, "Password", REG_BINARY, sealed->data(), sealed->size());
  kelo::controller::odbc::OdbcSettings read = ReadOdbcSettings();
  EXPECT_EQ(read.server, "10.1.2.3");
  EXPECT_EQ(read.port, 3307);
  EXPECT_EQ(read.user, "station");
  EXPECT_EQ(read.password, "s;e}cret");

  // A password kept as text is no password.
  SetValue(key, "Password", REG_SZ, "plain", 6);
  EXPECT_EQ(ReadOdbcSettings().password, "");
  RegCloseKey(key);
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kelo::orlan

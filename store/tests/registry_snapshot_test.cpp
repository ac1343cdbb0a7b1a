// Registry snapshots: values by enumeration position and type, sub-keys as
// children, keys that do not exist, and a registry left as it was. The
// tests keep a registry folder of their own (a copy of the build registry's
// class registrations, so that storages can still be made).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/kelo_store_registry.h"
#include "store/list_helpers.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::sofNoCreate;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RegistrySnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("KELO_REGISTRY_DIR");
    ASSERT_NE(build, nullptr);
    saved_ = build;
    dir_ = fs::path(TempPath("registry"));
    fs::create_directories(dir_);
    fs::copy_file(fs::path(saved_) / "machine.reg", dir_ / "machine.reg");
    setenv("KELO_REGISTRY_DIR", dir_.c_str(), 1);

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Kelo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const DWORD number = 42;
    const BYTE bytes[] = {10, 255};
    const std::string longText(1500, 'x');
    Set(key, "A", REG_SZ, "alpha", 6);
    Set(key, "B", REG_EXPAND_SZ, "%PATH%", 7);
    Set(key, "C", REG_DWORD, &number, sizeof(number));
    Set(key, "D", REG_BINARY, bytes, sizeof(bytes));
    Set(key, "E", REG_BINARY, nullptr, 0);
    Set(key, "F", REG_MULTI_SZ, "a\0b\0", 5);
    Set(key, "G", REG_SZ, longText.c_str(), static_cast<DWORD>(longText.size() + 1));
    Set(key, "H", REG_DWORD, "\x07\x00", 2);
    Set(key, "I", REG_SZ, "unterminated", 12);
    Set(key, "", REG_SZ, "default", 8);
    HKEY sub = nullptr;
    ASSERT_EQ(RegCreateKeyExA(key, "Devices", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_SUCCESS);
    Set(sub, "Count", REG_DWORD, &number, sizeof(number));
    RegCloseKey(sub);
    RegCloseKey(key);
  }

  void TearDown() override {
    setenv("KELO_REGISTRY_DIR", saved_.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  static void Set(HKEY key, LPCSTR name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS) << name;
  }

  ScopedStoreManager manager_{new TestStoreManager};
  std::string saved_;
  fs::path dir_;
};

TEST_F(RegistrySnapshotTest, ValuesTakeTheirEnumerationPositionAndSubKeysBecomeChildren) {
  const std::string before = Contents(dir_ / "user.reg");
  CKeloStoreRegistryUser snapshot;
  ASSERT_TRUE(snapshot.Load(0));
  const CKeloStorage& root = snapshot.GetStorage();
  // Enumeration is by name: "" (the default), A, B, C, D, E, F, G, H, I.
  // Values that do not hold what their type says read as neutral values.
  struct Expected {
    ULONG id;
    LPCSTR name;
    VARTYPE vt;
    LPCSTR text;
  };
  const Expected values[] = {
      {5, "A", VT_BSTR, "alpha"}, {7, "C", VT_UI4, "42"}, {8, "D", VT_BSTR, "0aff"}, {11, "G", VT_BSTR, ""},
      {12, "H", VT_UI4, "0"},   {13, "I", VT_BSTR, ""},
  };
  for (const Expected& e : values) {
    CKeloProperty property = root.GetProperty(e.id, sofNoCreate);
    ASSERT_TRUE(property.IsValid()) << e.name;
    EXPECT_EQ(property.GetName(), e.name);
    EXPECT_EQ(property.GetValue().vt, e.vt) << e.name;
    EXPECT_EQ(property.Build(), e.text) << e.name;
  }
  for (ULONG skipped : {4u, 6u, 9u, 10u}) EXPECT_FALSE(root.GetProperty(skipped, sofNoCreate).IsValid()) << skipped;

  ASSERT_EQ(CountChildren(root), 1);
  CKeloStorage devices = ChildAt(root, 0);
  EXPECT_EQ(devices.GetName().GetLength(), 26);
  EXPECT_TRUE(devices.IsClass(CKeloStoreRegistry::GetSubKeyClassId()));
  EXPECT_EQ(devices.GetProperty(3, sofNoCreate).GetName(), "Devices");
  EXPECT_EQ(devices.GetProperty(3, sofNoCreate).GetDisplay(), static_cast<ULONG>(spdTitle));
  EXPECT_EQ(devices.GetProperty(4, sofNoCreate).GetValueULong(), 42u);

  EXPECT_EQ(Contents(dir_ / "user.reg"), before) << "a snapshot never writes to the registry";
}

TEST_F(RegistrySnapshotTest, SectionFlagPutsTheSnapshotIntoItsOwnSection) {
  CKeloStoreRegistryUser snapshot;
  ASSERT_TRUE(snapshot.Load(CKeloStoreRegistry::kLoadAsSection));
  CKeloStorage section = snapshot.GetStorage().GetStorage("Registry-User");
  ASSERT_TRUE(section.IsValid());
  EXPECT_TRUE(section.IsClass("{61CD9DDF-A27D-47D2-AA98-50916D2F72F7}"));
  EXPECT_EQ(section.GetProperty(5, sofNoCreate).Build(), "alpha");
}

TEST_F(RegistrySnapshotTest, ARenamedProfileKeyIsTheKeyTheSnapshotCopies) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Acme Dental\\Steri", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  Set(key, "Only", REG_SZ, "renamed", 8);
  RegCloseKey(key);

  CKeloStoreRegistryUser snapshot;
  snapshot.SetKeyPath("Software\\Acme Dental\\Steri");
  ASSERT_TRUE(snapshot.Load(0));
  EXPECT_EQ(snapshot.GetStorage().GetProperty(4, sofNoCreate).Build(), "renamed");
  EXPECT_FALSE(snapshot.GetStorage().GetProperty(5, sofNoCreate).IsValid()) << "nothing of the default key";

  snapshot.SetKeyPath("Software\\Nobody\\Nothing");
  EXPECT_FALSE(snapshot.Load(0));
  snapshot.SetKeyPath("");
  ASSERT_TRUE(snapshot.Load(0));
  EXPECT_EQ(snapshot.GetStorage().GetProperty(5, sofNoCreate).Build(), "alpha");
}

TEST_F(RegistrySnapshotTest, KeysTheRegistryDoesNotHaveLoadNothing) {
  CKeloStoreRegistryWerXpDrWatson drWatson;
  EXPECT_FALSE(drWatson.Load(0));
  EXPECT_FALSE(drWatson.HasNode());
  CKeloStoreRegistryWerVistaWer localDumps;
  EXPECT_FALSE(localDumps.Load(CKeloStoreRegistry::kLoadAsSection));
  EXPECT_FALSE(localDumps.HasNode());
}

}  // namespace
}  // namespace kelo::store::test

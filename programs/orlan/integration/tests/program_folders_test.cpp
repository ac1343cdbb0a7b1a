/*
 * Checks how the folders of the label program and the main program are found from registry values.
 * Each test runs against a registry directory of its own, chosen through an environment variable
 * that is put back afterwards. The cases of a test share that registry one after the other, so
 * they also show that a changed or removed value is seen at the next call.
 */
#include "programs/orlan/integration/program_folders.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "programs/orlan/core/data_folders.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

// The usual COM key of an in-process server, whose default value is the path of its module.
constexpr char kChartViewModule[] = "CLSID\\{706EC8E0-33D4-4E1A-811B-35726600AC18}\\InprocServer32";

// A registry of the test's own, and the value set in it (none: removed).
class ProgramFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("KELO_REGISTRY_DIR");
    // Copied into a string, because the pointer from getenv may become invalid once setenv changes
    // the variable.
    if (old) old_registry_ = old;
    std::filesystem::create_directories(folder_.path() / "registry");
    std::filesystem::create_directories(folder_.path() / "kelo");
    std::ofstream(folder_.path() / "kelo" / "chart_view.so") << "module";
    ::setenv("KELO_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
  }
  // A variable that was not set is removed again rather than left empty, and later tests do not
  // inherit a path to a deleted folder.
  void TearDown() override {
    if (old_registry_) {
      ::setenv("KELO_REGISTRY_DIR", old_registry_->c_str(), 1);
    } else {
      ::unsetenv("KELO_REGISTRY_DIR");
    }
  }

  static void Set(HKEY root, const std::string& path, const char* name, const std::optional<std::string>& value) {
    // Removes the whole key, not just the value. The result is ignored because the key may not
    // exist yet, as in the first case of the label program's test. Widening character by character
    // is right only for ASCII paths.
    if (!value) {
      const std::u16string wide(path.begin(), path.end());
      RegDeleteTreeW(root, reinterpret_cast<LPCWSTR>(wide.c_str()));
      return;
    }
    HKEY key = nullptr;
    // Opens the key if it exists, so a later case overwrites the value of the one before. A failed
    // ASSERT leaves only this function, not the calling test.
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    // The size counts the closing zero, which belongs to a REG_SZ value.
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                             static_cast<DWORD>(value->size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  sys::testing::TempFolder folder_{"orlan_folders"};
  std::optional<std::string> old_registry_;
};

TEST_F(ProgramFoldersTest, TheLabelProgramsFolderMustExist) {
  const std::string kelo = (folder_.path() / "kelo").string();
  const struct {
    std::optional<std::string> value;
    // The folder is returned as registered if it exists; a missing value, an empty one and a
    // folder that is gone all give an empty text.
    std::string folder;
  } cases[] = {{std::nullopt, ""}, {kelo, kelo}, {kelo + "/gone", ""}, {"", ""}};
  for (const auto& c : cases) {
    Set(HKEY_LOCAL_MACHINE, kInstallationKey, kProgramPathValue, c.value);
    EXPECT_EQ(LabelProgramFolder(), c.folder) << c.value.value_or("(none)");
  }
}

TEST_F(ProgramFoldersTest, TheMainProgramIsFoundByItsChartViewModule) {
  const std::string kelo = (folder_.path() / "kelo").string();
  // The result is the folder part of the module's path, so "kelo/chart_view.so" leads to "kelo". A
  // bare file name has no such part and is reported as a path that does not exist, while an empty
  // value has its own message.
  const struct {
    std::optional<std::string> module;
    std::string folder;
    std::string logged;
  } cases[] = {
      {kelo + "/chart_view.so", kelo, ""},
      {std::nullopt, "", "REGISTRY ERROR: Missing KeloLabel application path entry, can't print barcodes"},
      {"", "", "ERROR: KeloLabel Application path is empty, can't print barcodes"},
      {kelo + "/gone/chart_view.so", "", "ERROR: KeloLabel Application path does not exist, can't print barcodes"},
      {"chart_view.so", "", "ERROR: KeloLabel Application path does not exist, can't print barcodes"},
  };
  for (const auto& c : cases) {
    // The empty name addresses the key's default value.
    Set(HKEY_CLASSES_ROOT, kChartViewModule, "", c.module);
    std::vector<std::string> logged;
    EXPECT_EQ(MainProgramFolder([&logged](int, const std::string& text) { logged.push_back(text); }), c.folder);
    // A folder that was found logs nothing, and each failure logs exactly one message.
    EXPECT_EQ(logged, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
  }
}

}  // namespace
}  // namespace kelo::orlan

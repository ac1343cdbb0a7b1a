// A registry folder of the test's own, and small helpers over the calls.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace kelo::registry::testing {

// Gives each test an empty folder and points KELO_REGISTRY_DIR at it, so no hive passes from one
// test to the next. The helpers are static so that plain functions outside a test can use them
// too.
class RegistryTest : public ::testing::Test {
 public:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place with the folder's real name.
    char pattern[] = "/tmp/kelo_registry_test_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir_ = pattern;
    setenv("KELO_REGISTRY_DIR", pattern, 1);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path UserHive() const { return dir_ / "user.reg"; }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  // Returns a handle the caller must close, or null after a recorded failure.
  static HKEY Create(HKEY root, const char16_t* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr),
              static_cast<LONG>(ERROR_SUCCESS));
    return key;
  }

  // Asks for the size first and then for the data. An empty result means either a value without
  // data or a failed query.
  static std::vector<BYTE> Query(HKEY key, const char16_t* name, DWORD* type = nullptr) {
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return {};
    std::vector<BYTE> data(size);
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, data.data(), &size), static_cast<LONG>(ERROR_SUCCESS));
    data.resize(size);
    return data;
  }

  // Appends the terminator and returns the bytes: "1251" becomes 10.
  static std::vector<BYTE> Text(std::u16string text) {
    text.push_back(u'\0');
    const auto* p = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(p, p + text.size() * 2);
  }

  std::filesystem::path dir_;
};

}  // namespace kelo::registry::testing

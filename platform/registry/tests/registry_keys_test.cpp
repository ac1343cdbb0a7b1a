/*
 * Drives the registry calls on keys against hive files in a folder of the test's own. It covers
 * how names compare and sort, what a deletion allows, which file a root key lands in, and what
 * happens when a hive is unwritable, written by several processes or damaged. A test usually
 * builds its tree with Create and judges it by return codes and by listing it. The later ones also
 * work beneath the calls, with forked processes, file permissions and the hive files themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/registry/tests/registry_test_support.h"

namespace kelo::registry::testing {
namespace {

using Keys = RegistryTest;

// Lists the sub-keys by rising index until the call fails. Running out of items is the expected
// end; another error fails the test but still ends the loop.
std::vector<std::u16string> SubKeys(HKEY key) {
  std::vector<std::u16string> names;
  for (DWORD i = 0;; ++i) {
    char16_t name[256];
    // Set anew each round, because the call takes the buffer's size here and returns the name's
    // length, in characters without the terminator.
    DWORD length = 256;
    LONG rc = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS) {
      EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
      return names;
    }
    names.emplace_back(name, length);
  }
}

TEST_F(Keys, NamesIgnoreCaseKeepTheirCaseAndEnumerateSorted) {
  HKEY root = Create(HKEY_CURRENT_USER, u"Software\\Order");
  for (const char16_t* name : {u"beta", u"\u00C4rger", u"Alpha", u"gamma", u"\u00E9t\u00E9"})
    RegCloseKey(Create(root, name));
  // Sorted by upper case: A B G, then É (U+00C9) after Ä (U+00C4).
  EXPECT_EQ(SubKeys(root), (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma", u"\u00C4rger", u"\u00E9t\u00E9"}));

  // The name differs from the stored one in the case of every letter, Ä included. The disposition
  // proves that the existing key was opened and no second one made.
  DWORD disposition = 0;
  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, u"\u00E4RGER", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(again);
  HKEY opened = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\order\\\u00C9T\u00C9", 0, KEY_READ, &opened), ERROR_SUCCESS);
  RegCloseKey(opened);
  // The variable still held the closed handle from above, so the null checked next was written by
  // the failing call.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Order\\delta", 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(opened, nullptr);

  // Values: the same rules.
  BYTE one = 1;
  for (const char16_t* name : {u"zeta", u"Eta", u"theta"})
    ASSERT_EQ(RegSetValueExW(root, name, 0, REG_BINARY, &one, 1), ERROR_SUCCESS);
  // Overwrites the data of "Eta" without adding a value or changing its spelling, so the list
  // below shows "Eta" and the count stays 3.
  ASSERT_EQ(RegSetValueExW(root, u"ETA", 0, REG_BINARY, &one, 1), ERROR_SUCCESS);
  std::vector<std::u16string> values;
  for (DWORD i = 0;; ++i) {
    char16_t name[32];
    DWORD length = 32;
    if (RegEnumValueW(root, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    values.emplace_back(name, length);
  }
  EXPECT_EQ(values, (std::vector<std::u16string>{u"Eta", u"theta", u"zeta"}));

  DWORD subKeys = 0, valueCount = 0, maxName = 0;
  ASSERT_EQ(RegQueryInfoKeyW(root, nullptr, nullptr, nullptr, &subKeys, &maxName, nullptr, &valueCount, nullptr,
                             nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 5u);
  EXPECT_EQ(valueCount, 3u);
  // Counted in characters without the terminator: "Alpha", "gamma" and "Ärger" have five.
  EXPECT_EQ(maxName, 5u);

  char16_t shortName[3];
  DWORD length = 3;
  // "Alpha" needs six characters with its terminator and the buffer has three.
  EXPECT_EQ(RegEnumKeyExW(root, 0, shortName, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  RegCloseKey(root);
}

TEST_F(Keys, DeletingKeysAndTrees) {
  RegCloseKey(Create(HKEY_CURRENT_USER, u"Software\\T\\a\\b"));
  RegCloseKey(Create(HKEY_CURRENT_USER, u"Software\\T\\c"));
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\T\\A"), ERROR_ACCESS_DENIED);  // has a sub-key
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\T\\a\\B"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\T\\a\\B"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\T"), ERROR_SUCCESS);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\T", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\T"), ERROR_FILE_NOT_FOUND);

  // Without a sub-key the tree call empties the key and keeps it.
  HKEY s = Create(HKEY_CURRENT_USER, u"Software\\S\\x");
  BYTE b = 7;
  ASSERT_EQ(RegSetValueExW(s, u"v", 0, REG_BINARY, &b, 1), ERROR_SUCCESS);
  RegCloseKey(s);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\S", 0, KEY_ALL_ACCESS, &s), ERROR_SUCCESS);
  // The handle outlives the call: the listing after it still works and finds nothing. The value
  // "v" lay in the sub-key x and went with it.
  EXPECT_EQ(RegDeleteTreeW(s, nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(SubKeys(s).empty());
  RegCloseKey(s);
}

// Writes through one root and reads through the other, with other letter case. Only the machine's
// hive file may appear; the user's is not created by changes that don't concern it.
TEST_F(Keys, ClassesRootIsTheMachineClassesKey) {
  RegCloseKey(Create(HKEY_CLASSES_ROOT, u"CLSID\\{00000000-0000-0000-0000-000000000001}"));
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Classes\\clsid\\{00000000-0000-0000-0000-000000000001}", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "machine.reg"));
  EXPECT_FALSE(std::filesystem::exists(UserHive()));
}

TEST_F(Keys, UnwritableHiveIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, u"Software"));
  // The folder loses its write permission too, since a read-only file could still be replaced by
  // renaming another over it. Search permission stays, which the next line needs to reach the
  // file.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::filesystem::permissions(dir_ / "machine.reg", std::filesystem::perms::owner_read);
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_ACCESS_DENIED);
  // Reading must go on working where writing is refused.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  // Without write permission on the folder, TearDown could not remove the file in it.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
}

// Four processes add 40 values each to one key. If one wrote back a hive it had read before
// another's change, fewer than 160 values would remain.
TEST_F(Keys, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kWriters = 4, kValues = 40;
  RegCloseKey(Create(HKEY_CURRENT_USER, u"Software\\Shared"));
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      char go;
      close(start[1]);
      // A read returns 0 only once every write end is closed. Each child therefore closes its
      // inherited copy, and the parent closes its own after the last fork, which starts all of
      // them together.
      if (read(start[0], &go, 1) != 0) _exit(3);  // all start when the pipe closes
      HKEY key = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) _exit(1);
      for (int i = 0; i < kValues; ++i) {
        // Names and data are distinct across writers: w = 2 and i = 5 give "w2-" followed by
        // U+4E05, with the data 2005.
        std::u16string name = u"w" + std::u16string(1, char16_t(u'0' + w)) + u"-" + std::u16string(1, char16_t(0x4E00 + i));
        DWORD data = static_cast<DWORD>(w * 1000 + i);
        if (RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&data), 4) != ERROR_SUCCESS)
          _exit(2);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  close(start[0]);
  close(start[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD count = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(count, static_cast<DWORD>(kWriters * kValues));
  // The last value of the last writer: 3 * 1000 + 39 = 3039, or 0x0BDF, low byte first.
  std::u16string probe = u"w3-" + std::u16string(1, char16_t(0x4E00 + 39));
  EXPECT_EQ(Query(key, probe.c_str()), (std::vector<BYTE>{0xDF, 0x0B, 0, 0}));  // 3039
  RegCloseKey(key);
}

TEST_F(Keys, DamagedHiveIsKeptAsideAndReported) {
  const std::string damaged[] = {
      "garbage\n",
      "kelo-registry 1\nkey\nkey \"Software\"\n",            // cut short: no end line
      "kelo-registry 1\nkey\nvalue \"a\" sz \"\\q\"\nend\n",  // unknown escape
      "kelo-registry 1\nkey\nvalue \"a\" dword 12\nend\n",    // short number
  };
  // Each round overwrites the sound hive left by the round before, so damage must be noticed in a
  // file this process has already used.
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    std::filesystem::path hive = dir_ / "user.reg";
    WriteFile(hive, text);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("user.reg.damaged-", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    // Removed so that the next round again finds exactly one file set aside.
    std::filesystem::remove(aside[0]);
    // The hive starts afresh; a write makes a whole new file.
    RegCloseKey(Create(HKEY_CURRENT_USER, u"Software"));
    // With a start position of 0, rfind matches only at the beginning, so the result 0 means the
    // file starts with this header.
    EXPECT_EQ(ReadFile(hive).rfind("kelo-registry 1\n", 0), 0u);
  }
}

}  // namespace
}  // namespace kelo::registry::testing

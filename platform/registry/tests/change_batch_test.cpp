// A batch of changes: written once, as the same changes made one by one
// would write them, forgotten when not committed, and never in the way of
// another process's change.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/registry/change_batch.h"
#include "platform/registry/tests/registry_test_support.h"

namespace kelo::registry::testing {
namespace {

using Batch = RegistryTest;

// A registration's kind of run: keys replaced as a whole, values, a tree.
void MakeChanges() {
  HKEY classes = RegistryTest::Create(HKEY_CLASSES_ROOT, u"CLSID\\{1}\\InprocServer32");
  // Sizes count bytes and include the terminator: 11 characters and a null make 24 bytes here, and
  // "Both" makes 10 below.
  EXPECT_EQ(RegSetValueExW(classes, u"", 0, REG_SZ, RegistryTest::Text(u"/bin/one.so").data(), 24), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(classes, u"ThreadingModel", 0, REG_SZ, RegistryTest::Text(u"Both").data(), 10), ERROR_SUCCESS);
  RegCloseKey(classes);
  RegCloseKey(RegistryTest::Create(HKEY_CLASSES_ROOT, u"CLSID\\{2}\\Implemented Categories\\{C}"));
  // Succeeds only if Old.ProgId is there, so a caller creates that key before calling this
  // function.
  EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"Old.ProgId"), ERROR_SUCCESS);
}

// Tells whether a path still names the same file. A new file renamed over the old one has another
// inode even when its text is equal, which comparing contents would miss.
ino_t InodeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// Runs the same changes in two folders, first one by one and then in a batch, and compares the
// resulting machine.reg files byte for byte. Both start from the same Old.ProgId key, so the
// deletion has something to remove.
TEST_F(Batch, WritesTheHiveOnceAsChangesOneByOneWould) {
  const std::filesystem::path one_by_one = dir_ / "one-by-one";
  setenv("KELO_REGISTRY_DIR", one_by_one.c_str(), 1);
  RegCloseKey(Create(HKEY_CLASSES_ROOT, u"Old.ProgId\\CLSID"));
  MakeChanges();
  const std::string expected = ReadFile(one_by_one / "machine.reg");

  const std::filesystem::path batched = dir_ / "batched";
  // Moves the registry to a second folder in mid-test; the calls that follow must heed the new
  // value of the variable.
  setenv("KELO_REGISTRY_DIR", batched.c_str(), 1);
  RegCloseKey(Create(HKEY_CLASSES_ROOT, u"Old.ProgId\\CLSID"));
  const std::string before = ReadFile(batched / "machine.reg");
  const ino_t file_before = InodeOf(batched / "machine.reg");
  {
    ChangeBatch batch;
    MakeChanges();
    // This process reads its changes; the file is still the one before.
    HKEY key = nullptr;
    // The key exists only in the uncommitted batch, so this open succeeds from memory while the
    // two checks after it find the file untouched.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{1}\\InprocServer32", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(InodeOf(batched / "machine.reg"), file_before);
    EXPECT_EQ(ReadFile(batched / "machine.reg"), before);
    EXPECT_EQ(batch.Commit(), ERROR_SUCCESS);
  }
  EXPECT_EQ(ReadFile(batched / "machine.reg"), expected);
}

TEST_F(Batch, NotCommittedIsForgotten) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Kept");
  RegCloseKey(key);
  const std::string before = ReadFile(UserHive());
  {
    ChangeBatch batch;
    RegCloseKey(Create(HKEY_CURRENT_USER, u"Software\\Dropped"));
  }
  // The batch ended without Commit, so its key must be gone both from the file and from what this
  // process reads.
  EXPECT_EQ(ReadFile(UserHive()), before);
  HKEY dropped = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Dropped", 0, KEY_READ, &dropped), ERROR_FILE_NOT_FOUND);
  // Later changes are written at once again.
  RegCloseKey(Create(HKEY_CURRENT_USER, u"Software\\After"));
  EXPECT_NE(ReadFile(UserHive()).find("After"), std::string::npos);
}

TEST_F(Batch, AnotherProcessChangingMeanwhileLosesNothing) {
  RegCloseKey(Create(HKEY_CURRENT_USER, u"Software\\Shared"));
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  // The child is forked before the batch begins, so it holds no copy of the batch and acts as an
  // independent writer.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // changes the hive while the parent's batch holds it
    char byte;
    close(go[1]);
    // Waits until the parent has a change pending. The child has closed its own write end, so if
    // the parent gives up early the read returns 0 and the child exits instead of hanging.
    if (read(go[0], &byte, 1) != 1) _exit(3);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) _exit(1);
    DWORD data = 7;
    // Leaves by _exit, so the child never runs the rest of the test; the parent learns the outcome
    // from the exit status alone.
    _exit(RegSetValueExW(key, u"child", 0, REG_DWORD, reinterpret_cast<BYTE*>(&data), 4) == ERROR_SUCCESS ? 0 : 2);
  }
  close(go[0]);
  {
    ChangeBatch batch;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD data = 5;
    EXPECT_EQ(RegSetValueExW(key, u"parent", 0, REG_DWORD, reinterpret_cast<BYTE*>(&data), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    // Releases the child just before the commit. Its write may land before or after the batch's,
    // and both values must survive in either order.
    ASSERT_EQ(write(go[1], "g", 1), 1);
    EXPECT_EQ(batch.Commit(), ERROR_SUCCESS);
  }
  close(go[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, u"parent"), (std::vector<BYTE>{5, 0, 0, 0}));
  EXPECT_EQ(Query(key, u"child"), (std::vector<BYTE>{7, 0, 0, 0}));
  RegCloseKey(key);
}

}  // namespace
}  // namespace kelo::registry::testing

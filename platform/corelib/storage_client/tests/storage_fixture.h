// What the storage wrapper tests share: roots on disk and in memory from
// the storage plug-in of the build registry, and temporary file paths.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/atl/ccombstr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::corelib::test {

enum class Root { kDisk, kMemory };

inline std::string RootName(const ::testing::TestParamInfo<Root>& info) {
  return info.param == Root::kDisk ? "Disk" : "Memory";
}

// A fresh path in a folder of this test program's own.
inline std::string TempFile(const std::string& name) {
  static std::atomic<int> counter{0};
  static const kelo::sys::testing::TempFolder folder("corelib_wrappers");
  return (folder / (std::to_string(++counter) + "_" + name)).string();
}

inline CKeloStorage NewRoot(Root kind, std::string* path = nullptr) {
  if (kind == Root::kMemory) return CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
  std::string file = TempFile("root.vsf");
  if (path != nullptr) *path = file;
  return CKeloStorage::CreateFile(file.c_str(), kelo::storage::smfSingleWriter);
}

// Storages of every kind under test.
class StorageTest : public ::testing::TestWithParam<Root> {
 protected:
  void SetUp() override {
    root_ = NewRoot(GetParam(), &path_);
    ASSERT_TRUE(root_.IsValid());
  }

  bool OnDisk() const { return GetParam() == Root::kDisk; }

  // Commits, lets go of every wrapper the test holds (passed in) and opens
  // the file again; in memory the same root stays.
  void Reopen(std::vector<CKeloStorage*> held = {}) {
    ASSERT_TRUE(root_.Commit());
    if (!OnDisk()) return;
    for (CKeloStorage* storage : held) *storage = CKeloStorage();
    root_ = CKeloStorage();
    root_ = CKeloStorage::OpenFile(path_.c_str(), kelo::storage::smfSingleWriter);
    ASSERT_TRUE(root_.IsValid());
  }

  CKeloStorage root_;
  std::string path_;
};

// The names a storage enumerator reports, in its order.
inline std::vector<std::u16string> ChildNames(kelo::storage::IKeloStorageEnumerator* enumerator) {
  std::vector<std::u16string> names;
  if (enumerator == nullptr) return names;
  CComBSTR name;
  for (HRESULT hr = enumerator->GetFirst(&name); hr == S_OK; hr = enumerator->GetNext(&name))
    names.emplace_back(name.View());
  return names;
}

inline std::vector<ULONG> PropertyIds(kelo::storage::IKeloPropertyEnumerator* enumerator) {
  std::vector<ULONG> ids;
  if (enumerator == nullptr) return ids;
  ULONG id = 0;
  for (HRESULT hr = enumerator->GetFirst(&id); hr == S_OK; hr = enumerator->GetNext(&id)) ids.push_back(id);
  return ids;
}

}  // namespace kelo::corelib::test

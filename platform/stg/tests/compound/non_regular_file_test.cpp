// A pipe, a link to a pipe, a folder or a device under the name of a
// compound file: every entry point that opens a file by name answers at
// once that it may not be opened, in every access mode, and leaves the name
// as it was; none waits for a writer that never comes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/stg/native_path.h"
#include "platform/stg/tests/compound/test_files.h"
#include "platform/sys/testing/pipe_trap.h"

namespace kelo::stg::testing {
namespace {

using kelo::sys::testing::PipeTrap;

struct EntryPoint {
  const char* name;
  std::function<HRESULT(const std::u16string& path)> open;
};

HRESULT Opened(HRESULT hr, IUnknown* object) {
  if (object) object->Release();
  return hr;
}

const EntryPoint kEntryPoints[] = {
    {"StgIsStorageFile", [](const std::u16string& path) { return StgIsStorageFile(path.c_str()); }},
    {"StgOpenStorage read",
     [](const std::u16string& path) {
       IStorage* root = nullptr;
       return Opened(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root),
                     root);
     }},
    {"StgOpenStorage transacted read-write",
     [](const std::u16string& path) {
       IStorage* root = nullptr;
       return Opened(StgOpenStorage(path.c_str(), nullptr, STGM_TRANSACTED | kRW, nullptr, 0, &root), root);
     }},
    {"StgOpenStorageEx shared read",
     [](const std::u16string& path) {
       IStorage* root = nullptr;
       return Opened(StgOpenStorageEx(path.c_str(), STGM_READ | STGM_SHARE_DENY_NONE, STGFMT_DOCFILE, 0, nullptr,
                                      nullptr, IID_IStorage, reinterpret_cast<void**>(&root)),
                     root);
     }},
    {"StgCreateDocfile replacing",
     [](const std::u16string& path) {
       IStorage* root = nullptr;
       return Opened(StgCreateDocfile(path.c_str(), kRW | STGM_CREATE, 0, &root), root);
     }},
    {"StgCreateStorageEx replacing",
     [](const std::u16string& path) {
       IStorage* root = nullptr;
       return Opened(StgCreateStorageEx(path.c_str(), STGM_TRANSACTED | kRW | STGM_CREATE, STGFMT_DOCFILE, 0,
                                        nullptr, nullptr, IID_IStorage, reinterpret_cast<void**>(&root)),
                     root);
     }},
};

TEST(SpecialFiles, PipesFoldersAndDevicesAreRefusedAtOnceByEveryEntryPoint) {
  ScratchDir dir;
  const PipeTrap trap(dir.Path("pipe.vsf"), dir.Path("link.vsf"));
  std::filesystem::create_directory(dir.Path("folder.vsf"));
  std::vector<std::filesystem::path> names = trap.names();
  names.push_back(dir.Path("folder.vsf"));
  names.push_back("/dev/null");
  for (const EntryPoint& entry : kEntryPoints) {
    for (const std::filesystem::path& name : names) {
      SCOPED_TRACE(std::string(entry.name) + " of " + name.string());
      HRESULT hr = S_OK;
      EXPECT_TRUE(trap.AnswersPromptly([&] { hr = entry.open(PathFromNative(name.string())); }));
      EXPECT_EQ(hr, STG_E_ACCESSDENIED);
    }
  }
  struct stat info {};
  ASSERT_EQ(::lstat(trap.pipe().c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  ASSERT_EQ(::lstat(trap.link().c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

}  // namespace
}  // namespace kelo::stg::testing

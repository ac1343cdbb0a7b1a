// A record file made for one test: written, then opened again for reading
// only (or, for a test that releases it, for writing), and removed with
// its folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_file.h"

namespace kelo::layout::test {

// A record file made for one test and removed with its folder.
class CRecordFile {
 public:
  explicit CRecordFile(const std::string& name = "record.vrf", bool writable = false)
      : path_((folder_ / name).string()), writable_(writable) {}

  // Makes the file with the class of its root, lets the builder fill it,
  // writes it to the disk and opens it again, for reading only unless
  // made writable: printing must never need to write. Answers the root of
  // the opened file.
  kelo::corelib::CKeloStorage Build(LPCSTR class_id, const std::function<void(const kelo::corelib::CKeloStorage& root)>& fill) {
    {
      kelo::store::CKeloStoreFile writer;
      EXPECT_TRUE(writer.Open(path_.c_str(), kelo::storage::smfSingleWriter, true)) << path_;
      EXPECT_TRUE(writer.GetStorage().SetClass(class_id));
      if (fill) fill(writer.GetStorage());
      EXPECT_TRUE(writer.GetStorage().Commit());
    }
    reader_ = kelo::corelib::MakeManaged<kelo::store::CKeloStoreFile>();
    EXPECT_TRUE(reader_->Open(path_.c_str(), writable_ ? kelo::storage::smfSingleWriter : kelo::storage::smfSingleReader, false)) << path_;
    return reader_->GetStorage();
  }
  const std::string& Path() const { return path_; }

 private:
  sys::testing::TempFolder folder_{"kelo_stages"};
  std::string path_;
  bool writable_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFile> reader_;
};

}  // namespace kelo::layout::test

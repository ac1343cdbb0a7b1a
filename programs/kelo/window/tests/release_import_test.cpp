// Which queued import files are taken: only regular files of their own
// below the import folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/testing/temp_folder.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/workers/thread_import.h"
#include "programs/kelo/window/release_import.h"
#include "storage/filesystem/filesystem_interfaces.h"

using kelo::filesystem::fsxfNoRoot;

namespace kelo::frame {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;

TEST(ReleaseImport, OnlyRegularFilesBelowTheImportFolderAreTaken) {
  kelo::sys::testing::TempFolder root("kelo_release_import");
  const fs::path import = root.path() / "import";
  fs::create_directories(import / "sub");
  fs::create_directories(root.path() / "elsewhere");
  std::ofstream(import / "release.xml") << "x";
  std::ofstream(import / "sub" / "deep.xml") << "x";
  std::ofstream(root.path() / "elsewhere" / "secret.xml") << "x";
  fs::create_symlink(root.path() / "elsewhere" / "secret.xml", import / "link.xml");
  fs::create_directory_symlink(root.path() / "elsewhere", import / "linked");
  fs::create_directories(import / "folder.xml");

  struct Case {
    fs::path path;
    bool taken;
  };
  const Case cases[] = {
      {import / "release.xml", true},
      {import / "sub" / "deep.xml", true},
      {import / ".." / "elsewhere" / "secret.xml", false},
      {import / "sub" / ".." / "release.xml", false},
      {root.path() / "elsewhere" / "secret.xml", false},
      {import / "link.xml", false},
      {import / "linked" / "secret.xml", false},
      {import / "folder.xml", false},
      {import / "missing.xml", false},
      {import, false},
      {"import/release.xml", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRegularFileInside(c.path.string(), import.string()), c.taken) << c.path;
  EXPECT_FALSE(IsRegularFileInside((import / "release.xml").string(), ""));
}

// An engine host over a fresh profile with its import folder, and exported
// releases written there as the exporting station writes them: XML storage
// documents named after their record.
class ReleaseImportFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.SetRegistryKeys();
    ASSERT_TRUE(app_.CreateEngineHost());
    ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
    app_.SetCommandBus(&bus_);
    using kelo::app::CFileSystemHandler;
    import_ = kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindImport));
    records_ = kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords));
    fs::create_directories(import_);
    thread_ = app_.GetImportThread(true);
  }
  void TearDown() override {
    app_.GetEngines()->ShutDown();
    app_.ReleaseEngineHost();
  }
  void Write(const char* file, const char* record, const char* class_id) {
    CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
    CKeloStorage release = root.CreateStorage(record);
    ASSERT_TRUE(release.SetClass(class_id));
    std::ofstream(import_ / file, std::ios::binary) << kelo::app::CKeloXml::StorageToText(app_.GetEngineFileSystem().Get(), release, fsxfNoRoot);
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::CKeloApp app_;
  fs::path import_;
  fs::path records_;
  kelo::app::CThreadImport* thread_ = nullptr;
};

// An exported release goes to the document of the record it names; a file
// that is no release, or names no plain record file, is deleted; a release
// whose record cannot be opened stays for a later round.
TEST_F(ReleaseImportFolder, AReleaseGoesToItsRecordAndOtherFilesAreDeleted) {
  ASSERT_NO_FATAL_FAILURE(Write("a-other.xml", "cycle-16.vsf", "{12345678-1234-1234-1234-123456789ABC}"));
  ASSERT_NO_FATAL_FAILURE(Write("b-release.xml", "cycle-17.vsf", kClassExportedRelease));
  ASSERT_NO_FATAL_FAILURE(Write("c-outside.xml", "..", kClassExportedRelease));
  thread_->ScanFolder();

  std::vector<std::string> asked;
  bool record_there = false;
  const ReleaseTaker take = [&](const CString& record_path, const CKeloStorage& release) {
    asked.emplace_back(record_path.GetString());
    EXPECT_TRUE(release.IsClass(kClassExportedRelease));
    return record_there ? ReleaseTaken::kTaken : ReleaseTaken::kNoDocument;
  };
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(import_ / "a-other.xml"));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kKeptForLater);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(fs::path(asked[0]), records_ / "cycle-17.vsf");
  EXPECT_TRUE(fs::exists(import_ / "b-release.xml"));
  // A release that names no file of the records folder can never be taken.
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(import_ / "c-outside.xml"));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kNothingQueued);

  thread_->ScanFolder();
  record_there = true;
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(import_ / "b-release.xml"));
  EXPECT_EQ(asked.size(), 2u);
}

// A release nobody signed is kept but not offered again by later rounds,
// until it is offered to a user with the right; one that left the folder is
// forgotten, so that a new file of its name is taken as new.
TEST_F(ReleaseImportFolder, AReleaseNobodySignedIsKeptAndSetAsideUntilOffered) {
  ASSERT_NO_FATAL_FAILURE(Write("release.xml", "cycle-17.vsf", kClassExportedRelease));
  thread_->ScanFolder();
  ReleaseTaken answer = ReleaseTaken::kNotSigned;
  int asked = 0;
  const ReleaseTaker take = [&](const CString&, const CKeloStorage&) {
    ++asked;
    return answer;
  };
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kSetAside);
  EXPECT_TRUE(fs::exists(import_ / "release.xml"));
  thread_->ScanFolder();
  thread_->ScanFolder();
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kNothingQueued);
  EXPECT_EQ(bus_.Posted().size(), 1u);

  thread_->OfferSetAside();
  EXPECT_EQ(bus_.Posted().size(), 2u);
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kSetAside);
  EXPECT_EQ(asked, 2);

  fs::remove(import_ / "release.xml");
  thread_->ScanFolder();
  ASSERT_NO_FATAL_FAILURE(Write("release.xml", "cycle-17.vsf", kClassExportedRelease));
  thread_->ScanFolder();
  EXPECT_EQ(bus_.Posted().size(), 3u);
  answer = ReleaseTaken::kTaken;
  EXPECT_EQ(ImportQueuedRelease(thread_, app_.Engines(), take), ImportOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(import_ / "release.xml"));
}

}  // namespace
}  // namespace kelo::frame

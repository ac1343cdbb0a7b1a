// Which queued import files are taken: only regular files of their own
// below the import folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/testing/temp_folder.h"
#include "corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/workers/thread_import.h"
#include "frame/main/release_import.h"
#include "storage/filesystem/filesystem_interfaces.h"

namespace kelo::frame {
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
  // Both links have names below the import folder but lead out of it. For "link.xml" the last name
  // is itself the link; for "linked/secret.xml" the last name is a regular file and only a look at
  // the folders on the way finds the link.
  fs::create_symlink(root.path() / "elsewhere" / "secret.xml", import / "link.xml");
  fs::create_directory_symlink(root.path() / "elsewhere", import / "linked");
  // A folder with a file's name: the ending .xml must not be enough to be taken.
  fs::create_directories(import / "folder.xml");

  struct Case {
    fs::path path;
    bool taken;
  };
  // The row "sub/../release.xml" leads back to the very file the first row accepts, so it is
  // refused for its ".." alone and not for where it ends. The last row names the same file by a
  // relative path, which does not lie below the absolute folder as written.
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
  // The path is added to the message because all rows share this one expectation; without it a
  // failure would not tell which row broke.
  for (const Case& c : cases) EXPECT_EQ(IsRegularFileInside(c.path.string(), import.string()), c.taken) << c.path;
  EXPECT_FALSE(IsRegularFileInside((import / "release.xml").string(), ""));
}

// An exported release goes to the document of the record it names; a file
// that is no release, or names no plain record file, is deleted; a release
// whose record cannot be opened stays for a later round.
TEST(ReleaseImport, AReleaseGoesToItsRecordAndOtherFilesAreDeleted) {
  // Declared before the application so that it is destroyed after it, as locals go in reverse
  // order.
  kelo::app::testing::TemporaryProfile profile;
  kelo::app::CKeloApp app;
  app.SetRegistryKeys();
  ASSERT_TRUE(app.CreateEngineHost());
  ASSERT_EQ(app.GetEngines()->BootUp(), S_OK);
  using kelo::app::CFileSystemHandler;
  const fs::path import(kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindImport)));
  const fs::path records(kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords)));
  fs::create_directories(import);
  // As the exporting station writes them: XML storage documents named
  // after their record.
  auto write = [&](const char* file, const char* record, const char* class_id) {
    CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
    // The record's name travels as the name of the storage; the import later looks for a file of
    // that name in the records folder.
    CKeloStorage release = root.CreateStorage(record);
    ASSERT_TRUE(release.SetClass(class_id));
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the folder is scanned.
    std::ofstream(import / file, std::ios::binary) << kelo::app::CKeloXml::StorageToText(release, fsxfNoRoot);
  };
  // An ASSERT inside the lambda only leaves the lambda, so each call is wrapped to end the test as
  // well. The prefixes a, b and c match the order in which the calls below expect the files.
  ASSERT_NO_FATAL_FAILURE(write("a-other.xml", "cycle-16.vsf", "{12345678-1234-1234-1234-123456789ABC}"));
  ASSERT_NO_FATAL_FAILURE(write("b-release.xml", "cycle-17.vsf", kClassExportedRelease));
  ASSERT_NO_FATAL_FAILURE(write("c-outside.xml", "..", kClassExportedRelease));
  kelo::app::CThreadImport* thread = app.GetImportThread(true);
  // One scan queues all three files; each ImportQueuedRelease call below then deals with one of
  // them.
  thread->ScanFolder();

  std::vector<std::string> asked;
  bool record_there = false;
  // The taker captures by reference, so setting `record_there` later changes its answer without a
  // new taker.
  const ReleaseTaker take = [&](const CString& record_path, const CKeloStorage& release) {
    asked.emplace_back(record_path.GetString());
    EXPECT_TRUE(release.IsClass(kClassExportedRelease));
    return record_there;
  };
  // The foreign class id is enough for deletion; the taker is not asked.
  EXPECT_EQ(ImportQueuedRelease(take), ImportOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(import / "a-other.xml"));
  EXPECT_TRUE(asked.empty());
  // The taker's false keeps the file on disk but not in the queue: the next call already gets
  // c-outside.xml, and the one after it finds nothing.
  EXPECT_EQ(ImportQueuedRelease(take), ImportOutcome::kKeptForLater);
  ASSERT_EQ(asked.size(), 1u);
  // Compared as paths, not as text, so a doubled separator in the joined name would not matter.
  EXPECT_EQ(fs::path(asked[0]), records / "cycle-17.vsf");
  EXPECT_TRUE(fs::exists(import / "b-release.xml"));
  // A release that names no file of the records folder can never be taken.
  EXPECT_EQ(ImportQueuedRelease(take), ImportOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(import / "c-outside.xml"));
  // Still one: the name ".." was turned down before the taker could see it.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(ImportQueuedRelease(take), ImportOutcome::kNothingQueued);

  // A kept file returns to the queue only through a new scan.
  thread->ScanFolder();
  record_there = true;
  // A release that was taken reports kDeleted just like a useless file; the second entry in
  // `asked` is what shows that it reached the taker.
  EXPECT_EQ(ImportQueuedRelease(take), ImportOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(import / "b-release.xml"));
  EXPECT_EQ(asked.size(), 2u);
  app.GetEngines()->ShutDown();
  app.ReleaseEngineHost();
}

}  // namespace
}  // namespace kelo::frame

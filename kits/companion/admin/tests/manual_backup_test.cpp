/*
 * Makes manual backups of a data set in a guarded folder and checks the notice, the archive's name
 * and its contents. The second test walks through the folder checks that come before the work,
 * once through MakeManualBackup and once through RefusedBackupFolder, which answers for the backup
 * folder alone. A fixed time stamp makes the archive name predictable.
 */
#include "kits/companion/admin/manual_backup.h"

#include <gtest/gtest.h>

#include "kits/companion/admin/testing/test_stamp.h"

#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/data/updater.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::controller_admin {
namespace {

namespace fs = std::filesystem;
using kelo::controller::data::testing::DataSetGuard;
using kelo::controller::data::testing::kTestSecrets;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

// Names come in the iterator's order, unsorted.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(ManualBackupTest, ArchiveOfTheSetLandsInTheBackupFolderOnly) {
  DataSetGuard guard;
  ASSERT_EQ(kelo::controller::data::UpdateDatabaseSet("UpdFreshOrLegacy", guard.data(), kTestSecrets, {}), 0);
  const fs::path backups = guard.path() / "backups";
  fs::create_directories(backups);
  const std::vector<std::string> data_before = NamesIn(guard.data());
  // Both runs use the same stamp and so the same archive name. The second must succeed although
  // the file is already there, and the folder must still hold one file afterwards, with no
  // temporary left beside it.
  for (int run = 0; run < 2; ++run) {
    const BackupNotice notice = MakeManualBackup(guard.path(), backups.string(), testing::TestStamp(), {});
    ASSERT_FALSE(notice.failed) << notice.text;
    EXPECT_EQ(notice.text, "Backup succesfully finished");
    // TestStamp gives month 11 counted from 0, hour 22 and minute and second 0, hence
    // 2026-12-30_220000 in the name.
    EXPECT_EQ(notice.archive, backups / "KeloBak-2026-12-30_220000.dbk");
  }
  EXPECT_EQ(NamesIn(backups), (std::vector<std::string>{"KeloBak-2026-12-30_220000.dbk"}));
  EXPECT_EQ(NamesIn(guard.data()), data_before);
  const auto listed = RunCommand("python3 -c \"import sys, zipfile; print(' '.join(zipfile.ZipFile(sys.argv[1]).namelist()))\" " +
                                 Quoted(backups / "KeloBak-2026-12-30_220000.dbk"));
  EXPECT_EQ(listed.output, "MastData.db PatData.db ProcData.db Sysdata.db OrlanSys.db\n");
}

TEST(ManualBackupTest, FoldersAreCheckedBeforeAnyWork) {
  DataSetGuard guard;
  const std::string missing = (guard.path() / "absent").string();
  struct Case {
    fs::path data_path;
    std::string backup_folder;
    const char* text;
  };
  // An empty data path gets the text about the backup dir, the same as an empty backup folder. A
  // path that is given but does not exist gets a text of its own for either side.
  const Case cases[] = {
      {{}, guard.path().string(), "Backup dir not found!"},
      {guard.path(), "", "Backup dir not found!"},
      {guard.path(), missing, "Backup folder does not exist!"},
      {guard.path() / "absent", guard.path().string(), "Data dir does not exist!"},
  };
  for (const Case& c : cases) {
    const BackupNotice notice = MakeManualBackup(c.data_path, c.backup_folder, testing::TestStamp(), {});
    EXPECT_TRUE(notice.failed) << c.text;
    EXPECT_EQ(notice.text, c.text);
  }
  // A data folder whose set is not made yet backs up as the controller's
  // first start does: each file that is not there an empty entry.
  const BackupNotice empty = MakeManualBackup(guard.path(), guard.path().string(), testing::TestStamp(), {});
  EXPECT_FALSE(empty.failed) << empty.text;
  EXPECT_EQ(empty.archive, guard.path() / "KeloBak-2026-12-30_220000.dbk");
  EXPECT_EQ(RefusedBackupFolder("")->text, "Please choose a backup folder!");
  EXPECT_EQ(RefusedBackupFolder(missing)->text, "Backup folder does not exist!");
  // A result that tests false means the folder was accepted; a refusal carries the text to show.
  EXPECT_FALSE(RefusedBackupFolder(guard.path().string()));
}

}  // namespace
}  // namespace kelo::controller_admin

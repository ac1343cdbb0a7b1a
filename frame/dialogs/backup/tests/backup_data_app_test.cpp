// The application's answers to a backup job, over the build's engines on a
// profile of the test's own: a folder backup of the profile's records and
// data files run to its end, and a run that removes what it backed up,
// refused without the right and audited once with it. The test thread
// serves the worker's calls, as the GUI thread does in the program.
#include "frame/dialogs/backup/backup_data_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/app/audit.h"
#include "frame/backup/jobs/folder_backup_job.h"
#include "frame/backup/jobs/restore_job.h"
#include "frame/dialogs/backup/restore_data_app.h"
#include "platform/atl/ccomvariant.h"
#include "frame/dialogs/backup/testing/backup_profile.h"
#include "platform/sys/served_calls.h"
#include "platform/sys/testing/run_command.h"
#include "frame/app/testing/western_page.h"

namespace kelo::dialogs {
namespace {

namespace fs = std::filesystem;
using kelo::backup::CRazuExecute;
using kelo::backup::CRazuExecuteFolder;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

using kelo::dialogs::testing::kDay;

class BackupDataApp : public kelo::dialogs::testing::BackupProfile {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BackupProfile::SetUp());
    kelo::sys::ServedCalls::Instance().Attach({});
  }
  void TearDown() override {
    kelo::sys::ServedCalls::Instance().Detach();
    BackupProfile::TearDown();
  }

  // A job over the adapter for the last ten days, waiting for its trigger.
  std::unique_ptr<CRazuExecuteFolder> MakeJob(CBackupDataApp& data, int options) {
    auto job = std::make_unique<CRazuExecuteFolder>(data);
    job->SetTimeRange(now_ - 10 * kDay, now_ + kDay);
    job->SetSourceFolder(Records().c_str());
    job->SetTargetFolder(target_.string());
    job->SetOptions(options);
    EXPECT_TRUE(job->Start(0));
    EXPECT_TRUE(job->WaitUntilIdle(30000));
    return job;
  }
  // Serves the worker's calls until the run is over.
  static HRESULT Run(CRazuExecute& job) {
    if (!job.Trigger()) return E_ABORT;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!job.WaitUntilIdle(10) && std::chrono::steady_clock::now() < end) kelo::sys::ServedCalls::Instance().Serve();
    return job.GetResult();
  }

  void BackUpAndRestoreIntoTheChangedProfile();

  fs::path target_ = profile_.root() / "target";
};

class BackupDataAppWithoutRight : public BackupDataApp {
 protected:
  BackupDataAppWithoutRight() { without_right_ = true; }
};

std::string ArchiveName(const std::string& base, std::time_t from) {
  std::tm local{};
  localtime_r(&from, &local);
  char day[16] = {};
  std::strftime(day, sizeof(day), "%y%m%d", &local);
  return base + "." + day;
}

TEST_F(BackupDataApp, AFolderBackupCarriesTheProfilesDataFilesAndTheRecordsOfTheRange) {
  AddRecord("{D1}/a.vsf", now_ - 2 * kDay);
  AddRecord("{D1}/a.pdf", now_ - 2 * kDay);
  AddRecord("{D2}/old.vsf", now_ - 40 * kDay);
  // An entry of the range, which the backup's excerpt carries.
  ASSERT_TRUE(kelo::app::AddAuditEntry(app_.Engines(), app_, BackupRightObject(), kRightChangeAuditTrail, CComVariant(),
                                       CComVariant()));
  CBackupDataApp data(app_.Engines(), app_, &bus_);
  const std::vector<fs::path> files = data.DataFiles();
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front().filename(), data.BaseName() + ".vdb");
  auto job = MakeJob(data, 0);
  ASSERT_EQ(Run(*job), kelo::backup::kDone);

  const fs::path archive = target_ / ArchiveName(data.BaseName(), now_ - 10 * kDay);
  for (const fs::path& file : files) {
    const auto same = RunCommand("cmp " + Quoted(file) + " " + Quoted(archive / file.filename()));
    EXPECT_EQ(same.status, 0) << same.output;
  }
  // The excerpt of the live audit trail goes with them.
  EXPECT_TRUE(fs::is_regular_file(archive / (data.BaseName() + ".vpl")));
  EXPECT_TRUE(fs::is_regular_file(archive / "Records" / "{D1}" / "a.vsf"));
  EXPECT_TRUE(fs::is_regular_file(archive / "Records" / "{D1}" / "a.pdf"));
  EXPECT_FALSE(fs::exists(archive / "Records" / "{D2}" / "old.vsf"));
  // The windows were closed by the window layer's command, on this thread.
  EXPECT_EQ(bus_.sent, std::vector<UINT>{kCmdCloseDocumentWindows});
  // A backup that removed nothing writes no entry.
  EXPECT_EQ(Containing(AuditTexts(), "records removed"), 0);
}

TEST_F(BackupDataApp, RemovingWhatWasBackedUpWritesOneEntryNamingRangeTargetAndCount) {
  AddRecord("{D1}/a.vsf", now_ - 2 * kDay);
  AddRecord("{D1}/b.vsf", now_ - 3 * kDay);
  AddRecord("{D1}/old.vsf", now_ - 40 * kDay);
  CBackupDataApp data(app_.Engines(), app_, &bus_);
  ASSERT_TRUE(data.HoldsRight(false));
  auto job = MakeJob(data, CRazuExecute::kOptionCleanup);
  ASSERT_EQ(Run(*job), kelo::backup::kDone);
  EXPECT_FALSE(fs::exists(Records() / "{D1}" / "a.vsf"));
  EXPECT_TRUE(fs::exists(Records() / "{D1}" / "old.vsf"));
  const std::vector<std::string> texts = AuditTexts();
  EXPECT_EQ(Containing(texts, "records removed"), 1) << ::testing::PrintToString(texts);
  EXPECT_EQ(Containing(texts, RemovalAuditText(now_ - 10 * kDay, now_ + kDay, target_.string(), 2)), 1)
      << ::testing::PrintToString(texts);
}

// A backup made by the program, with its audit trail, restored into the
// changed profile: the backed-up database and user file, the missing
// record back, both audit trails merged with the restore's entry, and the
// device counter kept where it went meanwhile.
void BackupDataApp::BackUpAndRestoreIntoTheChangedProfile() {
  CBackupDataApp data(app_.Engines(), app_, &bus_);
  CRestoreDataApp restore_data(app_.Engines(), app_, app_, &bus_);
  ASSERT_TRUE(restore_data.SetLiveDeviceCounter(7));
  ASSERT_TRUE(AddBackupAuditEntry(app_.Engines(), app_, "before the backup"));
  AddRecord("{D1}/a.vsf", now_ - 2 * kDay);
  auto job = MakeJob(data, 0);
  ASSERT_EQ(Run(*job), kelo::backup::kDone);
  const fs::path archive = target_ / ArchiveName(data.BaseName(), now_ - 10 * kDay);
  EXPECT_TRUE(fs::is_regular_file(archive / (data.BaseName() + ".vpl")));

  ASSERT_TRUE(AddBackupAuditEntry(app_.Engines(), app_, "after the backup"));
  ASSERT_TRUE(restore_data.SetLiveDeviceCounter(9));
  fs::remove(Records() / "{D1}" / "a.vsf");
  kelo::backup::CRazuExecuteRestore restore(restore_data);
  restore.SetSourceFolder(archive.c_str());
  ASSERT_TRUE(restore.Start(0));
  ASSERT_TRUE(restore.WaitUntilIdle(30000));
  ASSERT_EQ(Run(restore), kelo::backup::kDone);

  for (const fs::path& live : {restore_data.DatabaseFile(), restore_data.UserFile()}) {
    const auto same = RunCommand("cmp " + Quoted(live) + " " + Quoted(archive / live.filename()));
    EXPECT_EQ(same.status, 0) << same.output;
  }
  EXPECT_TRUE(fs::is_regular_file(Records() / "{D1}" / "a.vsf"));
  EXPECT_EQ(restore_data.LiveDeviceCounter(), 9);
  const std::vector<std::string> texts = AuditTexts();
  EXPECT_EQ(Containing(texts, "before the backup"), 1) << ::testing::PrintToString(texts);
  EXPECT_EQ(Containing(texts, "after the backup"), 1);
  // The audit trail's texts read in the ANSI code page.
  EXPECT_EQ(Containing(texts, kelo::text::Utf8ToAnsi(RestoreAuditText(archive.string(), true))), 1)
      << ::testing::PrintToString(texts);
}

TEST_F(BackupDataApp, ARestoreBringsTheBackupBackIntoTheChangedProfile) { BackUpAndRestoreIntoTheChangedProfile(); }

// While a record window records, a restore is refused before anything is
// closed or copied; once the recording is over, the same restore runs.
TEST_F(BackupDataApp, ARestoreWaitsUntilNoDeviceRecords) {
  CBackupDataApp data(app_.Engines(), app_, &bus_);
  AddRecord("{D1}/a.vsf", now_ - 2 * kDay);
  auto job = MakeJob(data, 0);
  ASSERT_EQ(Run(*job), kelo::backup::kDone);
  const fs::path archive = target_ / ArchiveName(data.BaseName(), now_ - 10 * kDay);
  fs::remove(Records() / "{D1}" / "a.vsf");
  bus_.sent.clear();

  bool recording = true;
  CRestoreDataApp restore_data(app_.Engines(), app_, app_, &bus_, [&recording] { return recording; });
  kelo::backup::CRazuExecuteRestore restore(restore_data);
  restore.SetSourceFolder(archive.c_str());
  ASSERT_TRUE(restore.Start(0));
  ASSERT_TRUE(restore.WaitUntilIdle(30000));
  EXPECT_EQ(Run(restore), E_FAIL);
  std::vector<std::string> messages;
  for (CString message = restore.PopMessage(); !message.IsEmpty(); message = restore.PopMessage())
    messages.push_back(message.GetString());
  EXPECT_EQ(messages, (std::vector<std::string>{"Cannot restore:", "Recording is running..."}));
  EXPECT_TRUE(bus_.sent.empty()) << "no window was to be closed";
  EXPECT_FALSE(fs::exists(Records() / "{D1}" / "a.vsf"));
  EXPECT_EQ(Containing(AuditTexts(), RestoreAuditText(archive.string(), true)), 0);

  recording = false;
  EXPECT_EQ(Run(restore), kelo::backup::kDone);
  EXPECT_TRUE(fs::is_regular_file(Records() / "{D1}" / "a.vsf"));
}

// A profile below a name of the western page, as a Latin-1 locale or the
// registry's AnsiCodePage sets it: the handler names its files in that
// page, the file system in UTF-8.
class BackupDataAppUnderTheWesternPage : public BackupDataApp {
 protected:
  BackupDataAppUnderTheWesternPage() {
    profile_.Set("XDG_DATA_HOME", (below_ / "data").string());
    target_ = below_ / "target";
  }

  kelo::app::testing::WesternPage western_;
  const fs::path below_ = profile_.root() / kelo::app::testing::kNameThePageHolds;
};

TEST_F(BackupDataAppUnderTheWesternPage, AProfileBelowANameOfThePageComesBackWhole) {
  ASSERT_EQ(CRestoreDataApp(app_.Engines(), app_, app_, &bus_).DatabaseFile(),
            below_ / "data" / "Quorvane" / "Kelo" / "Kelo.vdb");
  BackUpAndRestoreIntoTheChangedProfile();
  // Nothing was made under the page's reading of the UTF-8 name ("Ã†rÃ¸").
  for (const auto& entry : fs::recursive_directory_iterator(profile_.root()))
    EXPECT_EQ(entry.path().filename().string().find("\xC3\x83"), std::string::npos) << entry.path();
}

TEST_F(BackupDataAppWithoutRight, RemovingIsRefusedBeforeTheRunAndNothingChanges) {
  AddRecord("{D1}/a.vsf", now_ - 2 * kDay);
  CBackupDataApp data(app_.Engines(), app_, &bus_);
  EXPECT_FALSE(data.HoldsRight(false));
  auto job = MakeJob(data, CRazuExecute::kOptionCleanup);
  EXPECT_EQ(Run(*job), E_ABORT);
  EXPECT_TRUE(fs::exists(Records() / "{D1}" / "a.vsf"));
  EXPECT_FALSE(fs::exists(target_));
  EXPECT_EQ(Containing(AuditTexts(), "records removed"), 0);
  // The run never began: no window was closed.
  EXPECT_TRUE(bus_.sent.empty());
}

}  // namespace
}  // namespace kelo::dialogs

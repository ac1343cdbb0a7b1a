// The backup to a disc, burnt to a disc image file through the real
// burning library and read back with the system's own disc tools.
#include "frame/backup/jobs/disc_backup_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/backup/jobs/tests/backup_profile.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using sys::testing::Quoted;
using sys::testing::RunCommand;
using sys::testing::TempFolder;
using testing::kArchive;
using testing::kDay;
using testing::kFrom;
using testing::kTo;
using testing::Profile;

// A started disc job for the profile with the image as its recorder.
struct DiscJob {
  DiscJob(Profile& profile, const fs::path& image) : job(profile) {
    job.SetTimeRange(kFrom, kTo);
    job.SetSourceFolder(profile.records().c_str());
    job.AddImageRecorder(image.string());
    job.SelectRecorder(image.string());
    testing::StartIdle(job);
  }
  HRESULT Run() { return testing::RunOnce(job); }
  std::vector<std::string> Messages() { return testing::DrainMessages(job); }
  bool Said(const std::string& text) {
    const std::vector<std::string> messages = Messages();
    return std::find(messages.begin(), messages.end(), text) != messages.end();
  }
  CRazuExecuteRom job;
};

// The archive's manifest is complete and lists every other file of the
// archive, each with the digest md5sum gives it, and nothing more: what a
// restore asks of it.
void ExpectManifestListsEveryFile(const fs::path& archive) {
  const std::string in = "cd " + Quoted(archive) + " && ";
  EXPECT_EQ(RunCommand(in + "head -n 1 " + kManifestName).output, "# complete\n");
  const auto checked = RunCommand(in + "tail -n +2 " + kManifestName + " | md5sum --check --strict --quiet");
  EXPECT_EQ(checked.status, 0) << checked.output;
  const auto listed = RunCommand(in + "tail -n +2 " + kManifestName + " | cut -c35- | LC_ALL=C sort");
  const auto found =
      RunCommand(in + "find . -type f ! -path ./" + kManifestName + " -printf '%P\\n' | LC_ALL=C sort");
  EXPECT_EQ(listed.output, found.output);
}

// Extracts the image with the system's tool into folder and holds the
// archive in it to the profile's data files and those records (the
// excerpt of the audit trail and the manifest aside, which must list the
// archive's files); answers the extracted archive.
fs::path ExpectImageHolds(const fs::path& image, const fs::path& folder, const Profile& profile,
                          const std::vector<std::string>& records) {
  const fs::path out = folder / "out";
  const auto extracted = RunCommand("osirrox -indev " + Quoted(image) + " -extract / " + Quoted(out));
  EXPECT_EQ(extracted.status, 0) << extracted.output;
  RunCommand("chmod -R u+w " + Quoted(out));
  const fs::path manifest = testing::Manifest(profile, folder / "manifest", records, false);
  const auto diff =
      RunCommand("diff -r -x kelo.vpl -x " + std::string(kManifestName) + " " + Quoted(manifest) + " " + Quoted(out / kArchive));
  EXPECT_EQ(diff.status, 0) << diff.output;
  ExpectManifestListsEveryFile(out / kArchive);
  return out / kArchive;
}

TEST(DiscBackup, BurnsTheDataAndTheRecordsOfTheRangeAndVerifiesThemFromTheImage) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  profile.AddRecord("{D1}/r1.pdf", kFrom + 2 * kDay);
  profile.AddRecord("{D2}/R2.VSF", kFrom + 3 * kDay);
  profile.AddRecord("{D2}/old.vsf", kFrom - kDay);
  profile.WriteAuditTrail({{kFrom - kDay, "before"}, {kFrom + kDay, "at r1"}, {kTo, "at the end"}});
  TempFolder folder("kelo_disc_backup");
  const fs::path image = folder.path() / "backup.iso";
  DiscJob job(profile, image);
  EXPECT_TRUE(job.job.IsDiscAvailable());
  EXPECT_EQ(job.Run(), kDone);
  const std::vector<std::string> messages = job.Messages();
  for (const char* said : {"Start burning", "Successfully burned", "Successfully verified"})
    EXPECT_NE(std::find(messages.begin(), messages.end(), said), messages.end()) << said;

  const fs::path archive = ExpectImageHolds(image, folder.path(), profile, {"{D1}/r1.vsf", "{D1}/r1.pdf", "{D2}/R2.VSF"});
  EXPECT_EQ(testing::AuditLabels(archive / "kelo.vpl"), (std::vector<std::string>{"at r1", "at the end"}));
}

// A second backup of the same range goes to the same image as a second
// session, which replaces the first one's files with their new bytes.
TEST(DiscBackup, ASecondBackupIsANewSessionOfTheSameImage) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  TempFolder folder("kelo_disc_backup");
  const fs::path image = folder.path() / "backup.iso";
  DiscJob job(profile, image);
  ASSERT_EQ(job.Run(), kDone);
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay, 5000);
  profile.AddRecord("{D1}/r2.vsf", kFrom + 2 * kDay);
  ASSERT_EQ(job.Run(), kDone);
  EXPECT_TRUE(job.Said("Successfully verified"));
  const auto toc = RunCommand("xorriso -indev " + Quoted(image) + " -toc");
  EXPECT_NE(toc.output.find("ISO session  :   2 ,"), std::string::npos) << toc.output;
  EXPECT_FALSE(fs::exists(ExpectImageHolds(image, folder.path(), profile, {"{D1}/r1.vsf", "{D1}/r2.vsf"}) / "kelo.vpl"));
}

// A later session's manifest also vouches for the files of the archive
// that earlier sessions left and it does not replace: here a record that
// was removed from the profile since.
TEST(DiscBackup, ASecondSessionsManifestKeepsWhatTheFirstOneLeft) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  profile.AddRecord("{D1}/r2.vsf", kFrom + 2 * kDay, 3000);
  TempFolder folder("kelo_disc_backup");
  const fs::path image = folder.path() / "backup.iso";
  DiscJob job(profile, image);
  ASSERT_EQ(job.Run(), kDone);
  const std::string r2 = testing::Read(profile.records() / "{D1}/r2.vsf");
  fs::remove(profile.records() / "{D1}/r2.vsf");
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay, 5000);
  ASSERT_EQ(job.Run(), kDone);
  EXPECT_TRUE(job.Said("Successfully verified"));

  // Back in the profile, for the comparison alone.
  std::ofstream(profile.records() / "{D1}/r2.vsf", std::ios::binary) << r2;
  const fs::path archive = ExpectImageHolds(image, folder.path(), profile, {"{D1}/r1.vsf", "{D1}/r2.vsf"});
  EXPECT_NE(testing::Read(archive / kManifestName).find("  Records/{D1}/r2.vsf\n"), std::string::npos);
}

// A record the disc has no room for waits for the next disc, which the
// user chooses while the job asks for one; each disc verifies.
TEST(DiscBackup, WhatDoesNotFitGoesOnTheNextDisc) {
  Profile profile;
  profile.AddRecord("{D1}/small.vsf", kFrom + kDay, 100000);
  profile.AddRecord("{D1}/big.vsf", kFrom + 2 * kDay, 2000000);
  TempFolder folder("kelo_disc_backup");
  const fs::path first = folder.path() / "first.iso";
  const fs::path second = folder.path() / "second.iso";
  CRazuExecuteRom job(profile);
  job.SetTimeRange(kFrom, kTo);
  job.SetSourceFolder(profile.records().c_str());
  job.AddImageRecorder(first.string(), 700);
  job.SelectRecorder(first.string());
  testing::StartIdle(job);
  ASSERT_TRUE(job.Trigger());
  ASSERT_TRUE(sys::testing::WaitFor([&] { return job.GetStatusText() == "Please insert writable disk"; }));
  job.AddImageRecorder(second.string());
  job.SelectRecorder(second.string());
  ASSERT_TRUE(job.WaitUntilIdle(testing::kBound));
  EXPECT_EQ(job.GetResult(), kDone);
  const std::vector<std::string> messages = testing::DrainMessages(job);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Successfully verified"), 2);

  const fs::path on_first = ExpectImageHolds(first, folder.path() / "first", profile, {"{D1}/small.vsf"});
  EXPECT_FALSE(fs::exists(on_first / "Records/{D1}/big.vsf"));
  ExpectImageHolds(second, folder.path() / "second", profile, {"{D1}/big.vsf"});
}

// An image that cannot be made stands for a drive without a writable disc:
// the job asks for one until the user cancels, and ends within a second.
TEST(DiscBackup, CancelWhileAskingForADiscEndsWithinASecond) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  TempFolder folder("kelo_disc_backup");
  DiscJob job(profile, folder.path() / "missing" / "backup.iso");
  ASSERT_TRUE(job.job.Trigger());
  ASSERT_TRUE(sys::testing::WaitFor([&] { return job.job.GetStatusText() == "Please insert writable disk"; }));
  EXPECT_EQ(job.job.GetPercent(), 0) << "the job's own progress while the burner writes nothing";
  const auto asked = std::chrono::steady_clock::now();
  job.job.SetCancel(true);
  ASSERT_TRUE(job.job.WaitUntilIdle(testing::kBound));
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
  EXPECT_EQ(job.job.GetResult(), E_FAIL);
  EXPECT_TRUE(job.Said("Canceling..."));
}

TEST(DiscBackup, WithoutASelectedRecorderTheRunFailsBeforeAnythingIsWritten) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  TempFolder folder("kelo_disc_backup");
  const fs::path image = folder.path() / "backup.iso";
  CRazuExecuteRom job(profile);
  job.SetTimeRange(kFrom, kTo);
  job.SetSourceFolder(profile.records().c_str());
  job.AddImageRecorder(image.string());
  EXPECT_FALSE(job.SelectRecorder(""));
  testing::StartIdle(job);
  EXPECT_EQ(testing::RunOnce(job), E_FAIL);
  EXPECT_FALSE(fs::exists(image));
}

}  // namespace
}  // namespace kelo::backup

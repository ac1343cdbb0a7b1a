#include "frame/backup/jobs/folder_backup_job.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using sys::testing::Quoted;
using sys::testing::RunCommand;
using sys::testing::TempFolder;
using sys::testing::WaitFor;

constexpr DWORD kBound = 30000;
constexpr std::time_t kDay = 24 * 60 * 60;
// 2020-01-10 12:00 UTC: the archive is named by this day in any zone
// within eleven hours of UTC.
constexpr std::time_t kFrom = 1578657600;
constexpr std::time_t kTo = kFrom + 20 * kDay;
constexpr char kArchive[] = "kelo.200110";

// A profile on disk: the data files below a base folder, the records of
// two devices with the times a test gives, and the application's answers
// a backup asks for.
class Profile : public IBackupData {
 public:
  Profile() {
    for (const char* name : {"kelo.vdb", "kelo.vus", "kelo.vsg"}) Write(base() / "db" / name, std::string(name) + " data");
  }

  fs::path base() const { return folder_.path() / "data"; }
  fs::path records() const { return folder_.path() / "records"; }
  fs::path target(const std::string& name = "target") const { return folder_.path() / name; }

  void AddRecord(const std::string& relative, std::time_t written, size_t size = 100) {
    const fs::path path = records() / relative;
    Write(path, std::string(size, 'r') + relative);
    const auto offset = std::chrono::seconds(written) - std::chrono::seconds(std::time(nullptr));
    fs::last_write_time(path, fs::file_time_type::clock::now() + offset);
  }

  fs::path BaseFolder() override { return base(); }
  std::vector<fs::path> DataFiles() override {
    return {base() / "db" / "kelo.vdb", base() / "db" / "kelo.vus", base() / "db" / "kelo.vsg"};
  }
  std::string BaseName() override { return "kelo"; }
  void CloseDocumentWindows() override { ++windows_closed; }
  bool MayRemoveBackedUp() override { return may_remove; }
  bool AuditRemoval(std::time_t from, std::time_t to, const std::string& target, std::int64_t removed) override {
    audit.push_back(std::to_string(from) + " " + std::to_string(to) + " " + target + " " + std::to_string(removed));
    return true;
  }

  bool may_remove = false;
  int windows_closed = 0;
  std::vector<std::string> audit;

 private:
  static void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  TempFolder folder_{"kelo_backup"};
};

// A started job for the profile, waiting for its trigger.
struct Job {
  explicit Job(Profile& profile, int options = 0, const std::string& target = "target") : job(profile) {
    job.SetTimeRange(kFrom, kTo);
    job.SetSourceFolder(profile.records().c_str());
    job.SetTargetFolder(profile.target(target).string());
    job.SetOptions(options);
    EXPECT_TRUE(job.Start(0));
    EXPECT_TRUE(job.WaitUntilIdle(kBound));
  }
  HRESULT Run() {
    if (!job.Trigger()) return E_ABORT;
    EXPECT_TRUE(job.WaitUntilIdle(kBound));
    return job.GetResult();
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    for (CString message = job.PopMessage(); !message.IsEmpty(); message = job.PopMessage())
      messages.push_back(message.GetString());
    return messages;
  }
  CRazuExecuteFolder job;
};

// The archive a backup of the three records is to give.
fs::path Manifest(const Profile& profile, const fs::path& folder, const std::vector<std::string>& records) {
  const fs::path archive = folder / kArchive;
  fs::create_directories(archive / "db");
  for (const char* name : {"kelo.vdb", "kelo.vus", "kelo.vsg"}) fs::copy_file(profile.base() / "db" / name, archive / "db" / name);
  for (const std::string& record : records) {
    fs::create_directories((archive / "Records" / record).parent_path());
    fs::copy_file(profile.records() / record, archive / "Records" / record);
  }
  return archive;
}

std::string Md5sums(const fs::path& folder) {
  return RunCommand("cd " + Quoted(folder) + " && find . -type f | sort | xargs md5sum").output;
}

TEST(FolderBackup, CopiesTheDataAndTheRecordsOfTheRangeReadOnly) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  profile.AddRecord("{D1}/r1.pdf", kFrom + 2 * kDay);
  profile.AddRecord("{D2}/R2.VSF", kFrom + 3 * kDay);
  profile.AddRecord("{D2}/old.vsf", kFrom - kDay);
  profile.AddRecord("{D2}/notes.txt", kFrom + kDay);
  Job job(profile);
  EXPECT_EQ(job.Run(), kDone);
  EXPECT_EQ(profile.windows_closed, 1);
  const std::vector<std::string> messages = job.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Successfully verified"), messages.end());

  TempFolder expected("kelo_manifest");
  const fs::path manifest = Manifest(profile, expected.path(), {"{D1}/r1.vsf", "{D1}/r1.pdf", "{D2}/R2.VSF"});
  const fs::path archive = profile.target() / kArchive;
  const auto diff = RunCommand("diff -r " + Quoted(manifest) + " " + Quoted(archive));
  EXPECT_EQ(diff.status, 0) << diff.output;
  EXPECT_EQ(Md5sums(archive), Md5sums(manifest));
  for (const auto& entry : fs::recursive_directory_iterator(archive)) {
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::all & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
              fs::perms::none)
        << entry.path();
  }

  // The same day again goes beside it, and it verifies too.
  EXPECT_EQ(job.Run(), kDone);
  const auto again = RunCommand("diff -r " + Quoted(manifest) + " " + Quoted(profile.target() / (std::string(kArchive) + ".1")));
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(profile.windows_closed, 2);
}

TEST(FolderBackup, NoRecordInTheRangeStillCopiesAndVerifiesTheData) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kTo + 1);
  Job job(profile);
  EXPECT_EQ(job.Run(), kDone);
  TempFolder expected("kelo_manifest");
  const auto diff = RunCommand("diff -r " + Quoted(Manifest(profile, expected.path(), {})) + " " +
                               Quoted(profile.target() / kArchive));
  EXPECT_EQ(diff.status, 0) << diff.output;
}

// A record and its printout go together, whichever the walk meets first; a
// printout outside the range stays behind.
TEST(FolderBackup, CompanionsTravelTogether) {
  Profile profile;
  profile.AddRecord("{D1}/p.pdf", kFrom + kDay);
  profile.AddRecord("{D1}/p.vsf", kFrom + 2 * kDay);
  profile.AddRecord("{D2}/p.vsf", kFrom + 3 * kDay);
  profile.AddRecord("{D2}/q.vsf", kFrom + kDay);
  profile.AddRecord("{D2}/q.pdf", kTo + 1);
  Job job(profile);
  EXPECT_EQ(job.Run(), kDone);
  TempFolder expected("kelo_manifest");
  const fs::path manifest = Manifest(profile, expected.path(), {"{D1}/p.pdf", "{D1}/p.vsf", "{D2}/p.vsf", "{D2}/q.vsf"});
  const auto diff = RunCommand("diff -r " + Quoted(manifest) + " " + Quoted(profile.target() / kArchive));
  EXPECT_EQ(diff.status, 0) << diff.output;
}

// A target that cannot be read back fails the verification.
class UnreadableTarget : public CRazuExecuteBackup {
 public:
  using CRazuExecuteBackup::CRazuExecuteBackup;
  ~UnreadableTarget() override { Stop(); }

 protected:
  HRESULT Transfer() override { return TransferPass(); }
  HRESULT WriteTree(IStorage* /*tree*/) override { return S_OK; }
};

TEST(FolderBackup, NothingToReadBackFailsTheVerification) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  UnreadableTarget job(profile);
  job.SetTimeRange(kFrom, kTo);
  job.SetSourceFolder(profile.records().c_str());
  ASSERT_TRUE(job.Start(0));
  ASSERT_TRUE(job.WaitUntilIdle(kBound));
  ASSERT_TRUE(job.Trigger());
  ASSERT_TRUE(job.WaitUntilIdle(kBound));
  EXPECT_EQ(job.GetResult(), E_FAIL);
  std::vector<std::string> messages;
  for (CString message = job.PopMessage(); !message.IsEmpty(); message = job.PopMessage()) messages.push_back(message.GetString());
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Error while verifing");
}

TEST(FolderBackup, ACopyOverAReadOnlyOneKeepsNothingAside) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  Job job(profile);
  const fs::path target = profile.target() / "x" / "r1.vsf";
  ASSERT_EQ(job.job.CopyWithBackup(profile.records() / "{D1}/r1.vsf", target), S_OK);
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay, 300);
  ASSERT_EQ(job.job.CopyWithBackup(profile.records() / "{D1}/r1.vsf", target), S_OK);
  EXPECT_EQ(fs::file_size(target), fs::file_size(profile.records() / "{D1}/r1.vsf"));
  EXPECT_FALSE(fs::exists(target.string() + ".bku"));
  EXPECT_EQ(job.job.CopyWithBackup(profile.records() / "missing.vsf", target), E_FAIL);
  EXPECT_EQ(fs::file_size(target), fs::file_size(profile.records() / "{D1}/r1.vsf")) << "the old copy is back";
}

TEST(FolderBackup, RemovingWhatWasBackedUpTakesTheRight) {
  for (const bool may : {false, true}) {
    Profile profile;
    profile.may_remove = may;
    profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
    profile.AddRecord("{D1}/r1.pdf", kFrom + kDay);
    profile.AddRecord("{D2}/r2.vsf", kFrom + kDay);
    profile.AddRecord("{D2}/later.vsf", kTo + 1);
    profile.AddRecord("{D1}/list.sld", kFrom + kDay);
    Job job(profile, CRazuExecute::kOptionCleanup);
    if (!may) {
      EXPECT_EQ(job.Run(), E_ABORT);
      EXPECT_TRUE(fs::exists(profile.records() / "{D1}/r1.vsf"));
      EXPECT_TRUE(fs::exists(profile.records() / "{D1}/list.sld"));
      EXPECT_FALSE(fs::exists(profile.target()));
      EXPECT_TRUE(profile.audit.empty());
      continue;
    }
    EXPECT_EQ(job.Run(), kDone);
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}"));
    EXPECT_FALSE(fs::exists(profile.records() / "{D2}/r2.vsf"));
    EXPECT_TRUE(fs::exists(profile.records() / "{D2}/later.vsf"));
    for (const fs::path& data : profile.DataFiles()) EXPECT_TRUE(fs::exists(data));
    EXPECT_TRUE(fs::exists(profile.target() / kArchive / "Records/{D1}/r1.pdf"));
    EXPECT_EQ(profile.audit,
              std::vector<std::string>{std::to_string(kFrom) + " " + std::to_string(kTo) + " " + profile.target().string() + " 3"});
  }
}

TEST(FolderBackup, RemovingEverythingKeepsTheRecordsFolder) {
  Profile profile;
  profile.may_remove = true;
  profile.AddRecord("{D1}/a/r1.vsf", kFrom + kDay);
  profile.AddRecord("top.sld", kFrom + kDay);
  Job job(profile, CRazuExecute::kOptionCleanup);
  EXPECT_EQ(job.Run(), kDone);
  ASSERT_TRUE(fs::is_directory(profile.records()));
  EXPECT_TRUE(fs::is_empty(profile.records()));
  EXPECT_TRUE(fs::exists(profile.target() / kArchive / "Records/{D1}/a/r1.vsf"));
}

// A medium that takes no file above a size: the process's own file-size
// cap, which the kernel answers with EFBIG.
class SizeCap {
 public:
  explicit SizeCap(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before_);
    Set(bytes);
  }
  void Set(rlim_t bytes) {
    rlimit capped = before_;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~SizeCap() { Lift(); }
  void Lift() { setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_{};
};

bool AsksForAMedium(CRazuExecute& job) { return job.GetStatusText() == "Please insert writable disk"; }

bool RunUntilAskedForAMedium(CRazuExecute& job) {
  return job.Trigger() && WaitFor([&] { return AsksForAMedium(job); });
}

TEST(FolderBackup, AFullTargetGoesOnOnTheNextMedium) {
  Profile profile;
  profile.AddRecord("{D1}/small.vsf", kFrom + kDay);
  profile.AddRecord("{D1}/big.vsf", kFrom + 2 * kDay, 200000);
  Job job(profile);
  SizeCap cap(100000);
  ASSERT_TRUE(RunUntilAskedForAMedium(job.job));
  job.job.SetTargetFolder(profile.target("second").string());
  cap.Lift();
  ASSERT_TRUE(job.job.WaitUntilIdle(kBound));
  EXPECT_EQ(job.job.GetResult(), kDone);
  EXPECT_TRUE(fs::exists(profile.target() / kArchive / "Records/{D1}/small.vsf"));
  EXPECT_FALSE(fs::exists(profile.target() / kArchive / "Records/{D1}/big.vsf"));
  // The probe's folders hold the plain name on the new medium.
  const fs::path next = profile.target("second") / (std::string(kArchive) + ".1");
  EXPECT_TRUE(fs::exists(next / "Records/{D1}/big.vsf"));
  EXPECT_TRUE(fs::exists(next / "db/kelo.vdb"));
  EXPECT_FALSE(fs::exists(next / "Records/{D1}/small.vsf"));
}

// Each medium's pass is verified and cleaned up when it wrote anything of
// its own, whatever the pass before it wrote: here the second medium takes
// fewer files than the first.
TEST(FolderBackup, EveryFullMediumIsVerifiedAndCleanedUp) {
  Profile profile;
  profile.may_remove = true;
  for (const char* name : {"{D1}/s1.vsf", "{D1}/s2.vsf", "{D1}/s3.vsf"}) profile.AddRecord(name, kFrom + kDay);
  profile.AddRecord("{D1}/big1.vsf", kFrom + 2 * kDay, 200000);
  profile.AddRecord("{D1}/big2.vsf", kFrom + 3 * kDay, 300000);
  Job job(profile, CRazuExecute::kOptionCleanup);
  SizeCap cap(100000);
  const auto asks = [&] { return AsksForAMedium(job.job); };
  ASSERT_TRUE(RunUntilAskedForAMedium(job.job));
  job.job.SetTargetFolder(profile.target("second").string());
  cap.Set(250000);
  ASSERT_TRUE(WaitFor([&] { return !asks(); }));
  ASSERT_TRUE(WaitFor(asks));
  EXPECT_FALSE(fs::exists(profile.records() / "{D1}/big1.vsf")) << "the second medium was cleaned up";
  job.job.SetTargetFolder(profile.target("third").string());
  cap.Lift();
  ASSERT_TRUE(job.job.WaitUntilIdle(kBound));
  EXPECT_EQ(job.job.GetResult(), kDone);
  const std::string next = std::string(kArchive) + ".1";
  EXPECT_TRUE(fs::exists(profile.target("second") / next / "Records/{D1}/big1.vsf"));
  // The probe went to the second medium's archive name, which the third
  // now holds: the plain name is free there.
  EXPECT_TRUE(fs::exists(profile.target("third") / kArchive / "Records/{D1}/big2.vsf"));
  EXPECT_FALSE(fs::exists(profile.records() / "{D1}"));
  EXPECT_EQ(profile.audit.size(), 1u);
}

// While the run waits for the next medium, the system's own tool reads
// what it found and what it wrote from the run's file list.
TEST(FolderBackup, TheFileListReadsWithTheSqliteToolWhileTheRunWaits) {
  Profile profile;
  profile.AddRecord("{D1}/0012.vsf", kFrom + kDay);
  profile.AddRecord("{D1}/big.vsf", kFrom + 2 * kDay, 200000);
  Job job(profile);
  SizeCap cap(100000);
  ASSERT_TRUE(RunUntilAskedForAMedium(job.job));
  cap.Lift();
  const std::string list = job.job.GetFileListPath();
  ASSERT_FALSE(list.empty());
  const auto schema = RunCommand("sqlite3 " + Quoted(list) + " .schema");
  EXPECT_NE(schema.output.find("CREATE TABLE List(Source TEXT PRIMARY KEY UNIQUE"), std::string::npos) << schema.output;
  const auto rows = RunCommand("sqlite3 " + Quoted(list) + " 'SELECT Filename, Extention, Processed FROM List ORDER BY CreationTime'");
  EXPECT_EQ(rows.output, "_0012|.vsf|1\n_big|.vsf|0\n");
  job.job.SetCancel(true);
  ASSERT_TRUE(job.job.WaitUntilIdle(kBound));
  job.job.Stop();
  EXPECT_TRUE(job.job.GetFileListPath().empty());
  EXPECT_FALSE(fs::exists(list));
}

TEST(FolderBackup, CancelWhileWaitingForAMediumEndsWithinASecond) {
  Profile profile;
  profile.AddRecord("{D1}/big.vsf", kFrom + kDay, 200000);
  Job job(profile);
  SizeCap cap(100000);
  ASSERT_TRUE(RunUntilAskedForAMedium(job.job));
  const auto asked = std::chrono::steady_clock::now();
  job.job.SetCancel(true);
  ASSERT_TRUE(job.job.WaitUntilIdle(kBound));
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
  EXPECT_EQ(job.job.GetResult(), kCancelled);
}

// The digest of the system's own tool; an unreadable file has none.
TEST(FolderBackup, HashesLikeMd5sum) {
  TempFolder folder("kelo_hash");
  const struct {
    const char* name;
    size_t size;
  } cases[] = {{"empty", 0}, {"block", 4096}, {"odd", 10001}};
  for (const auto& c : cases) {
    const fs::path path = folder.path() / c.name;
    std::ofstream(path, std::ios::binary) << std::string(c.size, 'k');
    std::vector<unsigned char> digest;
    ASSERT_TRUE(HashFile(path, &digest)) << c.name;
    std::string hex;
    for (unsigned char byte : digest) hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 15];
    EXPECT_EQ(hex + "  " + path.string() + "\n", RunCommand("md5sum " + Quoted(path)).output) << c.name;
  }
  std::vector<unsigned char> digest;
  EXPECT_FALSE(HashFile(folder.path() / "missing", &digest));
  EXPECT_FALSE(CompareFiles(folder.path() / "empty", folder.path() / "odd"));
  EXPECT_TRUE(CompareFiles(folder.path() / "odd", folder.path() / "odd"));
}

TEST(FolderBackup, NotReadyAndFullAskForAnotherMedium) {
  for (const int error : {ENOMEDIUM, EAGAIN, ENOSPC, EDQUOT}) EXPECT_TRUE(IsNotReady(error) || IsFull(error)) << error;
  for (const int error : {EACCES, ENOENT, EIO}) EXPECT_FALSE(IsNotReady(error) || IsFull(error)) << error;
}

}  // namespace
}  // namespace kelo::backup

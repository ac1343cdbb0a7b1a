/*
 * Runs the folder backup job against a test profile and compares what lands in the target folder
 * with a tree put together by Manifest, using the system's diff, md5sum and sqlite3 as outside
 * judges. A job is first given its range, folders and options, then started, and does its work
 * only when triggered. Two subclasses replace the job's writing step to see how verification fails
 * and what each tree carries. SizeCap plays the part of a full medium, and the tests that use it
 * poll the job's status text to learn when it waits, then change the target or cancel.
 */
#include "frame/backup/jobs/folder_backup_job.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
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
using sys::testing::WaitFor;

using testing::AuditLabels;
using testing::DrainMessages;
using testing::RunOnce;
using testing::StartIdle;
using testing::kArchive;
using testing::kBound;
using testing::kDay;
using testing::kFrom;
using testing::kTo;
using testing::Manifest;
using testing::Profile;

// A started job for the profile, waiting for its trigger.
struct Job {
  // The range, folders and options are set before StartIdle, so the run that a later trigger
  // begins finds them in place. The target is a name below the profile, which lets a test with
  // several media ask for "second" or "third" by the same means.
  explicit Job(Profile& profile, int options = 0, const std::string& target = "target") : job(profile) {
    job.SetTimeRange(kFrom, kTo);
    job.SetSourceFolder(profile.records().c_str());
    job.SetTargetFolder(profile.target(target).string());
    job.SetOptions(options);
    StartIdle(job);
  }
  // May be called again on the same started job; the settings given in the constructor then serve
  // for the second run too.
  HRESULT Run() { return RunOnce(job); }
  std::vector<std::string> Messages() { return DrainMessages(job); }
  CRazuExecuteFolder job;
};

// Changing into the folder first makes the listed paths relative, and sorting fixes their order,
// so two trees at different places give equal text exactly when their files have the same names
// and digests. xargs splits at blanks, so the file names must contain none.
std::string Md5sums(const fs::path& folder) {
  return RunCommand("cd " + Quoted(folder) + " && find . -type f | sort | xargs md5sum").output;
}

// Five records cover the choices: two plain ones in the range, one with its extension in capitals,
// which counts as well, one a day too early, and a .txt that is in the range by date but is not
// taken. The first three make up the expected tree.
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
  // The expected tree names the chosen records outright. As diff -r reports files found on one
  // side only, it catches a record copied too many as well as one left out.
  const fs::path manifest = Manifest(profile, expected.path(), {"{D1}/r1.vsf", "{D1}/r1.pdf", "{D2}/R2.VSF"});
  const fs::path archive = profile.target() / kArchive;
  const auto diff = RunCommand("diff -r " + Quoted(manifest) + " " + Quoted(archive));
  EXPECT_EQ(diff.status, 0) << diff.output;
  EXPECT_EQ(Md5sums(archive), Md5sums(manifest));
  // Read only, and the owner's alone: the copies hold the users' file.
  for (const auto& entry : fs::recursive_directory_iterator(archive)) {
    if (!entry.is_regular_file()) continue;
    // The mask takes in all permission bits, so this demands exactly 0400: a write bit, or a read
    // bit for group or others, fails the test.
    EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::mask, fs::perms::owner_read) << entry.path();
  }

  // The same day again goes beside it, and it verifies too.
  EXPECT_EQ(job.Run(), kDone);
  // The first archive already holds the plain name, so the second run of the same job must write
  // to that name with ".1" added, with the same contents.
  const auto again = RunCommand("diff -r " + Quoted(manifest) + " " + Quoted(profile.target() / (std::string(kArchive) + ".1")));
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(profile.windows_closed, 2);
}

// The only record is one second past the end of the range, the closest a record can come without
// belonging to it. The archive must then equal a tree made with an empty list of records.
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
  // In {D1} the printout is a day older than its record, and both are in the range. {D2}/p.vsf
  // shares the name p but must arrive in its own folder. In {D2} the record q.vsf goes alone,
  // because q.pdf is one second past the range.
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
  // Stopping here, and not just in the base class, ends the job while this class's overrides still
  // exist. Once this destructor has finished, virtual calls would no longer reach them.
  ~UnreadableTarget() override { Stop(); }

 protected:
  HRESULT Transfer() override { return TransferPass(); }
  // Reports success without writing anything, so the pass itself finds no error and the failure
  // has to come from reading back.
  HRESULT WriteTree(IStorage* /*tree*/) override { return S_OK; }
};

TEST(FolderBackup, NothingToReadBackFailsTheVerification) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  UnreadableTarget job(profile);
  job.SetTimeRange(kFrom, kTo);
  job.SetSourceFolder(profile.records().c_str());
  ASSERT_TRUE(job.Start(0));
  // The job must be idle before it is triggered, so that the second wait covers the triggered run
  // and the result read after it is that run's.
  ASSERT_TRUE(job.WaitUntilIdle(kBound));
  ASSERT_TRUE(job.Trigger());
  ASSERT_TRUE(job.WaitUntilIdle(kBound));
  EXPECT_EQ(job.GetResult(), E_FAIL);
  std::vector<std::string> messages;
  // An empty message marks the end of the queue, so this collects the messages in the order they
  // are handed out.
  for (CString message = job.PopMessage(); !message.IsEmpty(); message = job.PopMessage()) messages.push_back(message.GetString());
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Error while verifing");
}

TEST(FolderBackup, ACopyOverAReadOnlyOneKeepsNothingAside) {
  Profile profile;
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  Job job(profile);
  // The same target is written three times: first new, then over the copy already there with a
  // source of another size, and last from a source that does not exist. The size tells which copy
  // is in place after each step.
  const fs::path target = profile.target() / "x" / "r1.vsf";
  ASSERT_EQ(job.job.CopyWithBackup(profile.records() / "{D1}/r1.vsf", target), S_OK);
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay, 300);
  ASSERT_EQ(job.job.CopyWithBackup(profile.records() / "{D1}/r1.vsf", target), S_OK);
  EXPECT_EQ(fs::file_size(target), fs::file_size(profile.records() / "{D1}/r1.vsf"));
  EXPECT_FALSE(fs::exists(target.string() + ".bku"));
  EXPECT_EQ(job.job.CopyWithBackup(profile.records() / "missing.vsf", target), E_FAIL);
  EXPECT_EQ(fs::file_size(target), fs::file_size(profile.records() / "{D1}/r1.vsf")) << "the old copy is back";
}

// The same cleanup is tried without and with the right to remove. Without it the run ends with
// E_ABORT before it has made even the target folder, so the refusal comes ahead of the copying,
// and neither a record nor the audit is touched.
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
    // The whole {D1} folder goes, list.sld included, since none of its records stays behind. {D2}
    // remains because later.vsf, one second past the range, still lives there.
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}"));
    EXPECT_FALSE(fs::exists(profile.records() / "{D2}/r2.vsf"));
    EXPECT_TRUE(fs::exists(profile.records() / "{D2}/later.vsf"));
    // Cleanup removes records only; the data files are copied with every backup but must stay in
    // the live profile.
    for (const fs::path& data : profile.DataFiles()) EXPECT_TRUE(fs::exists(data));
    EXPECT_TRUE(fs::exists(profile.target() / kArchive / "Records/{D1}/r1.pdf"));
    // One entry for the run: start, end, target and the number 3, which fits r1.vsf, r1.pdf and
    // r2.vsf. list.sld is removed too but does not raise the count.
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
  // Asserted first because is_empty throws when the folder is missing. Cleanup clears nested
  // folders such as {D1}/a and files at the top level, but must stop at the records folder itself.
  ASSERT_TRUE(fs::is_directory(profile.records()));
  EXPECT_TRUE(fs::is_empty(profile.records()));
  EXPECT_TRUE(fs::exists(profile.target() / kArchive / "Records/{D1}/a/r1.vsf"));
}

// The audit trail of a backup's range goes with it, and removing what was
// backed up cuts those entries out of the live trail, keeping the old
// trail beside it.
TEST(FolderBackup, TheAuditTrailOfTheRangeGoesWithTheBackup) {
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove);
    Profile profile;
    profile.may_remove = true;
    profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
    // The entries sit on both sides of the range's edges. The one at kTo belongs to the range and
    // the one a second later does not, so the excerpt holds three of the five.
    profile.WriteAuditTrail({{kFrom - kDay, "before"}, {kFrom + kDay, "at r1"}, {kFrom + 2 * kDay, "later"},
                             {kTo, "at the end"}, {kTo + 1, "after"}});
    Job job(profile, remove ? CRazuExecute::kOptionCleanup : 0);
    EXPECT_EQ(job.Run(), kDone);
    const std::vector<std::string> range = {"at r1", "later", "at the end"};
    EXPECT_EQ(AuditLabels(profile.target() / kArchive / "kelo.vpl"), range);
    const std::vector<std::string> all = {"before", "at r1", "later", "at the end", "after"};
    profile.CloseAuditTrail();
    if (!remove) {
      EXPECT_EQ(AuditLabels(profile.audit_file()), all);
      // The .sav file appears only when entries are cut from the live trail; a plain backup leaves
      // the trail as it was and makes no second file.
      EXPECT_FALSE(fs::exists(profile.audit_file().string() + ".sav"));
      continue;
    }
    // Of the five entries the three in the range are gone, and the two outside it keep their
    // order. The .sav beside it still holds all five.
    EXPECT_EQ(AuditLabels(profile.audit_file()), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(AuditLabels(profile.audit_file().string() + ".sav"), all);
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r1.vsf"));
  }
}

// A target that keeps, for every tree it is given, the audit entries the
// tree carries, and reads nothing back.
class ExcerptTarget : public CRazuExecuteBackup {
 public:
  using CRazuExecuteBackup::CRazuExecuteBackup;
  // Stops the job before excerpts and the override that fills it are destroyed.
  ~ExcerptTarget() override { Stop(); }
  std::vector<std::vector<std::string>> excerpts;

 protected:
  HRESULT Transfer() override { return TransferPass(); }
  HRESULT WriteTree(IStorage* tree) override {
    // Walks the tree without copying: a .vpl file has its labels read from the source side, other
    // files are passed over, and S_OK is returned for each. Every tree that carries a trail thus
    // adds one element to excerpts, in the order the trees arrive.
    return WalkTree(tree, "", [this](const std::string& source, const std::string& target) {
      if (fs::path(target).extension() == ".vpl") excerpts.push_back(AuditLabels(source));
      return S_OK;
    });
  }
};

// Each record's tree carries the trail up to the later of the record's and
// its printout's dates, entries at that date included; the pass ends with
// the trail up to the end of the range.
TEST(FolderBackup, EachRecordCarriesTheAuditTrailUpToItsLaterDate) {
  // The two dates are a day apart and a third entry lies an hour after the first, so an excerpt
  // shows which date it was cut at: "first" alone means the earlier one, all three the later one.
  // Swapping the dates of record and printout must give the same excerpt.
  const std::time_t first = kFrom + kDay;
  const std::time_t second = kFrom + 2 * kDay;
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::time_t>> files;
    std::vector<std::string> record_excerpt;
  } cases[] = {
      {"a record alone", {{"{D1}/r.vsf", first}}, {"first"}},
      {"a newer printout", {{"{D1}/r.vsf", first}, {"{D1}/r.pdf", second}}, {"first", "between", "second"}},
      {"an older printout", {{"{D1}/r.pdf", first}, {"{D1}/r.vsf", second}}, {"first", "between", "second"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Profile profile;
    for (const auto& [name, time] : c.files) profile.AddRecord(name, time);
    profile.WriteAuditTrail({{first, "first"}, {first + 3600, "between"}, {second, "second"}, {kTo, "end"}});
    ExcerptTarget job(profile);
    job.SetTimeRange(kFrom, kTo);
    job.SetSourceFolder(profile.records().c_str());
    StartIdle(job);
    EXPECT_EQ(RunOnce(job), E_FAIL) << "nothing can be read back";
    // excerpts is filled by the job while it runs, so the job is stopped before the test reads it.
    job.Stop();
    // Exactly two trees are expected: one for the record together with its printout, and a closing
    // one whose trail reaches "end" at kTo.
    const std::vector<std::vector<std::string>> expected = {c.record_excerpt, {"first", "between", "second", "end"}};
    EXPECT_EQ(job.excerpts, expected);
  }
}

// A medium that takes no file above a size: the process's own file-size
// cap, which the kernel answers with EFBIG.
class SizeCap {
 public:
  // By default SIGXFSZ ends the process when a write passes the limit; only with the signal
  // ignored does the write fail with EFBIG, which the job can then handle. The limit holds for the
  // whole process, so a test must create its large source files before it makes a SizeCap.
  explicit SizeCap(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before_);
    Set(bytes);
  }
  void Set(rlim_t bytes) {
    // Starts from the limits found at construction and changes the soft one only. The hard limit
    // stays as it was, which is what allows the cap to be raised later or lifted.
    rlimit capped = before_;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  // Lifting only puts the saved limits back, so it does no harm when a test has already called
  // Lift itself.
  ~SizeCap() { Lift(); }
  void Lift() { setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_{};
};

// Folders as a user or a settings file may spell them.
class SpelledProfile : public Profile {
 public:
  // Has to be set before BaseFolder or DataFiles is called, since calling an empty std::function
  // throws.
  std::function<std::string(const fs::path&)> spell;
  fs::path BaseFolder() override { return spell(base()); }
  std::vector<fs::path> DataFiles() override {
    std::vector<fs::path> files;
    // Only the folder part is respelled; the file name is joined on unchanged. With the trailing
    // separator case this yields a doubled separator as well.
    for (const fs::path& file : Profile::DataFiles()) files.push_back(spell(file.parent_path()) + "/" + file.filename().string());
    return files;
  }
};

// However the folders are spelled, the run takes each record once, writes
// one archive and ends.
TEST(FolderBackup, AnySpellingOfTheFoldersEndsWithOneArchive) {
  // For /a/b the first four give /a//b, /a/./b, /a/b/../b and /a/b/, all of them the same folder.
  // The relative spelling depends on the working folder at the moment it is called.
  const struct {
    const char* name;
    std::function<std::string(const fs::path&)> spell;
  } cases[] = {
      {"doubled separator", [](const fs::path& p) { return p.parent_path().string() + "//" + p.filename().string(); }},
      {"dot", [](const fs::path& p) { return p.parent_path().string() + "/./" + p.filename().string(); }},
      {"up and down", [](const fs::path& p) { return p.string() + "/../" + p.filename().string(); }},
      {"trailing separator", [](const fs::path& p) { return p.string() + "/"; }},
      {"relative", [](const fs::path& p) { return fs::relative(p, fs::current_path()).string(); }},
  };
  const fs::path working = fs::current_path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpelledProfile profile;
    profile.spell = c.spell;
    profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
    profile.AddRecord("{D1}/r1.pdf", kFrom + kDay);
    profile.AddRecord("{D2}/sub/r2.vsf", kFrom + 2 * kDay);
    // Moved before any folder is spelled and kept until the run is idle, so a relative path means
    // the same to the test and to the job. It is put back before the results are checked and
    // before the next case begins.
    fs::current_path(profile.records().parent_path().parent_path());
    CRazuExecuteFolder job(profile);
    job.SetTimeRange(kFrom, kTo);
    job.SetSourceFolder(c.spell(profile.records()).c_str());
    job.SetTargetFolder(c.spell(profile.target()));
    StartIdle(job);
    EXPECT_TRUE(job.Trigger());
    EXPECT_TRUE(job.WaitUntilIdle(kBound));
    fs::current_path(working);
    EXPECT_EQ(job.GetResult(), kDone);
    std::vector<fs::path> archives;
    for (const fs::directory_entry& entry : fs::directory_iterator(profile.target())) archives.push_back(entry.path());
    // The complete listing is compared, so a second archive or any stray entry in the target
    // folder fails the case.
    EXPECT_EQ(archives, std::vector<fs::path>{profile.target() / kArchive});
    TempFolder expected("kelo_manifest");
    const fs::path manifest = Manifest(profile, expected.path(), {"{D1}/r1.vsf", "{D1}/r1.pdf", "{D2}/sub/r2.vsf"});
    EXPECT_EQ(Md5sums(profile.target() / kArchive), Md5sums(manifest));
    const auto rows = RunCommand("sqlite3 " + Quoted(job.GetFileListPath()) + " 'SELECT COUNT(*), SUM(Processed) FROM List'");
    // Three rows whose Processed values add up to 3: no record was listed a second time under
    // another spelling, and none was left undone.
    EXPECT_EQ(rows.output, "3|3\n");
  }
}

bool AsksForAMedium(CRazuExecute& job) { return job.GetStatusText() == "Please insert writable disk"; }

bool RunUntilAskedForAMedium(CRazuExecute& job) {
  // Gives false when the trigger is refused or the request does not come in time, so callers
  // assert it before they change anything about the run.
  return job.Trigger() && WaitFor([&] { return AsksForAMedium(job); });
}

TEST(FolderBackup, AFullTargetGoesOnOnTheNextMedium) {
  Profile profile;
  profile.AddRecord("{D1}/small.vsf", kFrom + kDay);
  profile.AddRecord("{D1}/big.vsf", kFrom + 2 * kDay, 200000);
  Job job(profile);
  // Set only after the records exist. The limit of 100000 lies above small.vsf and below the
  // 200000 of big.vsf, so the run stops at the big one.
  SizeCap cap(100000);
  ASSERT_TRUE(RunUntilAskedForAMedium(job.job));
  // The target is changed while the cap still holds; lifted first, nothing would keep big.vsf from
  // fitting on the old target.
  job.job.SetTargetFolder(profile.target("second").string());
  cap.Lift();
  ASSERT_TRUE(job.job.WaitUntilIdle(kBound));
  EXPECT_EQ(job.job.GetResult(), kDone);
  EXPECT_TRUE(fs::exists(profile.target() / kArchive / "Records/{D1}/small.vsf"));
  EXPECT_FALSE(fs::exists(profile.target() / kArchive / "Records/{D1}/big.vsf"));
  // The probe's folders hold the plain name on the new medium.
  const fs::path next = profile.target("second") / (std::string(kArchive) + ".1");
  EXPECT_TRUE(fs::exists(next / "Records/{D1}/big.vsf"));
  // The data goes onto the second medium too, while small.vsf, already written to the first, is
  // not repeated there.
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
  // The sizes step through the caps: under 100000 the three small records pass, under 250000 big1
  // with 200000 passes but big2 with 300000 does not, and with the cap lifted big2 passes as well.
  // That makes three media with three, one and one of the records.
  profile.AddRecord("{D1}/big1.vsf", kFrom + 2 * kDay, 200000);
  profile.AddRecord("{D1}/big2.vsf", kFrom + 3 * kDay, 300000);
  Job job(profile, CRazuExecute::kOptionCleanup);
  SizeCap cap(100000);
  const auto asks = [&] { return AsksForAMedium(job.job); };
  ASSERT_TRUE(RunUntilAskedForAMedium(job.job));
  job.job.SetTargetFolder(profile.target("second").string());
  cap.Set(250000);
  // The request for the second medium has to disappear before the next one is awaited; otherwise
  // the following wait would be met at once by the old request.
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
  // Three media were cleaned up, yet the run leaves a single audit entry.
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
  // A name is listed with an underscore in front and its extension in a column of its own. 0012 is
  // a day older and so comes first, marked 1 as written; big is known to the list but still 0, as
  // the run waits for room for it.
  EXPECT_EQ(rows.output, "_0012|.vsf|1\n_big|.vsf|0\n");
  job.job.SetCancel(true);
  ASSERT_TRUE(job.job.WaitUntilIdle(kBound));
  job.job.Stop();
  // The list lives only as long as the started job: after Stop its path is empty and the file is
  // gone.
  EXPECT_TRUE(job.job.GetFileListPath().empty());
  EXPECT_FALSE(fs::exists(list));
}

TEST(FolderBackup, CancelWhileWaitingForAMediumEndsWithinASecond) {
  Profile profile;
  profile.AddRecord("{D1}/big.vsf", kFrom + kDay, 200000);
  Job job(profile);
  SizeCap cap(100000);
  ASSERT_TRUE(RunUntilAskedForAMedium(job.job));
  // Taken just before the cancel, on a clock that is not affected by changes of the system time.
  // WaitUntilIdle may allow far longer, so the one-second limit is checked separately.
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
    // An empty file, a round 4096 bytes, and 10001 bytes, which is no multiple of 4096 (two such
    // blocks and 1809 more), so that a short last read must be hashed as well.
    size_t size;
  } cases[] = {{"empty", 0}, {"block", 4096}, {"odd", 10001}};
  for (const auto& c : cases) {
    const fs::path path = folder.path() / c.name;
    std::ofstream(path, std::ios::binary) << std::string(c.size, 'k');
    std::vector<unsigned char> digest;
    ASSERT_TRUE(HashFile(path, &digest)) << c.name;
    std::string hex;
    // Each byte becomes two lower-case digits, the high half first: 0xd4 gives "d4". This is the
    // form md5sum prints, followed by two spaces and the path.
    for (unsigned char byte : digest) hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 15];
    EXPECT_EQ(hex + "  " + path.string() + "\n", RunCommand("md5sum " + Quoted(path)).output) << c.name;
  }
  std::vector<unsigned char> digest;
  EXPECT_FALSE(HashFile(folder.path() / "missing", &digest));
  EXPECT_FALSE(CompareFiles(folder.path() / "empty", folder.path() / "odd"));
  EXPECT_TRUE(CompareFiles(folder.path() / "odd", folder.path() / "odd"));
}

TEST(FolderBackup, NotReadyAndFullAskForAnotherMedium) {
  // Either predicate will do for these four, as both lead to a request for another medium. The
  // three below must match neither: a denied access, a missing file or a read error is not cured
  // by changing the medium.
  for (const int error : {ENOMEDIUM, EAGAIN, ENOSPC, EDQUOT}) EXPECT_TRUE(IsNotReady(error) || IsFull(error)) << error;
  for (const int error : {EACCES, ENOENT, EIO}) EXPECT_FALSE(IsNotReady(error) || IsFull(error)) << error;
}

}  // namespace
}  // namespace kelo::backup

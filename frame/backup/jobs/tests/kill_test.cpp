// A restore, and a folder backup, are killed at random moments, again and
// again, each time followed by a run to its end. A killed restore leaves no
// record of the live folder anything but the live record it was or the
// backup's, and nothing on its way in survives the next restore. A killed
// backup leaves no copy under its final name that differs from its source,
// and an archive that a restore refuses as incomplete unless the run had
// finished it; the archive stays where it is, the next run goes beside it
// and leaves no file list of the killed run. KELO_KILL_ROUNDS and KELO_KILL_SEED make a
// longer run by hand, or repeat one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frame/backup/jobs/backup_manifest.h"
#include "frame/backup/jobs/folder_backup_job.h"
#include "frame/backup/jobs/tests/backup_profile.h"

extern char** environ;

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using sys::testing::Quoted;
using sys::testing::RunCommand;
using testing::Profile;

constexpr int kRecords = 24;
// A backup run also hashes each file twice: fewer, smaller records give as
// many kill points in less time.
constexpr int kBackedUpRecords = 10;

using testing::Read;

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoul(value, nullptr, 10) : fallback;
}

// The bytes of every file below folder, by its path there.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
  return files;
}

std::string RecordName(int i) {
  return "{D" + std::to_string(i % 3) + "}/r" + std::to_string(i) + (i % 4 == 3 ? ".pdf" : ".vsf");
}

// Records of the range, a minute apart, of sizes up to largest.
void AddRecords(Profile& profile, int count, unsigned largest) {
  std::mt19937 sizes(7);
  for (int i = 0; i < count; ++i)
    profile.AddRecord(RecordName(i), testing::kFrom + testing::kDay + i * 60, 1000 + sizes() % largest);
}

// A child process running a job of the tests' profile, with a temporary
// folder of its own; killed at the latest on destruction.
class JobChild {
 public:
  JobChild(const char* job, const fs::path& profile, const fs::path& folder, const fs::path& temporary) {
    std::vector<std::string> arguments = {KELO_BIN_DIR "/backup_child", job, profile.string(), folder.string()};
    std::vector<std::string> environment = {"TMPDIR=" + temporary.string()};
    for (char** variable = environ; *variable != nullptr; ++variable)
      if (std::string(*variable).rfind("TMPDIR=", 0) != 0) environment.emplace_back(*variable);
    std::vector<char*> argv, envp;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    for (std::string& variable : environment) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~JobChild() {
    if (pid_ > 0) Kill();
  }
  bool Started() const { return pid_ > 0; }
  // The child's exit code once it ended by itself; -1 when the signal
  // ended it.
  int Kill() { return Reap(true); }
  int Wait() { return Reap(false); }

 private:
  int Reap(bool kill) {
    if (kill) ::kill(pid_, SIGKILL);
    int status = 0;
    const bool reaped = waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
};

// Kill rounds of one job: the seed printed, a kill anywhere in the time a
// whole run takes, a check after the kill and one after a run to its end.
class KillRounds {
 public:
  KillRounds(const char* what, unsigned long rounds)
      : seed_(EnvNumber("KELO_KILL_SEED", std::random_device{}())),
        rounds_(EnvNumber("KELO_KILL_ROUNDS", rounds)),
        rng_(seed_) {
    std::cout << what << " kill test: seed " << seed_ << ", " << rounds_ << " rounds" << std::endl;
    ::testing::Test::RecordProperty("seed", std::to_string(seed_));
  }

  // start makes a child; before readies a round; after_kill and after_end
  // check.
  void Run(const std::function<std::unique_ptr<JobChild>()>& start, const std::function<void()>& before,
           const std::function<void()>& after_kill, const std::function<void()>& after_end) {
    before();
    const auto started = std::chrono::steady_clock::now();
    RunToEnd(start);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    after_end();
    for (unsigned long round = 0; round < rounds_ && !::testing::Test::HasFailure(); ++round) {
      SCOPED_TRACE("seed " + std::to_string(seed_) + ", round " + std::to_string(round));
      before();
      {
        std::unique_ptr<JobChild> child = start();
        ASSERT_TRUE(child->Started());
        std::this_thread::sleep_for(std::chrono::microseconds(rng_() % (span.count() + 1)));
        const int code = child->Kill();
        ASSERT_TRUE(code == -1 || code == 0) << "the killed job failed by itself: " << code;
      }
      after_kill();
      RunToEnd(start);
      after_end();
    }
  }

 private:
  static void RunToEnd(const std::function<std::unique_ptr<JobChild>()>& start) {
    std::unique_ptr<JobChild> child = start();
    ASSERT_TRUE(child->Started());
    ASSERT_EQ(child->Wait(), 0);
  }

  unsigned long seed_;
  unsigned long rounds_;
  std::mt19937 rng_;
};

// The profile before a restore: some records of the backup are missing,
// the others hold what has been recorded since.
class KillProfile : public Profile {
 public:
  KillProfile() {
    AddRecords(*this, kRecords, 400000);
    WriteAuditTrail({{testing::kFrom + testing::kDay, "at r0"}, {testing::kTo, "at the end"}});
    CRazuExecuteFolder job(*this);
    job.SetTimeRange(testing::kFrom, testing::kTo);
    job.SetSourceFolder(records().c_str());
    job.SetTargetFolder(target().string());
    testing::StartIdle(job);
    EXPECT_EQ(testing::RunOnce(job), kDone);
    CloseAuditTrail();
    backup_ = Contents(archive() / "Records");
    for (int i = 0; i < kRecords; i += 2)
      fs::remove(records() / RecordName(i));
    for (const auto& [name, bytes] : Contents(records())) Write(records() / name, "recorded since " + name);
    live_ = Contents(records());
    fs::create_directories(pristine());
    fs::copy(base(), pristine() / "data", fs::copy_options::recursive);
    fs::copy_file(audit_file(), pristine() / "audit.vpl");
    fs::create_directories(folder() / "tmp");
  }

  fs::path archive() const { return target() / testing::kArchive; }
  fs::path folder() const { return records().parent_path(); }

  // The live data as it was before the first restore.
  void Reset() {
    fs::remove_all(records());
    for (const auto& [name, bytes] : live_) Write(records() / name, bytes);
    fs::remove_all(base());
    fs::copy(pristine() / "data", base(), fs::copy_options::recursive);
    fs::copy_file(pristine() / "audit.vpl", audit_file(), fs::copy_options::overwrite_existing);
  }

  // Every file of the records folder is a record as it was or as the
  // backup holds it; complete: every record of the backup is there, and
  // nothing else.
  void ExpectSound(bool complete) const {
    const std::map<std::string, std::string> now = Contents(records());
    for (const auto& [name, bytes] : now) {
      if (!complete && fs::path(name).extension() == ".restoring") continue;
      const auto live = live_.find(name);
      if (live != live_.end()) {
        EXPECT_EQ(bytes, live->second) << name << " was changed";
        continue;
      }
      const auto backed_up = backup_.find(name);
      ASSERT_NE(backed_up, backup_.end()) << name << " is no record of the backup";
      EXPECT_EQ(bytes.size(), backed_up->second.size()) << name;
      EXPECT_TRUE(bytes == backed_up->second) << name << " differs from the backup's";
    }
    if (!complete) return;
    for (const auto& [name, bytes] : backup_) EXPECT_EQ(now.count(name), 1u) << name << " was not restored";
  }

 private:
  fs::path pristine() const { return folder() / "pristine"; }

  std::map<std::string, std::string> backup_;
  std::map<std::string, std::string> live_;
};

TEST(KillTest, AKilledRestoreLeavesNoPartOfARecord) {
  KillProfile profile;
  const auto start = [&] {
    return std::make_unique<JobChild>("restore", profile.folder(), profile.archive(), profile.folder() / "tmp");
  };
  KillRounds("restore", 50).Run(
      start, [&] { profile.Reset(); }, [&] { profile.ExpectSound(false); }, [&] { profile.ExpectSound(true); });
}

// Each copy in an archive, killed or not, by its source.
class BackupKillProfile : public Profile {
 public:
  BackupKillProfile() {
    AddRecords(*this, kBackedUpRecords, 150000);
    fs::create_directories(temporary());
  }

  fs::path folder() const { return records().parent_path(); }
  fs::path temporary() const { return folder() / "tmp"; }

  std::set<std::string> Archives() const {
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(target(), error), end; !error && entry != end; entry.increment(error))
      names.insert(entry->path().filename().string());
    return names;
  }
  // The files of the archive that the run wrote whole, with their sources.
  void ExpectCopiesOfTheSources(const std::string& archive, bool complete) const {
    const fs::path root = target() / archive;
    std::map<std::string, std::string> copies = Contents(root);
    for (const auto& [name, bytes] : copies) {
      if (name.rfind(kManifestName, 0) == 0) continue;
      if (!complete && fs::path(name).extension() == ".part") continue;
      const fs::path inside(name);
      const fs::path source = *inside.begin() == kRecordsFolder ? records() / inside.lexically_relative(kRecordsFolder)
                                                                : base() / inside;
      ASSERT_TRUE(fs::exists(source)) << name << " has no source";
      EXPECT_TRUE(bytes == Read(source)) << name << " differs from its source";
    }
    if (complete) EXPECT_EQ(copies.size(), static_cast<size_t>(kBackedUpRecords + 3 + 1)) << archive;
    const std::string manifest = copies.count(kManifestName) ? copies[kManifestName] : "";
    if (manifest.rfind("# incomplete\n", 0) == 0 && !complete) {
      // A restore of it is refused, and changes nothing.
      JobChild restore("restore", folder(), root, temporary());
      ASSERT_TRUE(restore.Started());
      EXPECT_EQ(restore.Wait(), 1) << archive << " was restored";
      EXPECT_EQ(Label(base() / "db/kelo.vdb"), "kelo.vdb data");
      return;
    }
    // Finished, or killed once it was: the system's own tool checks it.
    if (!complete && manifest.empty()) return;
    EXPECT_EQ(manifest.rfind("# complete\n", 0), 0u) << archive;
    const auto checked = RunCommand("cd " + Quoted(root) + " && md5sum --check --strict --quiet " + kManifestName);
    EXPECT_EQ(checked.status, 0) << archive << ": " << checked.output;
    EXPECT_EQ(std::count(manifest.begin(), manifest.end(), '\n'), kBackedUpRecords + 3 + 1) << archive;
  }
  bool ListFoldersLeft() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(temporary()))
      if (entry.path().filename().string().rfind("kelo-backup-", 0) == 0) return true;
    return false;
  }
};

TEST(KillTest, AKilledFolderBackupLeavesNoWrongCopyAndTheNextRunGoesBeside) {
  BackupKillProfile profile;
  const auto start = [&] {
    return std::make_unique<JobChild>("backup", profile.folder(), profile.target(), profile.temporary());
  };
  std::set<std::string> before_end;
  KillRounds("folder backup", 20)
      .Run(
          start, [&] { before_end = profile.Archives(); },
          [&] {
            const std::set<std::string> after = profile.Archives();
            std::vector<std::string> killed;
            std::set_difference(after.begin(), after.end(), before_end.begin(), before_end.end(),
                                std::back_inserter(killed));
            for (const std::string& archive : killed) profile.ExpectCopiesOfTheSources(archive, false);
            before_end = after;
          },
          [&] {
            const std::set<std::string> after = profile.Archives();
            // The killed archives stay; the run to its end makes one more.
            EXPECT_TRUE(std::includes(after.begin(), after.end(), before_end.begin(), before_end.end()));
            std::vector<std::string> added;
            std::set_difference(after.begin(), after.end(), before_end.begin(), before_end.end(),
                                std::back_inserter(added));
            ASSERT_EQ(added.size(), 1u);
            profile.ExpectCopiesOfTheSources(added.front(), true);
            EXPECT_FALSE(profile.ListFoldersLeft());
          });
}

}  // namespace
}  // namespace kelo::backup

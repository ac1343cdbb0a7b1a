// A restore is killed at random moments, again and again, each time followed
// by a restore to its end: no record of the live folder is ever anything
// but the live record it was or the backup's, and nothing on its way in is
// left behind. KELO_RESTORE_KILL_ROUNDS and KELO_RESTORE_KILL_SEED make a
// longer run by hand, or repeat one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "frame/backup/jobs/folder_backup_job.h"
#include "frame/backup/jobs/tests/backup_profile.h"

extern char** environ;

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using testing::Profile;

constexpr int kRecords = 24;

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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

// A restoring child process; killed at the latest on destruction.
class RestoringChild {
 public:
  RestoringChild(const fs::path& archive, const fs::path& profile) {
    const std::string program = KELO_BIN_DIR "/restore_child";
    const std::string archive_text = archive.string();
    const std::string profile_text = profile.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(archive_text.c_str()),
                    const_cast<char*>(profile_text.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
  }
  ~RestoringChild() {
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

// The profile before a restore: some records of the backup are missing,
// the others hold what has been recorded since.
class KillProfile : public Profile {
 public:
  KillProfile() {
    std::mt19937 sizes(7);
    for (int i = 0; i < kRecords; ++i)
      AddRecord(RecordName(i), testing::kFrom + testing::kDay + i * 60, 2000 + sizes() % 400000);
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

TEST(RestoreKill, AKilledRestoreLeavesNoPartOfARecord) {
  const unsigned long rounds = EnvNumber("KELO_RESTORE_KILL_ROUNDS", 50);
  const unsigned long seed = EnvNumber("KELO_RESTORE_KILL_SEED", std::random_device{}());
  std::cout << "restore kill test: seed " << seed << ", " << rounds << " rounds" << std::endl;
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 rng(seed);
  KillProfile profile;

  // One whole restore tells how long the span is in which a kill can fall.
  const auto started = std::chrono::steady_clock::now();
  {
    RestoringChild child(profile.archive(), profile.folder());
    ASSERT_TRUE(child.Started());
    ASSERT_EQ(child.Wait(), 0);
  }
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  profile.ExpectSound(true);

  for (unsigned long round = 0; round < rounds && !HasFatalFailure(); ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    profile.Reset();
    {
      RestoringChild child(profile.archive(), profile.folder());
      ASSERT_TRUE(child.Started());
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % (span.count() + 1)));
      const int code = child.Kill();
      ASSERT_TRUE(code == -1 || code == 0) << "the killed restore failed by itself: " << code;
    }
    profile.ExpectSound(false);
    RestoringChild again(profile.archive(), profile.folder());
    ASSERT_TRUE(again.Started());
    ASSERT_EQ(again.Wait(), 0);
    profile.ExpectSound(true);
  }
}

}  // namespace
}  // namespace kelo::backup

// The main job as a user starts it (kelo_demo_run), killed at points of the
// writes to its record files and run where the medium fills up: a record
// file under its own name is whole whatever happened (python3-olefile and
// the program's reader open it), the next run puts right what a kill left,
// and a record that could not be written whole ends the job with a failure
// that names its cycle, never a hang and never an empty record listed.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/skip_without_peer.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"
#include "devices/quorvane_demo/road/demo_road.h"
#include "store/kelo_store_record.h"

namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::TempFolder;

// The shipped printouts hold two cycles.
constexpr std::size_t kCycles = 2;

std::string Program() { return Quoted(fs::path(KELO_BIN_DIR) / "kelo_demo_run"); }

struct JobRun {
  int status = -1;  // the job's exit status; 128 + the signal that ended it
  std::vector<std::string> listed;  // the record files it listed
  std::string output;
};

// Runs a shell command that ends with the job; its status comes last.
JobRun RunJob(const std::string& command) {
  JobRun run;
  const auto result = RunCommand("{ " + command + "; echo \"exit $?\"; }");
  run.output = result.output;
  const std::size_t at = run.output.rfind("exit ");
  if (at != std::string::npos) run.status = std::stoi(run.output.substr(at + 5));
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    if (line.find('\t') != std::string::npos) run.listed.push_back(line.substr(0, line.find('\t')));
  return run;
}

std::vector<fs::path> FilesEndingIn(const fs::path& root, const std::string& ending) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(root / "Records", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (entry->is_regular_file() && name.size() > ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      files.push_back(entry->path());
  }
  return files;
}

bool ProgramReadsRecord(const fs::path& path) {
  const std::u16string wide = kelo::text::Utf8ToUtf16(path.string());
  return kelo::store::CKeloStoreRecord::IsKindOf(
      kelo::corelib::CKeloStorage::OpenFile(wide.c_str(), kelo::storage::smfMultiReader));
}

// Empty when python3-olefile opens every file and lists its entries; else
// what it said.
std::string OlefileRefusal(const std::vector<fs::path>& files) {
  if (files.empty()) return {};
  std::string command =
      "/usr/bin/python3 -c \"import olefile,sys\nfor p in sys.argv[1:]:\n f=olefile.OleFileIO(p); f.listdir(); "
      "f.close()\"";
  for (const fs::path& file : files) command += " " + Quoted(file);
  const auto run = RunCommand(command);
  return run.status == 0 ? std::string() : run.output;
}

// Every record file under its own name is whole.
void ExpectEveryRecordWhole(const fs::path& root) {
  const std::vector<fs::path> records = FilesEndingIn(root, ".vsf");
  for (const fs::path& record : records) EXPECT_TRUE(ProgramReadsRecord(record)) << record;
  EXPECT_EQ(OlefileRefusal(records), "");
}

TEST(InterruptedRoad, AKillAtAnyPointOfTheRecordsWritesLeavesEachWholeOrAbsentAndTheNextRunPutsItRight) {
  // Each record is committed three times: made under its birth name, given
  // its class and moved into place, then the cycle. A row is a number of
  // commits written before the kill and the bytes of the next one.
  const struct Row {
    const char* moment;
    int commits;
    int bytes;
    std::size_t placed;  // record files under their names after the kill
    bool birth_left;
  } rows[] = {
      {"before the first commit", 0, 0, 0, true},
      {"inside the first commit", 0, 4096, 0, true},
      {"between the birth and the record's first commit", 1, 0, 0, true},
      {"inside the record's first commit", 1, 4096, 0, true},
      {"between commits, the record in place", 2, 0, 1, false},
      {"inside the cycle's commit", 2, 4096, 1, false},
      {"at the end of the first record", 3, 0, 1, true},
      {"inside the second record's cycle commit", 5, 4096, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.moment);
    TempFolder root{"kelo_killed_road"};
    const std::string point = std::to_string(row.commits) + ":" + std::to_string(row.bytes) + ":/Vsf/";
    const JobRun killed = RunJob("KELO_TEST_KILL_AT_WRITE=" + point + " " + Program() + " " + Quoted(root.path()));
    ASSERT_EQ(killed.status, 128 + 9) << killed.output;
    EXPECT_EQ(FilesEndingIn(root.path(), ".vsf").size(), row.placed);
    EXPECT_EQ(!FilesEndingIn(root.path(), ".vsf.part").empty(), row.birth_left);
    ExpectEveryRecordWhole(root.path());

    // The next start puts right what the kill left and loses nothing whole;
    // one cycle is enough to show it.
    const fs::path one_cycle = root / "one cycle";
    fs::create_directories(one_cycle);
    fs::copy_file(KELO_SOURCE_DIR "/devices/quorvane_demo/demo/demo_cycle_1.txt", one_cycle / "demo_cycle_1.txt");
    const JobRun next = RunJob(Program() + " " + Quoted(root.path()) + " " + Quoted(one_cycle));
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(next.listed.size(), 1u) << next.output;
    EXPECT_EQ(FilesEndingIn(root.path(), ".vsf").size(), row.placed + 1);
    EXPECT_TRUE(FilesEndingIn(root.path(), ".vsf.part").empty());
    ExpectEveryRecordWhole(root.path());
  }
}

// What the job said and left where its medium ran out: the cycles before
// the one it names are listed, each whole and holding its cycle, and no
// birth file stays behind.
void ExpectOnlyWholeRecordsAndTheFailedCycleNamed(const JobRun& run, const fs::path& root) {
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.output;
  EXPECT_EQ(run.output.find("in time"), std::string::npos) << run.output;
  for (const std::string& record : run.listed)
    EXPECT_NE(kelo::demo_road::ReadRecordedCycle(record), kelo::demo_road::RecordedCycle::kUnreadable) << record;
  if (run.status == 0) {
    EXPECT_EQ(run.listed.size(), kCycles) << run.output;
  } else if (run.listed.size() < kCycles) {
    const std::string named = "demonstration failed: demo_cycle_" + std::to_string(run.listed.size() + 1) + ".txt: ";
    EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
  }
  EXPECT_TRUE(FilesEndingIn(root, ".vsf.part").empty());
  ExpectEveryRecordWhole(root);
}

TEST(FullMedium, UnderAFileSizeLimitTheJobNamesTheCycleWhoseRecordIsNotWhole) {
  if (RunCommand("prlimit --version").status != 0)
    return kelo::sys::testing::SkipOrFailWithoutPeer("prlimit (util-linux) is not installed");
  const struct Row {
    unsigned long bytes;
    std::size_t listed;
  } rows[] = {{4000, 0}, {20000, 0}, {45000, 0}, {1ul << 20, kCycles}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    TempFolder root{"kelo_limited_road"};
    // The job's own handling of the limit: nothing here ignores the signal
    // for it.
    const JobRun run = RunJob("timeout 300 prlimit --fsize=" + std::to_string(row.bytes) + " " + Program() + " " +
                              Quoted(root.path()));
    ExpectOnlyWholeRecordsAndTheFailedCycleNamed(run, root.path());
    EXPECT_EQ(run.listed.size(), row.listed) << run.output;
  }
}

// Set in the environment of the case's run inside its namespaces.
constexpr const char* kInNamespace = "KELO_FULL_DISC_IN_NAMESPACE";

// Runs the current case again, alone, in a user and mount namespace of its
// own; its exit status.
int RunInNamespace() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  return RunCommand(std::string(kInNamespace) + "=1 unshare -rm " + Quoted(self) + " --gtest_filter=" +
                    info->test_suite_name() + "." + info->name() + " >&2")
      .status;
}

// The records' medium is a small file system of its own, mounted in the
// case's own namespaces and filled up to what a row leaves free.
TEST(FullMedium, OnAFullDiscTheJobNamesTheCycleWhoseRecordIsNotWhole) {
  if (std::getenv(kInNamespace) == nullptr) {
    if (RunCommand("unshare -rm true").status != 0)
      return kelo::sys::testing::SkipOrFailWithoutPeer("no user and mount namespace to mount a file system in");
    EXPECT_EQ(RunInNamespace(), 0) << "the run in its own namespaces failed";
    return;
  }
  const struct Row {
    int free_kb;
    std::size_t at_least_listed;
    std::size_t at_most_listed;
  } rows[] = {{8, 0, 0}, {60, 0, 1}, {150, 0, kCycles}, {600, kCycles, kCycles}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.free_kb);
    TempFolder medium{"kelo_full_road"};
    ASSERT_EQ(::mount("tmpfs", medium.path().c_str(), "tmpfs", 0, "size=2m"), 0) << std::strerror(errno);
    const auto filled = RunCommand("dd if=/dev/zero of=" + Quoted(medium / "fill") + " bs=1k count=" +
                                   std::to_string(2048 - row.free_kb));
    const fs::path root = medium / "records";
    const JobRun run = RunJob("timeout 300 " + Program() + " " + Quoted(root));
    EXPECT_EQ(filled.status, 0) << filled.output;
    ExpectOnlyWholeRecordsAndTheFailedCycleNamed(run, root);
    EXPECT_GE(run.listed.size(), row.at_least_listed) << run.output;
    EXPECT_LE(run.listed.size(), row.at_most_listed) << run.output;
    ::umount2(medium.path().c_str(), MNT_DETACH);
  }
}

}  // namespace

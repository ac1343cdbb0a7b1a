/*
 * Checks the log file through what stands on disk after each step: the change to the previous file
 * when the log is full, the gathering of lines in a batch, and what happens when the file under
 * the name is gone or is not a regular one. A batch holds lines back only while it lives, which is
 * why the tests give it a scope of its own. The last test covers the message entries, which need
 * no file.
 */
#include "programs/kelocontroller/core/server_log.h"

#include "programs/kelocontroller/core/audit_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

// A file that is missing reads as an empty string, just as an empty one does.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines gathered in a batch go to the file they belong to.
TEST(ServerLogTest, AFullLogBecomesThePreviousFile) {
  for (const bool batched : {false, true}) {
    kelo::sys::testing::TempFolder folder("controller_log");
    {
      std::ofstream old(folder / "svr.log.1");
      old << "oldest\n";
    }
    CServerLog log(folder / "svr.log");
    ASSERT_TRUE(log.Create());
    {
      std::optional<CServerLog::Batch> batch;
      if (batched) batch.emplace(log);
      for (int i = 0; i < 1000; ++i) ASSERT_TRUE(log.Append("line " + std::to_string(i) + "\n"));
      EXPECT_EQ(Read(folder / "svr.log.1"), "oldest\n");
      ASSERT_TRUE(log.Append("line 1000"));
    }
    // Read after the scope has ended the batch. The line was given without a line end and has one
    // in the file.
    EXPECT_EQ(Read(folder / "svr.log"), "line 1000\n") << batched;
    const std::string previous = Read(folder / "svr.log.1");
    EXPECT_EQ(previous.substr(0, 7), "line 0\n") << batched;
    EXPECT_EQ(std::count(previous.begin(), previous.end(), '\n'), 1000) << batched;
  }
}

TEST(ServerLogTest, ALogStartedEarlierCountsItsLines) {
  kelo::sys::testing::TempFolder folder("controller_log");
  {
    std::ofstream earlier(folder / "svr.log");
    for (int i = 0; i < 1000; ++i) earlier << "x\n";
  }
  CServerLog log(folder / "svr.log");
  // Create is not called here: Append itself has to find the 1000 lines already there. A text with
  // its own line ends gets no further one.
  ASSERT_TRUE(log.Append("first of the new file\n\n"));
  EXPECT_EQ(Read(folder / "svr.log"), "first of the new file\n\n");
}

TEST(ServerLogTest, ABatchWritesItsLinesTogetherWhenItEnds) {
  kelo::sys::testing::TempFolder folder("controller_log");
  CServerLog log(folder / "svr.log");
  ASSERT_TRUE(log.Create());
  {
    const CServerLog::Batch batch(log);
    ASSERT_TRUE(log.Append("first\n"));
    ASSERT_TRUE(log.Append("second"));
    EXPECT_EQ(Read(folder / "svr.log"), "");
  }
  EXPECT_EQ(Read(folder / "svr.log"), "first\nsecond\n");
  ASSERT_TRUE(log.Append("alone"));
  EXPECT_EQ(Read(folder / "svr.log"), "first\nsecond\nalone\n");
  // A batch that grows large does not wait for its end.
  const CServerLog::Batch batch(log);
  // The text alone reaches the limit, so it is written while the batch still lives; the added line
  // end is the 1 in the sum below.
  const std::string wide(CServerLog::kMaxPendingBytes, 'w');
  ASSERT_TRUE(log.Append(wide));
  EXPECT_EQ(Read(folder / "svr.log").size(), std::string("first\nsecond\nalone\n").size() + wide.size() + 1);
}

// The file stays open between lines; the name is what counts.
TEST(ServerLogTest, ALogDeletedOrMovedAwayIsMadeAnewUnderItsName) {
  struct Case {
    const char* what;
    bool moved;
  };
  for (const Case& c : {Case{"deleted", false}, Case{"moved away", true}}) {
    kelo::sys::testing::TempFolder folder("controller_log");
    kelo::sys::ManualClock clock(1000, 0);
    kelo::sys::ScopedClockOverride use(clock);
    CServerLog log(folder / "svr.log");
    ASSERT_TRUE(log.Append("before"));
    if (c.moved) {
      std::filesystem::rename(folder / "svr.log", folder / "kept.log");
      // A moved file is looked for only after the check interval, so the clock passes it; a
      // deleted one is noticed with the clock standing still.
      clock.Advance(CServerLog::kNameCheckMs);
    } else {
      std::filesystem::remove(folder / "svr.log");
    }
    ASSERT_TRUE(log.Append("after")) << c.what;
    EXPECT_EQ(Read(folder / "svr.log"), "after\n") << c.what;
    if (c.moved) EXPECT_EQ(Read(folder / "kept.log"), "before\n");
  }
}

// A pipe under the name would hold the controller's loop until a reader
// came; nothing but a regular file is written.
TEST(ServerLogTest, APipeUnderTheNameIsRefusedWithoutWaiting) {
  kelo::sys::testing::TempFolder folder("controller_log");
  // Opening a pipe for writing normally blocks until a reader opens it, and no reader comes here.
  ASSERT_EQ(::mkfifo((folder / "svr.log").c_str(), 0600), 0);
  CServerLog log(folder / "svr.log");
  EXPECT_FALSE(log.Create());
  EXPECT_FALSE(log.Append("line"));
}

}  // namespace
}  // namespace kelo::controller

namespace kelo::controller {
namespace {

TEST(AuditEntryTest, MessagesCarryTheirSourceOrTheRunningAccount) {
  // Trailing line ends and blanks are cut from the text, and a given source is taken as the user.
  const AuditEntry own = MakeMessage(4, "Database online\n\n  ", kControllerSource);
  EXPECT_EQ(own.text, "Database online");
  EXPECT_EQ(own.user, "KELO_CONTROLLER");
  EXPECT_EQ(own.level, 4);
  EXPECT_EQ(own.date.size(), 10u);
  EXPECT_EQ(own.date[4], '-');
  EXPECT_EQ(own.time.size(), 8u);
  EXPECT_EQ(own.time[2], ':');
  // An empty source is filled in with an account, so the user is not empty.
  EXPECT_FALSE(MakeMessage(1, "x", "").user.empty());
}

}  // namespace
}  // namespace kelo::controller

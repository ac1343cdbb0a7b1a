/*
 * Checks the change to a new log file at 1000 lines, both for lines written by the log itself and
 * for lines found at the start, and the fields of an audit message. The log tests compare whole
 * files, byte for byte.
 */
#include "controller/core/server_log.h"

#include "controller/core/audit_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ServerLogTest, AFullLogBecomesThePreviousFile) {
  kelo::sys::testing::TempFolder folder("controller_log");
  {
    std::ofstream old(folder / "svr.log.1");
    old << "oldest\n";
  }
  CServerLog log(folder / "svr.log");
  ASSERT_TRUE(log.Create());
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(log.Append("line " + std::to_string(i) + "\n"));
  // The thousandth line still fits; the older file is untouched until one more line comes.
  EXPECT_EQ(Read(folder / "svr.log.1"), "oldest\n");
  ASSERT_TRUE(log.Append("line 1000"));
  EXPECT_EQ(Read(folder / "svr.log"), "line 1000\n");
  const std::string previous = Read(folder / "svr.log.1");
  // The previous file now begins with the first line of the full log, so "oldest" was replaced and
  // not added to.
  EXPECT_EQ(previous.substr(0, 7), "line 0\n");
  EXPECT_EQ(std::count(previous.begin(), previous.end(), '\n'), 1000);
}

TEST(ServerLogTest, ALogStartedEarlierCountsItsLines) {
  kelo::sys::testing::TempFolder folder("controller_log");
  {
    std::ofstream earlier(folder / "svr.log");
    // Written past CServerLog, so only a count taken from the file can tell that it is full.
    for (int i = 0; i < 1000; ++i) earlier << "x\n";
  }
  CServerLog log(folder / "svr.log");
  // One of the two breaks is removed and one is written again, so the blank line stays in the
  // file.
  ASSERT_TRUE(log.Append("first of the new file\n\n"));
  EXPECT_EQ(Read(folder / "svr.log"), "first of the new file\n\n");
}

}  // namespace
}  // namespace kelo::controller

namespace kelo::controller {
namespace {

TEST(AuditEntryTest, MessagesCarryTheirSourceOrTheRunningAccount) {
  const AuditEntry own = MakeMessage(4, "Database online\n\n  ", kControllerSource);
  EXPECT_EQ(own.text, "Database online");
  EXPECT_EQ(own.user, "KELO_CONTROLLER");
  EXPECT_EQ(own.level, 4);
  // Only the shape is checked, ten characters for the date and eight for the time, since the
  // values change with the clock.
  EXPECT_EQ(own.date.size(), 10u);
  EXPECT_EQ(own.date[4], '-');
  EXPECT_EQ(own.time.size(), 8u);
  EXPECT_EQ(own.time[2], ':');
  // An empty source is replaced by some account name, which differs between machines.
  EXPECT_FALSE(MakeMessage(1, "x", "").user.empty());
}

}  // namespace
}  // namespace kelo::controller

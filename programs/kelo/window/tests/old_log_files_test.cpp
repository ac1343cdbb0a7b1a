// The start-up's removal of old message logs in a folder of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/sys/testing/temp_folder.h"
#include "programs/kelo/window/old_log_files.h"

namespace kelo::frame {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;

class OldLogFilesTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name, hours age) {
    const fs::path path = folder_ / name;
    std::ofstream(path) << "log";
    // The temporary stream above has closed by now, so no later write can renew the time set here.
    fs::last_write_time(path, now_ - age);
    return path;
  }

  kelo::sys::testing::TempFolder temp_{"kelo_old_logs"};
  // Initialised from temp_, which must therefore stay declared before it.
  const fs::path folder_ = temp_.path();
  // One instant serves both the ages and the calls, so a slow run cannot shift the boundary case.
  const fs::file_time_type now_ = fs::file_time_type::clock::now();
};

TEST_F(OldLogFilesTest, OnlyLogsOlderThan29WholeDaysGo) {
  const hours day(24);
  const fs::path old_log = File("20240101.Log", 30 * day);
  const fs::path upper_case = File("20240102.LOG", 40 * day);
  // 719 hours make 29 whole days and stay; the 720 hours of old_log make 30 and go.
  const fs::path almost = File("20240103.Log", 30 * day - hours(1));
  const fs::path fresh = File("20240104.Log", hours(1));
  const fs::path other = File("notes.txt", 40 * day);
  const fs::path outside = File("target.bin", 40 * day);
  // Reading the time through the link gives the target's 40 days, so age alone would not spare it.
  fs::create_symlink(outside, folder_ / "link.Log");
  fs::create_directory(folder_ / "old.Log");
  fs::last_write_time(folder_ / "old.Log", now_ - 40 * day);

  EXPECT_EQ(DeleteOldLogFiles(folder_, ".Log", now_), 2);
  EXPECT_FALSE(fs::exists(old_log));
  EXPECT_FALSE(fs::exists(upper_case));
  for (const fs::path& kept : {almost, fresh, other, outside, folder_ / "old.Log"}) {
    EXPECT_TRUE(fs::exists(kept)) << kept;
  }
  // Looks at the link itself, where exists() would follow it to the target.
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.Log"));
  EXPECT_EQ(DeleteOldLogFiles(folder_ / "missing", ".Log", now_), 0);
}

}  // namespace
}  // namespace kelo::frame

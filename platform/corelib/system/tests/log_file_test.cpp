#include "platform/corelib/system/log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/corelib/system/file_version_info.h"
#include "platform/sys/clock.h"

namespace fs = std::filesystem;

KELO_MODULE_VERSION(5, 2, 17, 3, u"Kelo", u"Quorvane");

namespace {

using kelo::corelib::CFileVersionInfo;
using kelo::corelib::CLogFile;

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("corelib_log_" + std::to_string(::getpid()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string At(const std::string& name) const { return (root_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path root_;
};

TEST_F(LogFileTest, AppendCreatesFoldersAndKeepsWhatIsThere) {
  std::string path = At("a\\b\\run.log");
  EXPECT_TRUE(CLogFile::Append(path.c_str(), "one", false));
  EXPECT_TRUE(CLogFile::Append(path.c_str(), " two", true));
  EXPECT_TRUE(CLogFile::Append(path.c_str(), nullptr, true));
  EXPECT_EQ(Read(At("a/b/run.log")), "one two\r\n\r\n");
  EXPECT_FALSE(CLogFile::Append("", "x", true));
  EXPECT_FALSE(CLogFile::Append(nullptr, "x", true));
}

TEST_F(LogFileTest, DeleteOldFilesGoesByWholeDaysOfAge) {
  for (const char* name : {"old.log", "other.txt"}) std::ofstream(root_ / name) << "x";
  fs::create_directories(root_ / "sub.log");
  const auto now = static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(std::time(nullptr)));
  constexpr ULONGLONG kHour = 3600ULL * 10000000ULL;
  kelo::sys::ManualClock clock(0, now + (29 * 24 + 23) * kHour);
  kelo::sys::ScopedClockOverride useClock(clock);
  CLogFile::DeleteOldFiles(root_.c_str(), "LOG");
  EXPECT_TRUE(fs::exists(root_ / "old.log"));
  clock.SetUtcFileTime(now + 30 * 24 * kHour + kHour);
  CLogFile::DeleteOldFiles(root_.c_str(), "log");
  EXPECT_FALSE(fs::exists(root_ / "old.log"));
  EXPECT_TRUE(fs::exists(root_ / "other.txt"));
  EXPECT_TRUE(fs::is_directory(root_ / "sub.log"));
}

TEST_F(LogFileTest, VersionInfoOfTheProgramAndOfFilesWithout) {
  CFileVersionInfo info;
  ASSERT_TRUE(info.Create(nullptr));
  const WORD parts[] = {3, 17, 2, 5, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(info.GetFileVersionPart(i), parts[i]) << i;
    EXPECT_EQ(info.GetProductVersionPart(i), parts[i]) << i;
  }
  EXPECT_STREQ(info.GetCompanyName(), "Quorvane");
  EXPECT_STREQ(info.GetProductName(), "Kelo");
  EXPECT_STREQ(info.GetFileVersion(), "5.2.17.3");
  EXPECT_EQ(info.GetFileDate().GetStatus(), COleDateTime::null);

  std::ofstream(At("plain.txt")) << "no version";
  for (std::string path : {At("plain.txt"), At("missing.dll")}) {
    EXPECT_FALSE(info.CreateFromFile(path.c_str())) << path;
    EXPECT_EQ(info.GetFileVersionPart(3), 0);
    EXPECT_STREQ(info.GetCompanyName(), "");
    EXPECT_STREQ(info.GetFileVersion(), "");
  }
}

}  // namespace

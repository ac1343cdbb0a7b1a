// The link's log files: which exist at each level, their names, the
// private folder, and no password in any of them.
#include "kits/companion/link/pramix_log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kits/companion/link/pramix_request.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::link {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Files(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PramixLogTest, EachLevelKeepsItsFilesInAPrivateFolder) {
  kelo::sys::testing::TempFolder root("link_log");
  struct Case {
    int level;
    std::size_t files;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}};
  for (const Case& c : cases) {
    const fs::path folder = root.path() / std::to_string(c.level);
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    CPramixLog log("0000ABCD");
    log.LogInit(c.level, folder.string(), "Server");
    EXPECT_TRUE(log.WriteLog("[07D1$x$1]", "<Pramix/>", "Request ", ""));
    EXPECT_EQ(Files(folder).size(), c.files) << c.level;
    if (c.level == 0) continue;
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << c.level;
    EXPECT_TRUE(std::regex_match(fs::path(log.short_path()).filename().string(),
                                 std::regex(R"(Server_0000ABCD_00000_\d{8}-\d{9}\.log)")));
    EXPECT_TRUE(std::regex_search(ReadAll(log.short_path()),
                                  std::regex(R"(^\d{4}-\d\d-\d\d-\d\d:\d\d:\d\d\.\d{3}   LogInit      Old: 0 new \d   \r\n)"
                                             R"(.{23}   Request    \[07D1\$x\$1\]\r\n$)")))
        << ReadAll(log.short_path());
  }
}

TEST(PramixLogTest, RaisingTheLevelOpensNewFilesAndLoweringItClosesThem) {
  kelo::sys::testing::TempFolder root("link_log");
  const std::string folder = (root.path() / "DCOM").string();
  CPramixLog log("0000ABCD");
  log.LogInit(1, folder, "Server");
  const std::string first = log.short_path();
  EXPECT_TRUE(log.long_path().empty());
  log.LogInit(2, folder, "Server");
  EXPECT_NE(log.short_path(), first);
  EXPECT_FALSE(log.long_path().empty());
  EXPECT_EQ(Files(folder).size(), 3u);
  log.LogInit(1, folder, "Server");
  EXPECT_TRUE(log.long_path().empty());
  log.LogInit(0, folder, "Server");
  EXPECT_TRUE(log.short_path().empty());
  EXPECT_EQ(Files(folder).size(), 3u);
}

TEST(PramixLogTest, NoPasswordReachesAnyLogFile) {
  kelo::sys::testing::TempFolder root("link_log");
  const std::string folder = (root.path() / "DCOM").string();
  CPramixLog log("0000ABCD");
  log.LogInit(2, folder, "Server");
  std::int32_t counter = 0;
  for (const std::int32_t kind : {3065, 6000}) {
    CPramixRequest request("0000ABCD", counter, kind);
    request.Build("anna");
    request.SetCredentials("anna", "Geh\"eim&42");
    ASSERT_TRUE(log.WriteLog(request.id(), request.text(), "Request ", ""));
  }
  std::size_t redacted = 0;
  for (const std::string& name : Files(folder)) {
    const std::string text = ReadAll(fs::path(folder) / name);
    EXPECT_EQ(text.find("Geh"), std::string::npos) << name;
    EXPECT_EQ(text.find("eim"), std::string::npos) << name;
    for (std::size_t at = text.find("Password=\"***\""); at != std::string::npos;
         at = text.find("Password=\"***\"", at + 1))
      ++redacted;
  }
  EXPECT_EQ(redacted, 2u);
  EXPECT_EQ(RedactPasswords("a Password=\"x\" b Password=\"\" c Password=\"open"), "a Password=\"***\" b Password=\"***\" c Password=\"***");
}

}  // namespace
}  // namespace kelo::controller::link

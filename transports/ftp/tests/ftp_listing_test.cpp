// What the FTP transport makes of listings and of the names in them.
#include <gtest/gtest.h>

#include "transports/ftp/ftp_listing.h"

namespace kelo::ftp {
namespace {

// Pins down how listing text becomes entries, which remote names and paths count as safe, and how
// masks and PWD replies are read. Each test passes literal text to the functions of the listing
// header and compares the results, so none needs a server.
TEST(FtpListing, UnixAndDosLinesGiveNamesAndKinds) {
  std::string listing =
      "total 3\r\n"
      "-rw-r--r--   1 owner group        600 Jan 01 10:00 cycle 1.txt\r\n"
      "drwxr-xr-x   2 owner group       4096 Jan 01 10:00 x.txt\r\n"
      "lrwxrwxrwx   1 owner group          4 Jan 01 10:00 last.txt -> cycle 1.txt\r\n"
      "01-02-24  10:00AM       <DIR>          LOGS\r\n"
      "01-02-24  10:01AM                  123 RUN.DAT\r\n"
      "garbage that is no listing line\r\n";
  std::vector<FtpEntry> entries = ParseListing(listing);
  // Seven lines give five entries: the total line and the garbage line are left out without
  // spoiling the rest.
  ASSERT_EQ(entries.size(), 5u);
  // A link counts as a file and its name ends before the arrow.
  const std::pair<const char*, bool> expected[] = {
      {"cycle 1.txt", false}, {"x.txt", true}, {"last.txt", false}, {"LOGS", true}, {"RUN.DAT", false}};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].first);
    EXPECT_EQ(entries[i].directory, expected[i].second) << entries[i].name;
  }
}

TEST(FtpListing, OnlyPlainNamesOfTheFolderAreTouched) {
  // The CR LF case would end the command line and start a DELE of its own; "..a" shows that
  // leading dots alone are no reason to refuse.
  const std::pair<const char*, bool> cases[] = {
      {"a.txt", true},         {"cycle 1.txt", true}, {"", false},          {".", false},
      {"..", false},           {"../a.txt", false},   {"/etc/passwd", false}, {"sub/a.txt", false},
      {"..\\a.txt", false},    {"a\r\nDELE b", false}, {"..a", true},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(IsSafeRemoteName(name), safe) << name;
  EXPECT_FALSE(IsSafeRemotePath("/data\r\nRMD /"));
  EXPECT_TRUE(IsSafeRemotePath("/data/run 1"));
}

TEST(FtpListing, MasksAndPwdReplies) {
  EXPECT_TRUE(MatchesMask("*", "a.txt"));
  EXPECT_TRUE(MatchesMask("*.txt", "a.txt"));
  EXPECT_FALSE(MatchesMask("*.txt", "a.TXT"));
  EXPECT_TRUE(MatchesMask("LOG??.DAT", "LOG01.DAT"));
  EXPECT_EQ(FolderFromPwdReply("257 \"/data\" is the current directory."), "/data");
  // A doubled quote stands for one quote within the folder name.
  EXPECT_EQ(FolderFromPwdReply("257 \"/say \"\"hi\"\"\" created"), "/say \"hi\"");
  EXPECT_EQ(FolderFromPwdReply("257 no quotes"), "");
  EXPECT_EQ(FolderFromPwdReply("257 \"/unterminated"), "");
}

}  // namespace
}  // namespace kelo::ftp

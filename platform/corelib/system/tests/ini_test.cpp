/*
 * Checks CIni against a real settings file in a folder of its own. WriteFile and ReadFile go
 * around CIni with plain streams where a test needs exact bytes going in or coming out; the other
 * tests write through CIni and read back. Steps within one test build on the file the earlier
 * steps left, so their order counts. Reads often pass a default that differs from the expected
 * value, so falling back to it shows as a failure.
 */
#include "platform/corelib/system/ini.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text/testing/scoped_locale.h"

namespace {

using kelo::text::testing::kGermanLocale;
using kelo::text::testing::ScopedLocale;
using kelo::corelib::CIni;
using kelo::corelib::IniIntPair;

class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("corelib_ini_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "settings.ini").string();
    // Only the path is set here. The file does not exist yet, and tests that skip WriteFile rely
    // on the first write to create it.
    ini_.SetPathName(path_.c_str());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The temporary stream closes at the end of the statement, so the content is on disk before CIni
  // reads it. Binary mode leaves line ends as given.
  void WriteFile(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
  std::string ReadFile() {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path folder_;
  std::string path_;
  CIni ini_;
};

TEST_F(IniTest, ReadsNamesWithoutRegardToCaseAndTrimsThem) {
  // Line ends are mixed on purpose, and blanks surround a key and its value.
  WriteFile("; settings\n[Copy]\n  Source = c:\\data  \r\nTarget=\r\n[Other]\nx=1\n");
  EXPECT_STREQ(ini_.GetString("COPY", "source"), "c:\\data");
  // A key with an empty value is still present, and a null section matches nothing.
  EXPECT_TRUE(ini_.HasKey("copy", "TARGET"));
  EXPECT_FALSE(ini_.HasKey("copy", "Missing"));
  EXPECT_FALSE(ini_.HasKey(nullptr, "Source"));
  EXPECT_STREQ(ini_.GetString("Copy", "Missing", "dflt"), "dflt");
  EXPECT_TRUE(ini_.HasSection("oTHER"));
  CStringArray keys;
  ini_.GetKeys("Copy", keys);
  ASSERT_EQ(keys.GetSize(), 2);
  // Names are listed in file order with the spelling of the file, though lookups ignore case.
  EXPECT_STREQ(keys[0], "Source");
  EXPECT_STREQ(keys[1], "Target");
}

TEST_F(IniTest, WritesWithCrLfAndKeepsOtherLines) {
  WriteFile("; kept\n[Copy]\nSource=a\n");
  EXPECT_TRUE(ini_.WriteString("copy", "Target", "b"));
  // A null value writes an empty one, whereas the Win32 profile call would delete the key.
  EXPECT_TRUE(ini_.WriteString("New", "k", nullptr));
  // One write turns every line end into CR LF, not just that of the new line. "Target" joins the
  // existing section despite the different case, and "New" goes to the end.
  EXPECT_EQ(ReadFile(), "; kept\r\n[Copy]\r\nSource=a\r\nTarget=b\r\n[New]\r\nk=\r\n");
  EXPECT_FALSE(ini_.WriteString(nullptr, "k", "v"));
  EXPECT_FALSE(ini_.WriteString("s", nullptr, "v"));
}

TEST_F(IniTest, NumbersInBases) {
  // Outside base 10 a negative number is written as its 32-bit pattern, so -1 becomes "FFFFFFFF",
  // and reading that must give -1 again and not a clamped maximum.
  struct Case {
    int value;
    int base;
    const char* text;
  } cases[] = {{-1, 16, "FFFFFFFF"}, {5, 2, "101"}, {0, 2, "0"}, {8, 8, "10"}, {-42, 10, "-42"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ini_.WriteInt("n", "v", c.value, c.base));
    EXPECT_STREQ(ini_.GetString("n", "v"), c.text);
    EXPECT_EQ(ini_.GetInt("n", "v", 7, c.base), c.value) << c.text;
  }
  ini_.WriteUInt("n", "u", 4000000000u, 10);
  EXPECT_EQ(ini_.GetUInt("n", "u", 0, 10), 4000000000u);
  EXPECT_EQ(ini_.GetInt("n", "missing", 7, 10), 7);
  // Only the first 63 characters of a number count.
  ini_.WriteString("n", "long", (std::string(62, '0') + "1" + std::string(37, '9')).c_str());
  // The 1 is the 63rd character, after 62 zeros; the 37 nines behind it are ignored.
  EXPECT_EQ(ini_.GetInt("n", "long", 0, 10), 1);
  ini_.WriteDouble("n", "d", 2.5, 2);
  EXPECT_STREQ(ini_.GetString("n", "d"), "2.50");
  // The sum starts from the stored text: 2.50 + 0.25 = 2.75.
  ini_.AddToDouble("n", "d", 0.25, 3);
  EXPECT_DOUBLE_EQ(ini_.GetDouble("n", "d", 0), 2.75);
  ini_.WriteDouble("n", "big", 1e300);
  EXPECT_DOUBLE_EQ(ini_.GetDouble("n", "big", 0), 1e300);
  // A missing key counts as 0, so the two calls give 0 + 3 + 4 = 7.
  ini_.AddToInt("n", "count", 3);
  ini_.AddToInt("n", "count", 4);
  EXPECT_EQ(ini_.GetInt("n", "count"), 7);
}

TEST_F(IniTest, Booleans) {
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {{"Yes", true}, {"TRUE", true}, {"2", true}, {"-1", true},
               {"no", false}, {"off", false}, {"0", false}};
  for (const Case& c : cases) {
    ini_.WriteString("b", "v", c.text);
    // The default is the opposite of the expected answer, so an unrecognised word cannot pass by
    // luck.
    EXPECT_EQ(ini_.GetBool("b", "v", !c.expected), c.expected) << c.text;
  }
  ini_.WriteString("b", "v", "");
  // An empty value is no answer, and the default stands.
  EXPECT_TRUE(ini_.GetBool("b", "v", true));
  // A missing key counts as false, so the first toggle writes "1".
  ini_.ToggleBool("b", "t");
  EXPECT_STREQ(ini_.GetString("b", "t"), "1");
}

TEST_F(IniTest, HexBlocksAndPairs) {
  BYTE out[4] = {};
  ini_.WriteString("h", "v", "0A0b");
  // The last argument skips whole bytes, not digits: 1 passes over "0A" and leaves "0b", in either
  // case of letter.
  EXPECT_EQ(ini_.GetHexBlock("h", "v", out, sizeof out, 1), 1u);
  EXPECT_EQ(out[0], 0x0B);
  // Without a buffer the call returns the number of bytes available.
  EXPECT_EQ(ini_.GetHexBlock("h", "v", nullptr, 0, 0), 2u);
  // An offset at the end of the two bytes leaves nothing to copy.
  EXPECT_EQ(ini_.GetHexBlock("h", "v", out, sizeof out, 2), 0u);
  ini_.WriteString("h", "v", "0A0Z");
  // One bad digit voids the whole block, even though "0A" before it is valid.
  EXPECT_EQ(ini_.GetHexBlock("h", "v", out, sizeof out, 0), 0u);
  const BYTE bytes[] = {0x00, 0xFF, 0x10};
  ini_.WriteHexBlock("h", "b", bytes, 3);
  EXPECT_STREQ(ini_.GetString("h", "b"), "00FF10");
  IniIntPair pair{-1, 70000};
  ini_.WriteIntPair("h", "p", pair);
  IniIntPair read = ini_.GetIntPair("h", "p", IniIntPair{0, 0});
  EXPECT_EQ(read.first, -1);
  EXPECT_EQ(read.second, 70000);
  // "00FF10" is not a pair, so the default comes back whole.
  EXPECT_EQ(ini_.GetIntPair("h", "b", IniIntPair{3, 4}).first, 3);
}

TEST_F(IniTest, NumbersIgnoreTheUserInterfaceLocale) {
  std::string d, e;
  double f = 0;
  {
    // German uses a decimal comma. Following the locale, a write would give "1,50", and a read of
    // "2.75" would stop at 2. The results are copied out and compared after the locale is
    // restored.
    ScopedLocale german(LC_ALL, kGermanLocale);
    ASSERT_TRUE(german.switched()) << kGermanLocale << " is not installed (scripts/setup.sh generates it)";
    EXPECT_TRUE(ini_.WriteDouble("n", "d", 1.5, 2));
    EXPECT_TRUE(ini_.WriteDouble("n", "e", 0.25));
    ini_.WriteString("n", "f", "2.75");
    d = ini_.GetString("n", "d").GetString();
    e = ini_.GetString("n", "e").GetString();
    f = ini_.GetDouble("n", "f", 0);
  }
  EXPECT_EQ(d, "1.50");
  EXPECT_EQ(e, "0.250000");
  EXPECT_DOUBLE_EQ(f, 2.75);
}

TEST_F(IniTest, Lists) {
  char buffer[64];
  CStringArray items;
  // Empty items vanish and blanks around items go, so "a, b,,c" gives three items. The length
  // returned leaves out the closing zero: 6 for the 7 characters of the first list. Asking without
  // a buffer returns the full 7.
  struct Case {
    const char* value;
    const char* delimiter;
    std::string items;  // double-zero list
  } cases[] = {
      {"a, b,,c", ",", std::string("a\0b\0c\0\0", 7)},
      {"x; y", "; ", std::string("x\0y\0\0", 5)},
  };
  for (const Case& c : cases) {
    ini_.WriteString("l", "v", c.value);
    DWORD length = ini_.GetList("l", "v", buffer, sizeof buffer, c.delimiter, true);
    EXPECT_EQ(std::string(buffer, length + 1), c.items) << c.value;
    EXPECT_EQ(ini_.GetList("l", "v", nullptr, 0, c.delimiter, true), length + 1);
  }
  // An empty delimiter keeps the value whole, and the size asked for holds it as a list.
  ini_.WriteString("l", "v", "a, b");
  // Here the returned length is that of the text, 4, while the size asked for is 6 because two
  // zeros follow it.
  EXPECT_EQ(ini_.GetList("l", "v", buffer, sizeof buffer, "", true), 4u);
  EXPECT_EQ(std::string(buffer, 6), std::string("a, b\0\0", 6));
  EXPECT_EQ(ini_.GetList("l", "v", nullptr, 0, "", true), 6u);
  ini_.GetList("l", "v", items, "", true);
  ASSERT_EQ(items.GetSize(), 1);
  EXPECT_STREQ(items[0], "a, b");
  // Items are cut so the list stays inside a small buffer.
  EXPECT_EQ(CIni::SplitList("abc,def", buffer, 7, ",", false), 6u);
  EXPECT_EQ(std::string(buffer, 7), std::string("abc\0d\0\0", 7));
  items.RemoveAll();
  items.Add("1");
  items.Add("2");
  // A count of -1 takes the whole array, and a null delimiter means a comma.
  ini_.WriteList("l", "w", &items, -1, nullptr);
  EXPECT_STREQ(ini_.GetString("l", "w"), "1,2");
}

TEST_F(IniTest, CopiesAndMovesSectionsAndKeys) {
  WriteFile("[A]\nk=1\nj=2\n[B]\nz=9\n");
  // A section cannot be copied onto itself under another case. The bare line feeds that remain
  // show that the file was not even rewritten.
  EXPECT_FALSE(ini_.CopySection("A", "a", false));
  EXPECT_EQ(ReadFile(), "[A]\nk=1\nj=2\n[B]\nz=9\n");
  // True refuses a target that exists; false replaces it as a whole, so "z" is gone and not
  // merged.
  EXPECT_FALSE(ini_.CopySection("A", "B", true));
  EXPECT_TRUE(ini_.CopySection("A", "B", false));
  EXPECT_FALSE(ini_.HasKey("B", "z"));
  EXPECT_EQ(ini_.GetInt("B", "j"), 2);
  EXPECT_TRUE(ini_.MoveKey("A", "k", "C", "k2", false));
  EXPECT_FALSE(ini_.HasKey("A", "k"));
  EXPECT_EQ(ini_.GetInt("C", "k2"), 1);
  EXPECT_FALSE(ini_.CopyKey("C", "K2", "c", "k2", false));
  EXPECT_TRUE(ini_.MoveSection("C", "D", true));
  EXPECT_FALSE(ini_.HasSection("C"));
  CStringArray sections;
  ini_.GetSections(sections);
  ASSERT_EQ(sections.GetSize(), 3);
  EXPECT_STREQ(sections[2], "D");
  // Deleting what is not there counts as success.
  EXPECT_TRUE(ini_.DeleteKey("nowhere", "x"));
}

TEST(IniFile, MissingFileReadsEmptyAndIsNotCreatedByReading) {
  CIni ini("/nonexistent-folder-corelib/x.ini");
  EXPECT_STREQ(ini.GetString("a", "b", "d"), "d");
  EXPECT_FALSE(ini.HasSection("a"));
  // The write fails because the folder is missing, and it must not create that folder.
  EXPECT_FALSE(ini.WriteString("a", "b", "c"));
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder-corelib"));
}

}  // namespace

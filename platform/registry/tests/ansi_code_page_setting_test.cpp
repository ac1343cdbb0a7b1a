/*
 * Checks how the process's ANSI code page is picked: from the locale in LC_ALL, unless the
 * AnsiCodePage value in the machine hive overrides it. The fixture puts a Polish locale in place,
 * Store writes the value, and each later ChooseAnsiCodePage or UseInstallationAnsiCodePage decides
 * afresh from both. After the second of these, GetACP and the text conversions show which page is
 * in force.
 */
#include "platform/registry/ansi_code_page_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/tests/registry_test_support.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"

namespace kelo::registry::testing {
namespace {

// A Polish installation: its locale's legacy character set says so, and a
// test may set the machine's setting over it.
class AnsiCodePageSetting : public RegistryTest {
 public:
  static void Store(DWORD type, const std::vector<BYTE>& data) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quorvane\\Kelo");
    ASSERT_EQ(RegSetValueExW(key, u"AnsiCodePage", 0, type, data.data(), static_cast<DWORD>(data.size())),
              static_cast<LONG>(ERROR_SUCCESS));
    RegCloseKey(key);
  }
  // The number's bytes as they lie in memory; on a little-endian machine 1253 (0x04E5) becomes E5
  // 04 00 00.
  static std::vector<BYTE> Dword(DWORD value) {
    const auto* p = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(p, p + sizeof value);
  }

 private:
  // Members are built in this order, so LC_ALL already names the Polish locale when GetACP() is
  // read for page_.
  kelo::text::testing::ScopedLocaleVariable locale_{"LC_ALL", "pl_PL.ISO-8859-2"};
  kelo::text::testing::ScopedAnsiCodePage page_{GetACP()};
};

TEST_F(AnsiCodePageSetting, WithoutTheSettingTheLocaleDecides) {
  const AnsiCodePageChoice choice = ChooseAnsiCodePage();
  EXPECT_EQ(choice.codePage, 1250u);
  EXPECT_EQ(choice.problem, "");
}

TEST_F(AnsiCodePageSetting, AUsableSettingOverridesTheLocaleAndAnyOtherIsReported) {
  struct Case {
    const char* label;
    DWORD type;
    std::vector<BYTE> data;
    UINT expected;
  } cases[] = {
      {"number", REG_DWORD, Dword(1253), 1253},
      {"text", REG_SZ, Text(u"1251"), 1251},
      {"Western", REG_DWORD, Dword(1252), 1252},
      {"unknown page", REG_DWORD, Dword(4711), 1250},
      {"UTF-16, no byte page", REG_DWORD, Dword(1200), 1250},
      {"no number", REG_SZ, Text(u"1251 Cyrillic"), 1250},
      {"empty text", REG_SZ, Text(u""), 1250},
      {"binary", REG_BINARY, {0xE2, 0x04}, 1250},
  };
  // Each round overwrites the same value. The binary case holds 0x04E2, which is 1250 itself, yet
  // its type alone gets it reported.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Store(c.type, c.data);
    const AnsiCodePageChoice choice = ChooseAnsiCodePage();
    EXPECT_EQ(choice.codePage, c.expected);
    // Here 1250 doubles as the mark of a refused setting, so a valid case that stores 1250 would
    // not fit this table.
    if (c.expected == 1250) {
      EXPECT_NE(choice.problem.find("AnsiCodePage (HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\Kelo)"), std::string::npos)
          << choice.problem;
    } else {
      EXPECT_EQ(choice.problem, "");
    }
  }
}

TEST_F(AnsiCodePageSetting, TheChosenPageBecomesTheProcessesAnsiPage) {
  ASSERT_EQ(UseInstallationAnsiCodePage().codePage, 1250u);
  EXPECT_EQ(GetACP(), 1250u);
  EXPECT_EQ(kelo::text::Utf8ToAnsi("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"), "Za\xBF\xF3\xB3\xE6");  // Zażółć
  Store(REG_DWORD, Dword(1253));
  ASSERT_EQ(UseInstallationAnsiCodePage().codePage, 1253u);
  EXPECT_EQ(kelo::text::AnsiToUtf8("\xC1"), "\xCE\x91");  // Α
}

TEST_F(AnsiCodePageSetting, AUtf8DesktopKeepsEveryScriptAndReadsDevicesInThePageOfItsLanguage) {
  const kelo::text::testing::ScopedLocaleVariable desktop("LC_ALL", "pl_PL.UTF-8");
  AnsiCodePageChoice choice = UseInstallationAnsiCodePage();
  EXPECT_EQ(choice.codePage, 65001u);
  EXPECT_EQ(choice.singleBytePage, 1250u);
  EXPECT_EQ(kelo::text::SingleByteAnsiCodePage(), 1250u);
  const std::string name = "Praxis \xC5\x81ukasz \xCE\xA9mega";  // Łukasz Ωmega
  // With UTF-8 as the ANSI page both conversions leave the bytes alone; page 1250 has no Ω and
  // could not keep this name.
  EXPECT_EQ(kelo::text::Utf8ToAnsi(name), name);
  EXPECT_EQ(kelo::text::AnsiToUtf8(name), name);
  // The setting still decides, for both.
  Store(REG_DWORD, Dword(1253));
  choice = UseInstallationAnsiCodePage();
  EXPECT_EQ(choice.codePage, 1253u);
  EXPECT_EQ(choice.singleBytePage, 1253u);
  // UTF-8 is no single-byte page, so that one comes from the locale again: 1250, not the 1253 of
  // the call before.
  Store(REG_DWORD, Dword(65001));
  choice = UseInstallationAnsiCodePage();
  EXPECT_EQ(choice.codePage, 65001u);
  EXPECT_EQ(choice.singleBytePage, 1250u);
  kelo::text::SetSingleByteAnsiCodePage(1252);
}

}  // namespace
}  // namespace kelo::registry::testing

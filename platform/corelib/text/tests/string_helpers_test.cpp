#include "platform/corelib/text/string_helpers.h"

#include <gtest/gtest.h>

#include "platform/corelib/text/localize.h"
#include "platform/corelib/text/string_pool.h"
#include "platform/text/code_page.h"

using kelo::corelib::CLocalize;
using kelo::corelib::CStringHelpers;
using kelo::corelib::CStringPool;

namespace {

TEST(StringPool, PointersStayValidForTwoMoreCalls) {
  CStringPool pool;
  LPCSTR first = pool.Store("one");
  LPCSTR second = pool.Store("two");
  LPCSTR third = pool.Store("three");
  LPCSTR fourth = pool.Store("four");
  EXPECT_STREQ(second, "two");
  EXPECT_STREQ(third, "three");
  EXPECT_STREQ(fourth, "four");
  (void)first;
}

TEST(StringHelpers, JoiningAndPadding) {
  CString s;
  CStringHelpers::AppendWithSeparator(s, "a", ", ");
  CStringHelpers::AppendWithSeparator(s, "b", ", ");
  CStringHelpers::AppendWithSeparator(s, "", ", ");
  EXPECT_STREQ(s, "a, b");
  CString n("7");
  EXPECT_TRUE(CStringHelpers::PadLeft(n, 3, '0'));
  EXPECT_STREQ(n, "007");
  CString m("1234");
  EXPECT_FALSE(CStringHelpers::PadLeft(m, 3, '0'));
  EXPECT_STREQ(m, "1234");
  EXPECT_STREQ(CStringHelpers::Center("ab", 7), "  ab   ");
  EXPECT_STREQ(CStringHelpers::FormatWidth(static_cast<LPCSTR>(nullptr), 3), "");
  EXPECT_STREQ(CStringHelpers::ExtractField("a; b ;c", 1, ';', true), "b");
  EXPECT_STREQ(CStringHelpers::ExtractField("a;b", 5, ';', true), "");
  EXPECT_STREQ(CStringHelpers::FormatWithArgument("%1 of %1", "x"), "x of x");
}

TEST(StringHelpers, Search) {
  const char* text = "T=12.5C";
  EXPECT_EQ(CStringHelpers::FindPattern(text, "##.#"), text + 2);
  EXPECT_EQ(CStringHelpers::FindPattern("ab", "b?"), nullptr);
  EXPECT_EQ(CStringHelpers::FindPattern("ab", ""), nullptr);
  const char* hay = "abcABCabc";
  EXPECT_EQ(CStringHelpers::FindNoCase(hay, "CAB", 9), hay + 2);
  EXPECT_EQ(CStringHelpers::FindNoCase(hay, "abc", 0), nullptr);
  EXPECT_EQ(CStringHelpers::ReverseFindNoCase(hay, "ABC", 9), hay + 6);
  EXPECT_EQ(CStringHelpers::ReverseFindNoCase(hay, "ABC", 6), hay + 3);
  EXPECT_STREQ(CStringHelpers::MakeIdentifier("a-b c_1!"), "abc1");
}

TEST(StringHelpers, NumberTexts) {
  struct Decimals {
    double x;
    int n;
  } decimals[] = {{0.05, 1}, {0.01, 2}, {0.5, 0}, {5, -1}, {0, 9}, {1e-12, 9}, {2e9, 0}};
  for (const Decimals& c : decimals) EXPECT_EQ(CStringHelpers::CountDecimals(c.x), c.n) << c.x;
  EXPECT_STREQ(CStringHelpers::FormatNumberLike(123.4, 10), "120");
  EXPECT_STREQ(CStringHelpers::FormatNumberLike(123.4, 0.1), "123.4");
  EXPECT_NEAR(CStringHelpers::RoundDouble(2.345, 2), 2.35, 1e-12);
  EXPECT_NEAR(CStringHelpers::RoundDouble(-2.345, 2), -2.35, 1e-12);
  EXPECT_STREQ(CStringHelpers::FormatFloat(1.5f, 3), "1.5");
  EXPECT_STREQ(CStringHelpers::FormatFloat(2.0f, 2), "2");
  EXPECT_STREQ(CStringHelpers::FormatFloat(0.05f, 3), "0.05");
  EXPECT_STREQ(CStringHelpers::GetDecimalFormat(3), "%.3f");
  EXPECT_STREQ(CStringHelpers::GetDecimalFormat(12), "%.0f");
  EXPECT_STREQ(CStringHelpers::FromULongHex(255), "ff");
  EXPECT_EQ(CStringHelpers::ParseHex("  -1f z"), -31);
  EXPECT_STREQ(CStringHelpers::ToBinaryText(5, 4), "0101");
  EXPECT_EQ(CStringHelpers::WrapDegrees(-30), 330);
  EXPECT_EQ(CStringHelpers::WrapDegrees(370), 10);
  EXPECT_EQ(CStringHelpers::WrapDegrees(-360), 360);
  EXPECT_NEAR(CStringHelpers::RoundSignificant(1234.5f, 2), 1200.0f, 1e-3);
}

TEST(StringHelpers, ParseFloatChoosesTheDecimalSeparator) {
  struct Case {
    const char* text;
    float value;
    bool ok;
  } cases[] = {
      {"1,5", 1.5f, true}, {"1.5", 1.5f, true}, {"1,234.5", 1234.5f, true},
      {"-0,25", -0.25f, true}, {"abc", 0.0f, false}, {nullptr, 0.0f, false},
  };
  for (const Case& c : cases) {
    bool ok = !c.ok;
    EXPECT_FLOAT_EQ(CStringHelpers::ParseFloat(c.text, &ok), c.value) << (c.text ? c.text : "null");
    EXPECT_EQ(ok, c.ok) << (c.text ? c.text : "null");
  }
}

TEST(StringHelpers, XmlAndGuids) {
  EXPECT_STREQ(CStringHelpers::EscapeXml("a<b & \"c\""), "a&lt;b &amp; &quot;c&quot;");
  EXPECT_STREQ(CStringHelpers::EscapeXml("\xE4\n"), "\xC3\xA4&#xa;");
  GUID guid{};
  EXPECT_TRUE(CStringHelpers::StringToGuid("{9F9703FC-BE65-4876-BC96-1B6E38B83508}", guid));
  CString text;
  EXPECT_TRUE(CStringHelpers::GuidToString(guid, text));
  EXPECT_STREQ(text, "{9F9703FC-BE65-4876-BC96-1B6E38B83508}");
  EXPECT_FALSE(CStringHelpers::StringToGuid("9F9703FC", guid));
  EXPECT_EQ(guid, GUID_NULL);
}

TEST(Localize, CultureNamesAndLatin1) {
  EXPECT_STREQ(CLocalize::GetCultureName("DEU"), "de-DE");
  EXPECT_STREQ(CLocalize::GetCultureName("deu"), "");
  EXPECT_STREQ(CLocalize::GetCultureName("TUR"), "tr-TR");
  const BYTE nbsp[] = {0xC2, 0xA0}, a_umlaut[] = {0xC3, 0xA4}, other[] = {0xE2, 0x82};
  EXPECT_EQ(CLocalize::Utf8ToLatin1Char(nbsp, 2), ' ');
  EXPECT_EQ(CLocalize::Utf8ToLatin1Char(a_umlaut, 2), '\xE4');
  EXPECT_EQ(CLocalize::Utf8ToLatin1Char(other, 2), '?');
  EXPECT_EQ(CLocalize::Utf8ToLatin1Char(nullptr, 1), '?');
  EXPECT_EQ(CLocalize::GetWideLength("", CP_ACP), 0);
}

}  // namespace

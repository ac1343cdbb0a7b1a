/*
 * Checks a string class of single-byte characters in Windows-1252, with the clamping, search, edit
 * and format behaviour callers depend on. Most tests run a table of inputs, with expected values
 * written as raw bytes where a letter lies outside ASCII. The edit tables pass each input through
 * a small function on a copy of the string, so the rows do not influence one another. Two tests
 * touch process-wide state, the numeric locale and the module's string table, and reset it before
 * they finish.
 */
#include "platform/atl/cstring.h"

#include <clocale>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "platform/oleaut/bstr.h"

namespace {

struct EditCase {
  const char* name;
  const char* input;
  // Takes the string by value and returns what is to be compared: the result of the method, or the
  // edited copy when the method returns a count or a length.
  std::function<CString(CString)> op;
  const char* expected;
};

CString Apply(const EditCase& c) { return c.op(CString(c.input)); }

TEST(CStringTest, ExtractionClampsAtTheEnds) {
  const EditCase cases[] = {
      {"mid inside", "abcdef", [](CString s) { return s.Mid(2, 3); }, "cde"},
      {"mid past end", "abcdef", [](CString s) { return s.Mid(4, 10); }, "ef"},
      {"mid at end", "abcdef", [](CString s) { return s.Mid(6); }, ""},
      {"mid beyond end", "abcdef", [](CString s) { return s.Mid(9, 2); }, ""},
      {"mid negative first", "abcdef", [](CString s) { return s.Mid(-2, 3); }, "abc"},
      {"mid negative count", "abcdef", [](CString s) { return s.Mid(1, -1); }, ""},
      {"left too long", "abc", [](CString s) { return s.Left(10); }, "abc"},
      {"left negative", "abc", [](CString s) { return s.Left(-1); }, ""},
      {"right", "abcdef", [](CString s) { return s.Right(2); }, "ef"},
      {"right too long", "abc", [](CString s) { return s.Right(7); }, "abc"},
  };
  // A negative start is moved to 0 without shortening the count: Mid(-2, 3) gives "abc", not "a".
  for (const auto& c : cases) EXPECT_EQ(Apply(c), c.expected) << c.name;
}

TEST(CStringTest, SearchingAnswersIndexOrMinusOne) {
  // Seven characters, with the commas at 1 and 5. A start of 7, the end, is accepted and finds the
  // empty text there, while a negative start finds nothing and is not moved to 0.
  CString s("a,b;c,d");
  struct {
    int got, expected;
  } cases[] = {
      {s.Find(','), 1},          {s.Find(',', 2), 5},     {s.Find(',', 6), -1},
      {s.Find('d', 6), 6},       {s.Find(',', 7), -1},    {s.Find(',', -1), -1},
      {s.Find("c,d"), 4},        {s.Find("c,d", 5), -1},  {s.Find("", 7), 7},
      {s.Find("x"), -1},         {s.ReverseFind(','), 5}, {s.ReverseFind('x'), -1},
      {s.FindOneOf(";d"), 3},    {s.FindOneOf("xyz"), -1}, {s.FindOneOf(""), -1},
      {CString().Find('a'), -1}, {CString().Find(""), 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
}

TEST(CStringTest, EditingOperations) {
  const EditCase cases[] = {
      {"replace chars", "a-b-c", [](CString s) { s.Replace('-', '+'); return s; }, "a+b+c"},
      {"replace longer", "aXbXX", [](CString s) { s.Replace("X", "yy"); return s; }, "ayybyyyy"},
      {"replace shrinks", "abcabc", [](CString s) { s.Replace("bc", ""); return s; }, "aa"},
      {"replace empty old", "abc", [](CString s) { s.Replace("", "x"); return s; }, "abc"},
      {"replace no overlap", "aaa", [](CString s) { s.Replace("aa", "b"); return s; }, "ba"},
      {"remove", "a b c ", [](CString s) { s.Remove(' '); return s; }, "abc"},
      {"insert middle", "ac", [](CString s) { s.Insert(1, 'b'); return s; }, "abc"},
      {"insert beyond", "ab", [](CString s) { s.Insert(9, "cd"); return s; }, "abcd"},
      {"insert negative", "bc", [](CString s) { s.Insert(-3, "a"); return s; }, "abc"},
      {"delete", "abcdef", [](CString s) { s.Delete(1, 2); return s; }, "adef"},
      {"delete past end", "abcdef", [](CString s) { s.Delete(4, 9); return s; }, "abcd"},
      {"delete beyond", "abc", [](CString s) { s.Delete(5); return s; }, "abc"},
      {"reverse", "abc", [](CString s) { return s.MakeReverse(); }, "cba"},
      {"trim white", " \t\r\nab c \n", [](CString s) { return s.Trim(); }, "ab c"},
      {"trim all white", "  \t ", [](CString s) { return s.Trim(); }, ""},
      {"trim left char", "xxaxx", [](CString s) { return s.TrimLeft('x'); }, "axx"},
      {"trim right set", "a.;.;", [](CString s) { return s.TrimRight(".;"); }, "a"},
      {"trim set both", "-+a+-", [](CString s) { return s.Trim("+-"); }, "a"},
  };
  // Replace goes on behind each match, so "aaa" with "aa" replaced by "b" gives "ba". Insert moves
  // positions outside the text to the nearer end, and Delete stops at the end.
  for (const auto& c : cases) EXPECT_EQ(Apply(c), c.expected) << c.name;

  CString s("aXbXX");
  // The calls build on each other: three replacements give "ayybyyyy", removing six y leaves "ab",
  // and Insert and Delete return the new lengths, 3 for "-ab" and then 0.
  EXPECT_EQ(s.Replace("X", "yy"), 3);
  EXPECT_EQ(s.Remove('y'), 6);
  EXPECT_EQ(s.Insert(0, "-"), 3);
  EXPECT_EQ(s.Delete(0, 5), 0);
}

TEST(CStringTest, CaseOfWindows1252Letters) {
  struct {
    const char* text;
    const char* upper;
    const char* lower;
  } cases[] = {
      {"abcXYZ09", "ABCXYZ09", "abcxyz09"},
      {"\xe4\xf6\xfc\xe9", "\xc4\xd6\xdc\xc9", "\xe4\xf6\xfc\xe9"},   // a o u umlaut, e acute
      {"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff"},   // s caron, oe, z caron, y diaeresis
      {"\xdf\xb5\xf7\xd7", "\xdf\xb5\xf7\xd7", "\xdf\xb5\xf7\xd7"},   // sharp s, micro, division, times
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CString(c.text).MakeUpper(), c.upper) << c.text;
    // Starts from the upper-case column, so this also shows that the mapping leads back. Adding or
    // subtracting 0x20 would not do: y diaeresis is 0xFF and 0x9F, and the division and
    // multiplication signs lie 0x20 apart without being a pair.
    EXPECT_EQ(CString(c.upper).MakeLower(), c.lower) << c.text;
  }
}

TEST(CStringTest, ComparisonIsByUnsignedBytesAndCaseBlindByTable) {
  struct {
    const char* a;
    const char* b;
    int compare, no_case;
  } cases[] = {
      {"abc", "abc", 0, 0},
      {"abc", "abd", -1, -1},
      {"abc", "ab", 1, 1},
      {"ABC", "abc", -1, 0},
      {"\xc4rger", "\xe4RGER", -1, 0},  // umlauts fold by the code page table
      {"\x8a", "\x9a", -1, 0},           // S caron
      {"z", "\xe4", -1, -1},             // bytes above 0x7F sort after ASCII
      {"_", "a", -1, -1},                // folded to lower case, as the C runtime does
      {"", "", 0, 0},
  };
  for (const auto& c : cases) {
    CString a(c.a);
    // The result is exactly -1, 0 or 1, not just a sign. With signed characters 0xE4 would be
    // negative and sort before "z".
    EXPECT_EQ(a.Compare(c.b), c.compare) << c.a << " " << c.b;
    // The "_" row shows the direction of folding: 0x5F is below "a" (0x61) but above "A" (0x41),
    // so folding to upper case would turn the result round.
    EXPECT_EQ(a.CompareNoCase(c.b), c.no_case) << c.a << " " << c.b;
  }
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE(CString("b") == "b");
  EXPECT_TRUE("b" != CString("c"));
  EXPECT_EQ(CString("ab") + 'c' + "d" + CString("e"), "abcde");
}

TEST(CStringTest, FormatUsesTheCLocaleAndWidensArguments) {
  // The process locale must not change the decimal point.
  const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // Each row formats in a function called on the spot, so the strings are made while the German
  // locale is still set; the comparison comes later.
  struct {
    CString got;
    const char* expected;
  } cases[] = {
      {[] { CString s; s.Format("%.2f", 3.14159); return s; }(), "3.14"},
      {[] { CString s; s.Format("%d|%5s|%-3d|", -7, "ab", 4); return s; }(), "-7|   ab|4  |"},
      {[] { CString s; s.Format("%ld %lu", LONG(-1), ULONG(4000000000u)); return s; }(),
       "-1 4000000000"},
      {[] { CString s; s.Format("%I64u %I64d %I32d", ULONGLONG(1) << 40, LONGLONG(-5), 9); return s; }(),
       "1099511627776 -5 9"},
      {[] { CString s; s.Format("%s=%s", CString("k"), "v"); return s; }(), "k=v"},
      {[] { CString s; s.Format("%010.3e", 1234.56); return s; }(), "01.235e+03"},
      {[] { CString s; s.Format("100%%"); return s; }(), "100%"},
      {[] { CString s("x="); s.AppendFormat("%02X", 0xAB); return s; }(), "x=AB"},
  };
  // setlocale returns null and changes nothing if the German locale is not installed, so there is
  // nothing to reset then.
  if (previous) std::setlocale(LC_NUMERIC, "C");
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);

  CString self("abc");
  // The arguments are the string being written, so they must be read in full before its old text
  // is given up.
  self.Format("%s%s", self, self);  // formatting from itself
  EXPECT_EQ(self, "abcabc");
  CString large;
  // A long result has to arrive complete, without being cut at some fixed buffer size.
  large.Format("%s", std::string(5000, 'q').c_str());
  EXPECT_EQ(large.GetLength(), 5000);
}

TEST(CStringTest, BufferAccess) {
  CString s("ab");
  char* p = s.GetBuffer(10);
  std::strcpy(p, "hello");
  // Without an argument the length is found again from the terminator that strcpy wrote. Until
  // this call the string does not know its new length.
  s.ReleaseBuffer();
  EXPECT_EQ(s, "hello");
  // Sets the length at once, cutting "hello" to "hel". The pointer is fetched anew, since the
  // earlier one was given up by ReleaseBuffer.
  p = s.GetBufferSetLength(3);
  p[2] = 'x';
  s.ReleaseBuffer(3);
  EXPECT_EQ(s, "hex");
  // The terminator written at index 1 shortens "hex" to "h" when the buffer is released.
  s.GetBuffer(4)[1] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ(s, "h");
}

TEST(CStringTest, ConvertsToAndFromUtf16WithTheAnsiPage) {
  CString s(u"Gr\u00fc\u00dfe \u20ac\u0416");  // the euro sign is 0x80; Cyrillic is not in the page
  // The literal is split because a hex escape takes in every hex digit that follows, so the "e"
  // would become part of it. The Cyrillic letter has no place in the page and turns into a
  // question mark.
  EXPECT_EQ(s, "Gr\xfc\xdf" "e \x80?");
  EXPECT_EQ(CString("\x80\xe4").ToUtf16(), u"\u20ac\u00e4");
  BSTR b = CString("\x9c").AllocSysString();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::u16string(b, SysStringLen(b)), u"\u0153");
  // AllocSysString hands the BSTR to the caller, who must free it.
  SysFreeString(b);
  EXPECT_EQ(CString(static_cast<LPCWSTR>(nullptr)), "");
  EXPECT_EQ(CString(static_cast<LPCSTR>(nullptr)), "");
  // With a length given, only the first three characters are converted.
  EXPECT_EQ(CString(u"abcdef", 3), "abc");
}

TEST(CStringTest, LoadStringReadsTheCallersTable) {
  static constexpr kelo::com::StringEntry kStrings[] = {{101, u"Stra\u00dfe"}};
  // The table is registered for the whole module and not just for this test, so it is taken out
  // again at the end.
  kelo::com::RegisterStringTable(kelo::com::CurrentModule(), kStrings, 1);
  CString s("old");
  EXPECT_FALSE(s.LoadString(999));
  // A missing id is reported by the return value, and the string keeps its old text.
  EXPECT_EQ(s, "old");
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_EQ(s, "Stra\xdf" "e");
  kelo::com::RegisterStringTable(kelo::com::CurrentModule(), nullptr, 0);
}

}  // namespace

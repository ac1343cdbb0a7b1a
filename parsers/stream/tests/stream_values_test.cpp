// The reading of a token's values from its text and the keyword tables.
#include <gtest/gtest.h>

#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/stream/stream_values.h"

namespace kelo::parsers::stream {
namespace {

TEST(StreamValues, ATextIsStoredOnlyWhenItReadsAsItsType) {
  struct Case {
    const char* text;
    VARTYPE type;
    unsigned flags;
    LCID locale;
    bool stored;
  } cases[] = {
      {" 123 ", VT_UI4, kTextTrimmedNotEmpty, 9, true},
      {"12a", VT_UI4, kTextTrimmedNotEmpty, 9, false},
      {"   ", VT_BSTR, kTextTrimmedNotEmpty, 9, false},
      {"   ", VT_BSTR, kTextTrimLeft | kTextTrimRight, 9, true},
      {"", VT_UI4, 0, 9, false},
      {"24.12.2008", VT_DATE, kTextTrimmedNotEmpty, 7, true},
      {"12/24/2008", VT_DATE, kTextTrimmedNotEmpty, 9, true},
      {"gestern", VT_DATE, kTextTrimmedNotEmpty, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CProcessValueMap values;
    EXPECT_EQ(SetFromText(values, 3, c.text, c.type, c.flags, c.locale), c.stored);
    EXPECT_EQ(values.Has(3), c.stored);
    if (c.stored) {
      EXPECT_EQ(values.Find(3)->vt, c.type);
    }
  }
  CProcessValueMap values;
  ASSERT_TRUE(SetFromText(values, 1, "24.12.2008", VT_DATE, 0, 7));
  EXPECT_EQ(COleDateTime(values.Find(1)->date).Format("%Y-%m-%d"), "2008-12-24");
  ASSERT_TRUE(SetFromText(values, 2, " Universal 134 \n", VT_BSTR, kTextTrimmedNotEmpty, 9));
  EXPECT_EQ(values.GetText(2), u"Universal 134");
}

TEST(StreamValues, TheFirstRowWhoseKeywordOccursDecides) {
  constexpr KeywordRow kRows[] = {{"Programm    :", 3}, {" (Start)", 5}, {"P1 ", 7, true}, {"OK", 8}};
  struct Case {
    const char* unit;
    int kind;
  } cases[] = {
      {"Programm    : Universal (Start)\n", 3},
      {"12:00 (start)\n", 5},
      {"ok\n", 8},
      {"O\n", -1},
      {"Programm:\n", -1},
      {"P1 Universal\n", 7},
      {"-P1 Universal\n", 7},
      {"STEP1 done\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(FindKeywordKind(kRows, c.unit, -1), c.kind);
  }
}

}  // namespace
}  // namespace kelo::parsers::stream

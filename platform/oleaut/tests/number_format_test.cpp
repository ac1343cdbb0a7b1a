/*
 * Checks number texts built in two ways: GetNumberFormatW with a caller-supplied NUMBERFMTW, and
 * FormatNumber with the defaults of a locale. A table pairs each input and format with the wanted
 * text or with failure, and further calls cover the size query and a buffer that is too small.
 */
#include "platform/oleaut/number_format.h"

#include <gtest/gtest.h>

namespace {

// Ties round away from zero here, so 0.125 gives 0.13 and -0.125 gives -0.13. A value that rounds
// to zero loses its sign: -0.001 gives 0.00.
TEST(NumberFormat, ExplicitFormats) {
  char16_t comma[] = u",", point[] = u".", empty[] = u"";
  struct {
    const char16_t* value;
    // Decimal digits of grouping are group sizes from the right. 32 means 3, then 2 repeated:
    // 12,34,56,789. A final 0 stops the repetition, so 320 gives 1234,56,789.
    UINT digits, leading_zero, grouping, negative_order;
    bool german;  // comma decimal, point groups
    const char16_t* want;  // null: the call fails
  } cases[] = {
      {u"12.5", 2, 1, 3, 1, true, u"12,50"},
      {u"-3", 2, 1, 3, 1, true, u"-3,00"},
      {u"1234567.891", 2, 1, 3, 1, true, u"1.234.567,89"},
      {u"0.125", 2, 1, 3, 1, false, u"0.13"},
      {u"-0.125", 2, 1, 3, 1, false, u"-0.13"},
      {u"0.5", 1, 0, 3, 1, false, u".5"},
      {u"9.995", 2, 1, 3, 1, false, u"10.00"},
      {u"-0.001", 2, 1, 3, 1, false, u"0.00"},
      {u"1234567", 0, 1, 0, 1, false, u"1234567"},
      {u"123456789", 0, 1, 32, 1, false, u"12,34,56,789"},
      {u"123456789", 0, 1, 320, 1, false, u"1234,56,789"},
      {u"-5", 0, 1, 3, 0, false, u"(5)"},
      {u"-5", 0, 1, 3, 2, false, u"- 5"},
      {u"-5", 0, 1, 3, 3, false, u"5-"},
      {u"-5", 0, 1, 3, 4, false, u"5 -"},
      {u".5", 2, 1, 3, 1, false, u"0.50"},
      {u"1,5", 2, 1, 3, 1, false, nullptr},
      {u"abc", 2, 1, 3, 1, false, nullptr},
      {u"", 2, 1, 3, 1, false, nullptr},
      {u"1", 10, 1, 3, 1, false, nullptr},
      {u"1", 2, 1, 3, 5, false, nullptr},
  };
  for (const auto& c : cases) {
    NUMBERFMTW fmt{c.digits, c.leading_zero, c.grouping, c.german ? comma : point,
                   c.german ? point : comma, c.negative_order};
    char16_t buffer[64];
    int n = GetNumberFormatW(0x409, 0, c.value, &fmt, buffer, 64);
    if (!c.want) {
      EXPECT_EQ(n, 0);
      continue;
    }
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::u16string(buffer), std::u16string(c.want));
    // The returned count includes the terminating zero.
    EXPECT_EQ(n, static_cast<int>(std::u16string(c.want).size()) + 1);
  }
  NUMBERFMTW fmt{2, 1, 3, point, empty, 1};
  EXPECT_EQ(GetNumberFormatW(0x409, 0, u"1234.5", &fmt, nullptr, 0), 8);  // "1234.50" + zero
  char16_t small[4];
  EXPECT_EQ(GetNumberFormatW(0x409, 0, u"1234.5", &fmt, small, 4), 0);
  EXPECT_EQ(GetNumberFormatW(0x409, LOCALE_NOUSEROVERRIDE, u"1", &fmt, small, 4), 0);
}

TEST(NumberFormat, LocaleDefaults) {
  EXPECT_EQ(kelo::oleaut::FormatNumber(u"-1234567.5", 0x409), u"-1,234,567.50");
  EXPECT_EQ(kelo::oleaut::FormatNumber(u"-1234567.5", 0x407), u"-1.234.567,50");
  EXPECT_EQ(kelo::oleaut::FormatNumber(u"1234.5", 0x40C), u"1\u00A0234,50");
  EXPECT_EQ(kelo::oleaut::FormatNumber(u"1", 0x0436), std::nullopt);
}

}  // namespace

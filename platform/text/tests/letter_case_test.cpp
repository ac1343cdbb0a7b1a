/*
 * Pins down letter case and the ANSI and OEM conversions on raw bytes, through both the program's
 * own functions and the Windows-style calls. Letters are written as hex escapes so that the
 * encoding of the source cannot alter them. Upper and lower case are checked in both directions
 * from one table, and the OEM conversion is checked in each direction.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/code_page.h"

namespace {

TEST(LetterCase, AnsiLettersOf1252ByTable) {
  struct Case {
    const char* lower;
    const char* upper;
  } cases[] = {
      {"abcxyz", "ABCXYZ"},
      {"\xE4\xF6\xFC\xE0\xFE", "\xC4\xD6\xDC\xC0\xDE"},  // äöüàþ
      {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},          // šœžÿ ↔ ŠŒŽŸ
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kelo::text::ToUpperAnsi(c.lower), c.upper);
    EXPECT_EQ(kelo::text::ToLowerAnsi(c.upper), c.lower);
  }
  // Neither letters nor letters with a partner in the page stay as they are.
  const std::string unchanged = "\xDF\xB5\xF7\xD7\x81 1.-";  // ß µ ÷ × undefined
  EXPECT_EQ(kelo::text::ToUpperAnsi(unchanged), unchanged);
  EXPECT_EQ(kelo::text::ToLowerAnsi(unchanged), unchanged);

  // The count limits the change: of the six letters the first three become upper case, and "ler"
  // stays as it is.
  char buffer[] = "m\xFCller";
  EXPECT_EQ(CharUpperBuffA(buffer, 3), 3u);
  EXPECT_STREQ(buffer, "M\xDCLler");
}

TEST(LetterCase, CaseInsensitiveComparison) {
  EXPECT_EQ(lstrcmpiA("Kw-Sp\xFClen", "KW-SP\xDCLEN"), 0);
  // Compared as plain bytes, 'a' (0x61) would sort after 'A' (0x41); the result is less only
  // because case is folded first and c comes before d.
  EXPECT_LT(lstrcmpiA("abc", "ABD"), 0);
  EXPECT_GT(lstrcmpiA("abcd", "ABC"), 0);
  EXPECT_EQ(kelo::text::CompareNoCase(u"\u0161ablona", u"\u0160ABLONA"), 0);
  EXPECT_EQ(kelo::text::CompareNoCase(u"\u0434\u043E\u043C", u"\u0414\u041E\u041C"), 0);
}

TEST(LetterCase, OemToAnsiKeepsLettersAndFitsBoxDrawing) {
  struct Case {
    unsigned char oem;
    unsigned char ansi;
  } cases[] = {
      {0x81, 0xFC}, {0x8F, 0xC5}, {0x84, 0xE4}, {0xF8, 0xB0},  // ü Å ä °
      {0xC4, '-'},  {0xDA, '+'},  {0xB3, 0xA6}, {0xCD, '-'},   // ─ ┌ │ ═
      {0xB0, '_'},  {0xDB, '_'},  {0xD5, 'i'},  {0xFE, '?'},   // ░ █ ı ■
      {'A', 'A'},   {0x0D, 0x0D},
  };
  for (const Case& c : cases) {
    char in = static_cast<char>(c.oem), out = 0;
    ASSERT_TRUE(OemToCharBuffA(&in, &out, 1));
    EXPECT_EQ(static_cast<unsigned char>(out), c.ansi) << std::hex << int(c.oem);
  }
  char text[] = "KW-SP\xDCLEN \x84\x9A";  // in place: ANSI → OEM
  // The length leaves out the terminating null. Byte 0x9A stands on both sides with different
  // meanings: in the ANSI input it is š, which becomes a plain s, while in the OEM output it is Ü.
  ASSERT_TRUE(CharToOemBuffA(text, text, sizeof text - 1));
  EXPECT_STREQ(text, "KW-SP\x9ALEN \"s");
}

}  // namespace

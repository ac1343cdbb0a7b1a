/*
 * Checks label contents in both directions: numbers made into digit and font texts, and scanned
 * digits taken apart again. The kind codes and the check value that both directions rest on have
 * tables of their own. Each case also reads the object's state afterwards, because a refused label
 * or scan must leave no numbers, texts or flags behind.
 */
#include "kits/companion/codes/code128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelo::controller {
namespace {

// Font texts below are UTF-8 literals of the font's characters: "\u00C2"
// starts, "\u00C8" stops, "\u00DF" is the value 0.

TEST(Code128Test, MakesTheDigitAndFontTextsOfLabels) {
  struct Case {
    const char* what;
    char kind;  // '\0': a triple
    std::uint32_t a, b, c;
    const char* digits;
    const char* font;
  };
  // The first digits are 35, 00001234, 00000005 and the check 04, since 127 - 123 = 4. In the font
  // text a value such as 35 is the character 35 + 32, "C". The glyph before the stop is the bar
  // code's own check: 105 for the start plus each value times its position gives 443, which is 31
  // modulo 103, so "?".
  const Case cases[] = {
      // Raw CRC 123, written as 4.
      {"charge", 'C', 1234, 5, 0, "35000012340000000504", "\u00C2C\u00DF\u00DF,B\u00DF\u00DF\u00DF%$?\u00C8"},
      // Raw CRC 102, written as 25.
      {"CRC above 99", 'C', 2, 7, 0, "35000000020000000725", "\u00C2C\u00DF\u00DF\u00DF\"\u00DF\u00DF\u00DF'9S\u00C8"},
      {"largest pair", 'C', 99999999, 99999999, 0, "35999999999999999904",
       "\u00C2C\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4$$\u00C8"},
      {"kind A", 'A', 1, 2, 0, "33000000010000000220", "\u00C2A\u00DF\u00DF\u00DF!\u00DF\u00DF\u00DF\"4T\u00C8"},
      {"kind U", 'U', 42, 0, 0, "53000000420000000063", "\u00C2U\u00DF\u00DF\u00DFJ\u00DF\u00DF\u00DF\u00DF_g\u00C8"},
      {"template triple", '\0', 1, 2, 3, "52000001000002000331", "\u00C2T\u00DF\u00DF!\u00DF\u00DF\"\u00DF#?\u00D6\u00C8"},
      {"not a kind letter", 'X', 1, 2, 0, "", ""},
      {"lower-case kind", 'c', 1, 2, 0, "", ""},
      {"nine digits", 'C', 987654321, 1, 0, "", ""},
      {"second number of nine digits", 'C', 1, 100000000, 0, "", ""},
      {"triple of seven digits", '\0', 1000000, 1, 1, "", ""},
      {"triple counter of five digits", '\0', 1, 1, 10000, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Code128 code;
    // The returned text and FontText() must agree, for refused labels too.
    const std::string font = c.kind == '\0' ? code.MakeTriple(c.a, c.b, c.c) : code.MakePair(c.kind, c.a, c.b);
    EXPECT_EQ(font, c.font);
    EXPECT_EQ(code.FontText(), c.font);
    EXPECT_EQ(code.digit_text(), c.digits);
    const bool made = *c.digits != '\0';
    // Twenty digits make ten values, the CRC among them; start, bar-code check and stop bring them
    // to 13 glyphs.
    EXPECT_EQ(code.glyph_count(), made ? 13u : 0u);
    EXPECT_EQ(code.is_valid(), made);
    EXPECT_EQ(code.is_pair(), made && c.kind != '\0');
    EXPECT_EQ(code.is_triple(), made && c.kind == '\0');
    EXPECT_EQ(code.number1(), made ? c.a : 0u);
    EXPECT_EQ(code.number2(), made ? c.b : 0u);
    EXPECT_EQ(code.number3(), made ? c.c : 0u);
    EXPECT_EQ(code.kind_letter(), made ? (c.kind == '\0' ? 'T' : c.kind) : '\0');
  }
}

TEST(Code128Test, KindCodesAreTheLettersCode128Values) {
  // A Code 128 value is the ASCII code less 32: "A" is 65 - 32 = 33. "B" would be 34 but is no
  // kind, and lower case is not folded.
  const std::pair<char, std::uint8_t> kinds[] = {{'A', 33}, {'C', 35}, {'D', 36}, {'I', 41},  {'P', 48},
                                                 {'T', 52}, {'U', 53}, {'B', 0xFF}, {'X', 0xFF}, {'c', 0xFF},
                                                 {'\0', 0xFF}};
  for (const auto& [letter, kind_code] : kinds) {
    SCOPED_TRACE(std::string(1, letter));
    EXPECT_EQ(Code128::KindCode(letter), kind_code);
    EXPECT_EQ(Code128::IsKindLetter(letter), kind_code != Code128::kNoKind);
  }
}

TEST(Code128Test, CheckValuesAboveNinetyNineAreWrittenAs127MinusThem) {
  struct Case {
    std::vector<std::uint8_t> values;
    std::uint8_t check;  // raw CRC in the comment
  };
  // Without values the register keeps its start, 127, which is written as 0. A raw 89 is below 100
  // and stays; a raw 105 becomes 22.
  const Case cases[] = {
      {{}, 0},                                // 127
      {{0}, 15},                              // 112
      {{1}, 6},                               // 121
      {{16}, 22},                             // 105
      {{35}, 89},                             // 89
      {{99, 99}, 88},                         // 88
      {{35, 0, 0, 12, 34, 0, 0, 0, 5}, 4},    // 123
  };
  for (const Case& c : cases) EXPECT_EQ(Code128::Crc7(c.values), c.check);
}

TEST(Code128Test, ScansAreCheckedAndSplitByLengthAndKind) {
  struct Case {
    const char* scan;
    ScanContent content;
    std::uint32_t number1, number2, number3;
  };
  // The length decides first: 16 digits are a single number even with kind 52, which splits 6, 6
  // and 4 only in a scan of 20 digits. 004294967295 is the largest number that fits 32 bits, and
  // 004294967296 is refused. The other refusals cover a wrong or swapped check, lengths of 18, 19
  // and 21, a trailing blank, and ":", the character right after "9" in ASCII.
  const Case cases[] = {
      {"35000012340000000504", ScanContent::kPair, 1234, 5, 0},
      {"35999999999999999904", ScanContent::kPair, 99999999, 99999999, 0},
      {"52000001000002000331", ScanContent::kTriple, 1, 2, 3},
      {"3500000000123415", ScanContent::kSingle, 1234, 0, 0},
      {"5200000000004226", ScanContent::kSingle, 42, 0, 0},
      {"3500429496729571", ScanContent::kSingle, 4294967295u, 0, 0},
      // Twelve digits beyond 32 bits are refused, never cut.
      {"3500429496729627", ScanContent::kInvalid, 0, 0, 0},
      {"3599999999999990", ScanContent::kInvalid, 0, 0, 0},
      {"35000012340000000505", ScanContent::kInvalid, 0, 0, 0},  // check digits
      {"35000012340000000540", ScanContent::kInvalid, 0, 0, 0},
      {"34000012340000000570", ScanContent::kInvalid, 0, 0, 0},  // 34 is "B", no kind
      {"350000123400000005", ScanContent::kInvalid, 0, 0, 0},    // 18 characters
      {"3500001234000000050", ScanContent::kInvalid, 0, 0, 0},
      {"350000123400000005040", ScanContent::kInvalid, 0, 0, 0},
      {"3500000000123415 ", ScanContent::kInvalid, 0, 0, 0},
      {"35000012340000000:04", ScanContent::kInvalid, 0, 0, 0},
      {"", ScanContent::kInvalid, 0, 0, 0},
      {"00", ScanContent::kInvalid, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scan);
    Code128 code;
    // Starting from a filled object shows that a refused scan clears the old pair, and that a
    // single or triple resets the pair flag.
    code.MakePair('P', 7, 8);  // what a scan replaces
    EXPECT_EQ(code.ParseScan(c.scan), c.content);
    const bool read = c.content != ScanContent::kInvalid;
    EXPECT_EQ(code.number1(), c.number1);
    EXPECT_EQ(code.number2(), c.number2);
    EXPECT_EQ(code.number3(), c.number3);
    EXPECT_EQ(code.is_pair(), c.content == ScanContent::kPair);
    EXPECT_EQ(code.is_triple(), c.content == ScanContent::kTriple);
    EXPECT_EQ(code.digit_text(), read ? c.scan : "");
    // 20 digits give 10 + 3 glyphs, 16 digits give 8 + 3.
    EXPECT_EQ(code.glyph_count(), read ? std::string(c.scan).size() / 2 + 3 : 0u);
  }
}

}  // namespace
}  // namespace kelo::controller

/*
 * Gives Boost.Regex its view of Windows-1252 bytes. Classify works out a bit mask for a byte, and
 * Classes keeps the masks of all 256 bytes in a table that isctype reads while matching.
 * LowerTable does the same for lower case, which serves case-insensitive matching and the lookup
 * of class names. Both tables are built on first use and not changed afterwards, and C++ makes
 * that first build safe between threads.
 */
#include "parsers/framework/ansi_regex_traits.h"

#include <array>
#include <cstring>

#include "platform/text/code_page.h"

namespace kelo::parsers {
namespace {

// One bit for each basic class; the combined masks below are unions of them. isctype accepts a
// byte that shares at least one bit with the mask, so a digit passes kWord through kDigit alone.
enum : std::uint32_t {
  kAlpha = 1u << 0,
  kDigit = 1u << 1,
  kLower = 1u << 2,
  kUpper = 1u << 3,
  kSpace = 1u << 4,
  kPunct = 1u << 5,
  kCntrl = 1u << 6,
  kBlank = 1u << 7,
  kXDigit = 1u << 8,
  kUnderscore = 1u << 9,
  kVertical = 1u << 10,
  kHorizontal = 1u << 11,
  kWord = kAlpha | kDigit | kUnderscore,
  kAlnum = kAlpha | kDigit,
  kGraph = kAlnum | kPunct,
  kPrint = kGraph | kBlank,
};

// Letters of Windows-1252 above ASCII besides the Latin-1 block: Š Œ Ž š œ ž Ÿ ƒ,
// and the ordinal indicators ª º, which are letters without case.
bool IsHighLetter(unsigned char c) {
  switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
      return true;
    default:
      // From 0xC0 up the code page holds letters, except for the signs × (0xD7) and ÷ (0xF7).
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

// The five bytes the code page leaves undefined stand for C1 controls.
bool IsUndefined(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

std::uint32_t Classify(unsigned char c) {
  std::uint32_t m = 0;
  if (c < 0x80) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) m |= kAlpha;
    if (c >= 'a' && c <= 'z') m |= kLower;
    if (c >= 'A' && c <= 'Z') m |= kUpper;
    if (c >= '0' && c <= '9') m |= kDigit | kXDigit;
    if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) m |= kXDigit;
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) m |= kSpace;
    if (c == ' ' || c == '\t') m |= kBlank | kHorizontal;
    if (c >= 0x0A && c <= 0x0D) m |= kVertical;
    if (c < 0x20 || c == 0x7F) m |= kCntrl;
    // Has to follow the letter and digit tests, since it reads their bits. The underscore gets
    // kPunct here and kUnderscore below, so both [[:punct:]] and \w match it.
    if (c > 0x20 && c < 0x7F && !(m & kAlnum)) m |= kPunct;
    if (c == '_') m |= kUnderscore;
    return m;
  }
  if (IsUndefined(c)) return kCntrl;
  if (c == 0xA0) return kSpace | kBlank | kHorizontal;  // no-break space
  if (IsHighLetter(c)) {
    m |= kAlpha;
    char ch = static_cast<char>(c);
    // Case is taken from the code page conversion: a letter that changes when lowered is upper
    // case, as Ä (0xC4) does to ä (0xE4).
    if (kelo::text::ToLowerAnsi(ch) != ch) m |= kUpper;
    // ß, µ and ƒ are named one by one because Windows-1252 has no capital for them, so the
    // conversion cannot show that they are lower case.
    if (kelo::text::ToUpperAnsi(ch) != ch || c == 0xDF || c == 0xB5 || c == 0x83) m |= kLower;
    return m;
  }
  return kPunct;  // € ‚ „ … ° ± ² × ÷ and the other symbols
}

const std::array<std::uint32_t, 256>& Classes() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = Classify(static_cast<unsigned char>(i));
    return t;
  }();
  return table;
}

const std::array<char, 256>& LowerTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = kelo::text::ToLowerAnsi(static_cast<char>(i));
    return t;
  }();
  return table;
}

struct ClassName {
  const char* name;
  std::uint32_t mask;
};

// The one-letter names serve the escapes such as \d, \s and \w, which Boost looks up as classes
// too. Names must be in lower case here, because lookup_classname lowers what it is given before
// comparing.
constexpr ClassName kClassNames[] = {
    {"alnum", kAlnum}, {"alpha", kAlpha}, {"blank", kBlank}, {"cntrl", kCntrl}, {"d", kDigit},
    {"digit", kDigit}, {"graph", kGraph}, {"h", kHorizontal}, {"l", kLower}, {"lower", kLower},
    {"print", kPrint}, {"punct", kPunct}, {"s", kSpace}, {"space", kSpace}, {"u", kUpper},
    {"upper", kUpper}, {"v", kVertical}, {"w", kWord}, {"word", kWord}, {"xdigit", kXDigit},
};

}  // namespace

char AnsiRegexTraits::translate_nocase(char c) const { return LowerTable()[static_cast<unsigned char>(c)]; }

char AnsiRegexTraits::toupper(char c) const { return kelo::text::ToUpperAnsi(c); }

// The key for equivalence classes such as [[=e=]]. It folds case but not accents: É and é are
// equal, e and é are not.
AnsiRegexTraits::string_type AnsiRegexTraits::transform_primary(const char* p1, const char* p2) const {
  string_type s(p1, p2);
  for (char& c : s) c = translate_nocase(c);
  return s;
}

AnsiRegexTraits::char_class_type AnsiRegexTraits::lookup_classname(const char* p1, const char* p2) const {
  std::string name(p1, p2);
  for (char& c : name) c = translate_nocase(c);
  for (const ClassName& entry : kClassNames) {
    if (name == entry.name) return entry.mask;
  }
  // An empty mask tells Boost that there is no such class, and the pattern is rejected.
  return 0;
}

AnsiRegexTraits::string_type AnsiRegexTraits::lookup_collatename(const char* p1, const char* p2) const {
  // A single character stands for itself; longer names such as "space" go to Boost's own table,
  // which gives an empty string for an unknown name.
  if (p2 - p1 == 1) return string_type(p1, p2);
  std::string name = boost::BOOST_REGEX_DETAIL_NS::lookup_default_collate_name(std::string(p1, p2));
  return name;
}

bool AnsiRegexTraits::isctype(char c, char_class_type mask) const {
  // The cast keeps bytes above 0x7F from becoming negative indexes where char is signed: the
  // degree sign is 0xB0, or 176, and not -80.
  return (Classes()[static_cast<unsigned char>(c)] & mask) != 0;
}

int AnsiRegexTraits::value(char c, int radix) const {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  // A digit too large for the radix is refused like a character that is no digit: "9" gives 9 in
  // radix 10 but -1 in radix 8, and "f" gives 15 in radix 16.
  return v < radix ? v : -1;
}

}  // namespace kelo::parsers

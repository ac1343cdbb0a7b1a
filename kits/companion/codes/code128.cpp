#include "kits/companion/codes/code128.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace kelo::controller {
namespace {

constexpr std::uint8_t kStartCodeC = 105;
constexpr std::uint8_t kStop = 106;
constexpr std::uint8_t kChecksumModulus = 103;
constexpr std::string_view kKindLetters = "CUPDAIT";
constexpr std::uint8_t kTripleKindCode = 52;  // T
constexpr std::size_t kCheckDigits = 2;
constexpr std::size_t kKindDigits = 2;

// The font's character of each Code 128 value: values 1 to 94 are the
// printable ASCII characters from "!", the others the font's own.
char32_t GlyphOf(std::uint8_t value) {
  static constexpr char32_t kHigh[] = {U'\u00B4', U'\u00E4', U'\u00F6', U'\u00FC', U'\u00C4', U'\u00D6',
                                       U'\u00DC', U'\u00B5', U'\u00C0', U'\u00C1', U'\u00C2', U'\u00C8'};
  if (value == 0) return U'\u00DF';
  if (value <= 94) return static_cast<char32_t>(32 + value);
  return kHigh[value - 95];
}

void AppendUtf8(std::string& out, char32_t glyph) {
  if (glyph < 0x80) {
    out.push_back(static_cast<char>(glyph));
    return;
  }
  out.push_back(static_cast<char>(0xC0 | (glyph >> 6)));
  out.push_back(static_cast<char>(0x80 | (glyph & 0x3F)));
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits are checked before: only the range can fail.
bool ReadNumber(std::string_view digits, std::uint32_t& number) {
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::uint8_t Code128::KindCode(char letter) {
  if (letter == '\0' || kKindLetters.find(letter) == std::string_view::npos) return kNoKind;
  return static_cast<std::uint8_t>(letter - 32);
}

std::uint8_t Code128::Crc7(std::span<const std::uint8_t> values) {
  std::uint8_t crc = 0x7F;
  for (std::uint8_t value : values) {
    for (int bit = 0; bit < 8; ++bit) {
      crc = static_cast<std::uint8_t>(crc << 1);
      if (((value ^ crc) & 0x80) != 0) crc ^= 0x09;
      value = static_cast<std::uint8_t>(value << 1);
    }
    crc &= 0x7F;
  }
  return crc > 99 ? static_cast<std::uint8_t>(crc ^ 0x7F) : crc;
}

void Code128::Clear() { *this = Code128(); }

void Code128::EncodeDigits(std::string_view digits) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    values_[count++] = static_cast<std::uint8_t>((digits[i] - '0') * 10 + (digits[i + 1] - '0'));
  }
  const std::uint8_t check = Crc7(std::span<const std::uint8_t>(values_.data(), count));
  values_[count++] = check;
  value_count_ = count;
  std::copy(digits.begin(), digits.end(), digits_.begin());
  digits_[digits.size()] = static_cast<char>('0' + check / 10);
  digits_[digits.size() + 1] = static_cast<char>('0' + check % 10);
  digit_count_ = digits.size() + kCheckDigits;
  const char32_t first = GlyphOf(values_[0]);
  kind_letter_ = first < 0x80 ? static_cast<char>(first) : '\0';
}

std::string Code128::FontText() const {
  std::string text;
  if (value_count_ == 0) return text;
  unsigned sum = kStartCodeC;
  AppendUtf8(text, GlyphOf(kStartCodeC));
  for (std::size_t i = 0; i < value_count_; ++i) {
    sum += static_cast<unsigned>(i + 1) * values_[i];
    AppendUtf8(text, GlyphOf(values_[i]));
  }
  AppendUtf8(text, GlyphOf(static_cast<std::uint8_t>(sum % kChecksumModulus)));
  AppendUtf8(text, GlyphOf(kStop));
  return text;
}

std::string Code128::MakePair(char kind, std::uint32_t a, std::uint32_t b) {
  Clear();
  if (!IsKindLetter(kind) || a > kMaxPairNumber || b > kMaxPairNumber) return {};
  char digits[kMaxDigits + 1];
  std::snprintf(digits, sizeof digits, "%02u%08u%08u", unsigned{KindCode(kind)}, unsigned{a}, unsigned{b});
  numbers_ = {a, b, 0};
  is_pair_ = true;
  EncodeDigits(digits);
  return FontText();
}

std::string Code128::MakeTriple(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  Clear();
  if (a > kMaxTripleNumber || b > kMaxTripleNumber || c > kMaxTripleCounter) return {};
  char digits[kMaxDigits + 1];
  std::snprintf(digits, sizeof digits, "%02u%06u%06u%04u", unsigned{kTripleKindCode}, unsigned{a}, unsigned{b},
                unsigned{c});
  numbers_ = {a, b, c};
  is_triple_ = true;
  EncodeDigits(digits);
  return FontText();
}

ScanContent Code128::ParseScan(std::string_view scan) {
  Clear();
  if ((scan.size() != 16 && scan.size() != kMaxDigits) || !AllDigits(scan)) return ScanContent::kInvalid;
  EncodeDigits(scan.substr(0, scan.size() - kCheckDigits));
  if (digit_text() != scan || !IsKindLetter(kind_letter_)) {
    Clear();
    return ScanContent::kInvalid;
  }
  const std::string_view numbers = scan.substr(kKindDigits, scan.size() - kKindDigits - kCheckDigits);
  ScanContent content = ScanContent::kInvalid;
  bool read = false;
  if (numbers.size() == 12) {
    read = ReadNumber(numbers, numbers_[0]);
    content = ScanContent::kSingle;
  } else if (values_[0] == kTripleKindCode) {
    read = ReadNumber(numbers.substr(0, 6), numbers_[0]) && ReadNumber(numbers.substr(6, 6), numbers_[1]) &&
           ReadNumber(numbers.substr(12, 4), numbers_[2]);
    is_triple_ = true;
    content = ScanContent::kTriple;
  } else {
    read = ReadNumber(numbers.substr(0, 8), numbers_[0]) && ReadNumber(numbers.substr(8, 8), numbers_[1]);
    is_pair_ = true;
    content = ScanContent::kPair;
  }
  if (!read) {
    // A 12-digit number beyond 32 bits: refused rather than cut.
    Clear();
    return ScanContent::kInvalid;
  }
  return content;
}

}  // namespace kelo::controller

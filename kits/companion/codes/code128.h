// The numeric contents of the system's Code 128 labels (code set C, digit
// pairs): a kind code, one to three zero-padded numbers and two check
// digits of a 7-bit CRC, as plain digits (what a scanner returns and job
// documents carry) and as the text of a Code 128 bar-code font (start,
// value, check and stop glyphs). Every program that prints or scans these
// labels shares the rules.
//
// Digit layouts, 20 digits each unless said:
//   pair   kind code, a in 8 digits, b in 8 digits, check
//   triple "52" (kind T), a in 6 digits, b in 6 digits, c in 4 digits, check
//   single kind code, one number in 12 digits, check (16 digits; scanned only)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelo::controller {

enum class ScanContent {
  kInvalid = 0,
  kSingle = 1,
  kPair = 2,
  kTriple = 3,
};

class Code128 {
 public:
  static constexpr std::uint8_t kNoKind = 0xFF;
  static constexpr std::uint32_t kMaxPairNumber = 99999999;
  static constexpr std::uint32_t kMaxTripleNumber = 999999;
  static constexpr std::uint32_t kMaxTripleCounter = 9999;

  // The kind code of one of the letters C, U, P, D, A, I, T (the letter's
  // Code 128 value); kNoKind for any other character.
  static std::uint8_t KindCode(char letter);
  static bool IsKindLetter(char letter) { return KindCode(letter) != kNoKind; }
  // The check value over digit-pair values: a CRC-7 (polynomial 0x09,
  // register started at 0x7F, each value's bits from the highest), and a
  // result above 99 written as 127 minus it, so that it fits two digits.
  static std::uint8_t Crc7(std::span<const std::uint8_t> values);

  // A label of kind letter `kind` over two numbers of up to 8 digits; the
  // font text, empty (and the object cleared) for another letter or a
  // larger number.
  std::string MakePair(char kind, std::uint32_t a, std::uint32_t b);
  // A template instrument's label, kind T: numbers of up to 6, 6 and 4
  // digits; the font text, empty (and the object cleared) when one is larger.
  std::string MakeTriple(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Checks a scanned text and takes its numbers: only 16 or 20 decimal
  // digits whose last two are the check of the rest and whose first two
  // are a kind code. Anything else clears the object and is kInvalid.
  ScanContent ParseScan(std::string_view scan);
  void Clear();

  std::string_view digit_text() const { return {digits_.data(), digit_count_}; }
  // UTF-8; every glyph lies in U+0021..U+00FF, so its code point is also
  // its byte in ISO 8859-1 and Windows-1252.
  std::string FontText() const;
  std::size_t glyph_count() const { return value_count_ == 0 ? 0 : value_count_ + 3; }
  std::uint32_t number1() const { return numbers_[0]; }
  std::uint32_t number2() const { return numbers_[1]; }
  std::uint32_t number3() const { return numbers_[2]; }
  bool is_pair() const { return is_pair_; }
  bool is_triple() const { return is_triple_; }
  // Set while the texts hold a computed check.
  bool is_valid() const { return value_count_ != 0; }
  // The kind letter of the texts held, '\0' when there are none.
  char kind_letter() const { return kind_letter_; }

 private:
  // The longest content: kind code and 16 number digits, then the check.
  static constexpr std::size_t kMaxDigits = 20;
  static constexpr std::size_t kMaxValues = kMaxDigits / 2;

  // Sets both texts from an even count of at most 18 decimal digits.
  void EncodeDigits(std::string_view digits);

  std::array<char, kMaxDigits> digits_{};
  std::size_t digit_count_ = 0;
  // The digit-pair values and the check value after them.
  std::array<std::uint8_t, kMaxValues> values_{};
  std::size_t value_count_ = 0;
  std::array<std::uint32_t, 3> numbers_{};
  bool is_pair_ = false;
  bool is_triple_ = false;
  char kind_letter_ = '\0';
};

}  // namespace kelo::controller

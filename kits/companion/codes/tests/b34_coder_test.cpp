/*
 * Pins the number coding in both directions: fixed pairs of number and code first, then a round
 * trip over a wide sweep of 32-bit numbers. Decoding is also run on foreign characters, long
 * inputs and values above 32 bits, with a log that collects its lines so that each refusal can be
 * counted and read.
 */
#include "kits/companion/codes/b34_coder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelo::controller {
namespace {

constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();

TEST(B34CoderTest, AlphabetHoldsDigitsAndLettersButIAndOOnceInItsOwnOrder) {
  const std::string expected = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  std::string sorted(kB34Alphabet);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, expected);
  // The alphabet's order is part of the code: "6" stands for 0, "L" for 1 and "2" for 33, so
  // sorting it would change every label's number.
  EXPECT_NE(std::string(kB34Alphabet), expected);
}

TEST(B34CoderTest, EncodesPositive32BitNumbers) {
  // Zero, negative and too large numbers have no code. 1157 is 34 * 34 + 0 * 34 + 1, hence "L6L".
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, ""},          {-1, ""},          {std::numeric_limits<std::int64_t>::min(), ""},
      {1, "L"},         {33, "2"},         {34, "L6"},
      {1157, "L6L"},    {34 * 34 * 34 * 34 * 34 * 34LL, "L666666"},
      {kLargest, "GQ120B1"},               {kLargest + 1LL, ""},
  };
  for (const auto& [number, code] : cases) {
    SCOPED_TRACE(number);
    EXPECT_EQ(B34Coder::Encode(number), code);
  }
}

TEST(B34CoderTest, DecodesCodesWithForeignCharactersAsZeroAndRefusesAndLogsThoseAbove32Bits) {
  const std::string zeros(4096, kB34Alphabet[0]);
  // A foreign character keeps its place as a zero digit, so "LaL" is 1157 like "L6L", not 35 like
  // "LL". Leading zeros add nothing, even 4096 of them.
  const std::pair<std::string, std::optional<std::uint32_t>> cases[] = {
      {"", 0u},
      {"6", 0u},
      {"L", 1u},
      {"2", 33u},
      {"L6", 34u},
      {"L6L", 1157u},
      {"LaL", 1157u},  // lower-case: not in the alphabet
      {"L?L", 1157u},
      {"l", 0u},
      {zeros + "L", 1u},
      {"GQ120B1", kLargest},
      {"66GQ120B1", kLargest},
      {"GQ120BN", std::nullopt},  // 2^32
      {"2222222", std::nullopt},
      {std::string(4096, 'L'), std::nullopt},
  };
  for (const auto& [code, number] : cases) {
    SCOPED_TRACE(code.substr(0, 40));
    std::vector<std::string> lines;
    const B34Coder coder([&lines](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(coder.Decode(code), number);
    // One line for each refusal, none for a number that was read.
    EXPECT_EQ(lines.size(), number ? 0u : 1u);
  }
}

TEST(B34CoderTest, RefusalLineShowsTheStartOfTheCodePrintably) {
  std::vector<std::string> lines;
  const B34Coder coder([&lines](std::string_view line) { lines.emplace_back(line); });
  // The newline and the control character show as "?", while the length still counts the whole
  // code: 7 + 2 + 100 = 109.
  EXPECT_EQ(coder.Decode("2222222\n\x01" + std::string(100, 'L')), std::nullopt);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "B34: the code \"2222222??LLLLLLLLLLLLLLL...\" of 109 characters lies above 32 bits; "
                      "no load matches it");
  EXPECT_EQ(B34Coder().Decode("2222222"), std::nullopt);  // no log given: refused all the same
}

TEST(B34CoderTest, DecodeReadsBackEveryEncodedNumberOfASweepTo32Bits) {
  std::set<std::uint64_t> numbers = {1, 2, 33, 35, 0x7FFFFFFF, 0x80000000, kLargest - 1, kLargest};
  // Both sides of each power of 34 are where a code grows by a digit: 33 is "2", 34 is "L6".
  for (std::uint64_t power = 34; power <= kLargest; power *= 34) {
    numbers.insert({power - 1, power, power + 1});
  }
  // A stride prime to 34 reaches every residue of the low digits.
  for (std::uint64_t n = 1; n <= kLargest; n += 104729) numbers.insert(n);
  std::size_t previous_length = 0;
  for (std::uint64_t n : numbers) {
    const std::string code = B34Coder::Encode(static_cast<std::int64_t>(n));
    ASSERT_FALSE(code.empty()) << n;
    ASSERT_NE(code.front(), kB34Alphabet[0]) << n;
    // The set runs in ascending order, so a larger number may never get a shorter code.
    ASSERT_GE(code.size(), previous_length) << n;
    previous_length = code.size();
    ASSERT_EQ(B34Coder().Decode(code), n) << code;
  }
  EXPECT_EQ(previous_length, 7u);
}

}  // namespace
}  // namespace kelo::controller

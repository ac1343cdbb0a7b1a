#include "kits/companion/codes/b34_coder.h"

#include <array>
#include <limits>

namespace kelo::controller {
namespace {

constexpr std::uint64_t kBase = kB34Alphabet.size();
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
// How much of a refused code its log line shows.
constexpr std::size_t kLoggedCharacters = 24;

constexpr std::array<std::uint8_t, 256> MakeDigitTable() {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t digit = 0; digit < kB34Alphabet.size(); ++digit) {
    table[static_cast<unsigned char>(kB34Alphabet[digit])] = static_cast<std::uint8_t>(digit);
  }
  return table;
}

// Characters outside the alphabet are zero, as the alphabet's first one.
constexpr std::array<std::uint8_t, 256> kDigitOf = MakeDigitTable();

// The line shows the start of the code with what is not printable as "?",
// so that a scanned text cannot break the log.
std::string RefusalLine(std::string_view code) {
  std::string shown(code.substr(0, kLoggedCharacters));
  for (char& c : shown) {
    if (c < ' ' || c > '~') c = '?';
  }
  if (code.size() > kLoggedCharacters) shown += "...";
  return "B34: the code \"" + shown + "\" of " + std::to_string(code.size()) +
         " characters lies above 32 bits; no load matches it";
}

}  // namespace

std::string B34Coder::Encode(std::int64_t number) {
  std::string code;
  if (number <= 0 || static_cast<std::uint64_t>(number) > kLargest) return code;
  auto rest = static_cast<std::uint64_t>(number);
  while (rest > 0) {
    code.insert(code.begin(), kB34Alphabet[rest % kBase]);
    rest /= kBase;
  }
  return code;
}

std::optional<std::uint32_t> B34Coder::Decode(std::string_view code) const {
  std::uint64_t sum = 0;
  for (char c : code) {
    sum = sum * kBase + kDigitOf[static_cast<unsigned char>(c)];
    if (sum > kLargest) {
      if (log_) log_(RefusalLine(code));
      return std::nullopt;
    }
  }
  return static_cast<std::uint32_t>(sum);
}

}  // namespace kelo::controller

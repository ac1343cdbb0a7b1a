/*
 * Parses numbers from device answers without ever overflowing, and tests or escapes text byte by
 * byte for use in requests. The segment check and the encoder share one character set, so a text
 * that passes the check comes out of the encoder unchanged.
 */
#include "protocols/http/request_values.h"

#include <limits>

namespace kelo::http {

namespace {
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

long StatusOf(const CHttpHeaders& headers) { return static_cast<long>(ReadInt64(headers.Get(CHttpHeaders::kResult))); }

int64_t ReadInt64(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  // Takes a single sign only: "-+5" stops at the plus and gives 0.
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    int digit = text[at] - '0';
    // Tested before multiplying, as signed overflow is undefined. At 922337203685477580 a further
    // 7 still fits and gives the maximum, while an 8 saturates.
    if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<int64_t>::min() : kMax;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

bool IsSafeSegment(std::string_view text) {
  // The dot names need their own test because they consist of allowed characters.
  if (text.empty() || text.size() > 64 || text == "." || text == "..") return false;
  for (unsigned char c : text)
    if (!IsUnreserved(c)) return false;
  return true;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The unsigned byte keeps the index within 0 to 15: 0xC3 gives 12 and 3, hence "%C3".
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

}  // namespace kelo::http

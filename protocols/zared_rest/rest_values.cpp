#include "protocols/zared_rest/rest_values.h"

#include <limits>

#include "protocols/http/frame_http_json.h"
#include "protocols/http/text_escape.h"

namespace kelo::zared {

namespace {
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
}  // namespace

long StatusOf(const http::CHttpHeaders& headers) {
  return static_cast<long>(ReadInt64(headers.Get(http::CHttpHeaders::kResult)));
}

int64_t ReadInt64(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    int digit = text[at] - '0';
    if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<int64_t>::min() : kMax;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

std::string TrimHref(std::string_view href) {
  while (!href.empty() && (href.back() == ' ' || href.back() == '/')) href.remove_suffix(1);
  while (!href.empty() && href.front() == ' ') href.remove_prefix(1);
  return std::string(href);
}

bool IsSafeSegment(std::string_view text) {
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
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

std::string Value(std::string_view body, std::string_view key, bool* found) {
  const char* position = nullptr;
  std::string value = http::CFrameHttpJson::GetValue(body.data(), body.data() + body.size(), key, &position);
  if (found != nullptr) *found = position != nullptr;
  return value;
}

std::vector<std::string> Hrefs(std::string_view body) {
  std::vector<std::string> values;
  const char* at = body.data();
  const char* end = body.data() + body.size();
  for (;;) {
    const char* position = nullptr;
    std::string value = http::CFrameHttpJson::GetValue(at, end, "href", &position);
    if (position == nullptr) break;
    values.push_back(TrimHref(value));
    at = position;
  }
  return values;
}

std::string JsonPair(std::string_view key, std::string_view value) {
  return "\"" + std::string(key) + "\":\"" + http::EscapeJson(value) + "\"";
}

}  // namespace kelo::zared

#include "protocols/modbus/command_line.h"

#include <cstdio>

namespace kelo::modbus {
namespace {

constexpr char kSeparator = '|', kItemEnd = '}', kStart = '~';

bool IsDelimiter(char c) { return c == kSeparator || c == kItemEnd || c == kStart; }

std::optional<DWORD> ParseHex(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  DWORD value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<DWORD>(digit);
  }
  return value;
}

}  // namespace

WORD SignedSum(std::string_view text) {
  int sum = 0;
  for (char c : text) sum += static_cast<signed char>(c);
  return static_cast<WORD>(sum);
}

std::string BuildCommandLine(std::string_view word) {
  std::string line;
  line.push_back(kStart);
  line.append(word);
  line += "|}|";
  char checksum[5];
  std::snprintf(checksum, sizeof checksum, "%04X", SignedSum(line));
  line.append(checksum, 4);
  line.push_back(kSeparator);
  line.append(kLineEnd);
  return line;
}

std::string ReduceDoubledDelimiters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (IsDelimiter(text[i]) && i + 1 < text.size() && text[i + 1] == text[i]) ++i;
  }
  return out;
}

std::optional<AnswerLine> ParseAnswerLine(std::string_view line) {
  std::string text = ReduceDoubledDelimiters(line);
  size_t last = text.rfind(kSeparator);
  if (last == std::string::npos || last == 0) return std::nullopt;
  size_t before = text.rfind(kSeparator, last - 1);
  if (before == std::string::npos) return std::nullopt;
  std::string_view checked(text.data(), before);
  auto checksum = ParseHex(std::string_view(text).substr(before + 1, last - before - 1));
  if (checked.empty() || !checksum || static_cast<WORD>(SignedSum(checked) + kSeparator) != *checksum) {
    return std::nullopt;
  }
  checked.remove_prefix(1);
  size_t split = checked.find(kSeparator);
  AnswerLine answer;
  answer.status = std::string(checked.substr(0, split));
  if (split != std::string_view::npos) {
    std::string_view items = checked.substr(split + 1);
    answer.items = std::string(items.substr(0, items.find(kSeparator)));
  }
  return answer;
}

std::string GetFieldValue(std::string_view key, std::string_view items) {
  while (!items.empty()) {
    size_t end = items.find(kItemEnd);
    std::string_view item = items.substr(0, end);
    size_t blank = item.find(' ');
    if (item.substr(0, blank) == key) return blank == std::string_view::npos ? std::string() : std::string(item.substr(blank + 1));
    if (end == std::string_view::npos) break;
    items.remove_prefix(end + 1);
  }
  return {};
}

std::string_view FirstItem(std::string_view items) { return items.substr(0, items.find(kItemEnd)); }

}  // namespace kelo::modbus

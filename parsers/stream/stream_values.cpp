#include "parsers/stream/stream_values.h"

#include <cctype>
#include <cstring>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/variant.h"

namespace kelo::parsers::stream {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view FirstLine(const char* data, unsigned length) {
  if (data == nullptr) return {};
  const auto* line_feed = static_cast<const char*>(std::memchr(data, '\n', length));
  return std::string_view(data, line_feed != nullptr ? static_cast<std::size_t>(line_feed - data + 1) : length);
}

bool SetFromText(CProcessValueMap& values, int key, std::string_view text, VARTYPE type, unsigned flags, LCID locale) {
  if ((flags & kTextTrimLeft) != 0) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  }
  if ((flags & kTextTrimRight) != 0) {
    const std::size_t last = text.find_last_not_of(kBlanks);
    text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
  }
  if (text.empty() && (flags & kTextNotEmpty) != 0) return false;
  CComVariant source(std::string(text).c_str());
  if (type == VT_BSTR) {
    values.Set(key, source);
    return true;
  }
  CComVariant typed;
  if (FAILED(VariantChangeTypeEx(&typed, &source, locale, 0, type))) return false;
  values.Set(key, typed);
  return true;
}

std::string_view Field(std::string_view text, char separator, std::size_t index) {
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return {};
    text.remove_prefix(at + 1);
  }
  return text.substr(0, text.find(separator));
}

std::size_t FindNoCase(std::string_view text, std::string_view keyword, bool word_start) {
  if (keyword.empty() || keyword.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = 0; at + keyword.size() <= text.size(); ++at) {
    if (word_start && at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1])) != 0) continue;
    std::size_t i = 0;
    while (i < keyword.size() && LowerAscii(text[at + i]) == LowerAscii(keyword[i])) ++i;
    if (i == keyword.size()) return at;
  }
  return std::string_view::npos;
}

int FindKeywordKind(std::span<const KeywordRow> rows, std::string_view unit, int none) {
  for (const KeywordRow& row : rows) {
    if (ContainsNoCase(unit, row.keyword, row.word_start)) return row.kind;
  }
  return none;
}

}  // namespace kelo::parsers::stream

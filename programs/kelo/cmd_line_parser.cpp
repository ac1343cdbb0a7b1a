#include "programs/kelo/cmd_line_parser.h"

#include <algorithm>
#include <cctype>

namespace kelo::main {
namespace {

constexpr char kSwitch = '-';

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

CCmdLineParser::CCmdLineParser(const std::string& command_line, bool case_sensitive)
    : case_sensitive_(case_sensitive) {
  Parse(command_line);
}

void CCmdLineParser::Parse(const std::string& command_line) {
  command_line_ = command_line;
  values_.clear();
  const std::string& text = command_line_;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t mark = text.find(kSwitch, at);
    if (mark == std::string::npos) return;
    const std::size_t key_begin = mark + 1;
    if (key_begin >= text.size()) return;
    std::size_t stop = key_begin;
    while (stop < text.size() && !IsBlank(text[stop]) && text[stop] != ':') ++stop;
    const std::string key = text.substr(key_begin, stop - key_begin);
    if (stop == text.size()) {
      Add(key, std::nullopt);
      return;
    }
    if (text[stop] != ':' || stop + 1 == text.size()) {
      Add(key, std::nullopt);
      at = stop + 1;
      continue;
    }
    std::size_t value_begin = stop + 1;
    const bool quoted = text[value_begin] == '"';
    if (quoted) ++value_begin;
    std::size_t value_end = value_begin;
    if (quoted) {
      value_end = text.find('"', value_begin);
    } else {
      while (value_end < text.size() && !IsBlank(text[value_end])) ++value_end;
      if (value_end == text.size()) value_end = std::string::npos;
    }
    if (value_end == std::string::npos) {
      Add(key, text.substr(value_begin));
      return;
    }
    Add(key, text.substr(value_begin, value_end - value_begin));
    at = value_end + 1;
  }
}

std::string CCmdLineParser::StoredKey(const std::string& key) const {
  return case_sensitive_ ? key : Lowered(key);
}

void CCmdLineParser::Add(const std::string& key, std::optional<std::string> value) {
  const std::string stored = StoredKey(Trimmed(key));
  if (stored.empty()) return;
  values_.emplace(stored, std::move(value));
}

const std::optional<std::string>* CCmdLineParser::Find(const std::string& key) const {
  const auto found = values_.find(StoredKey(key));
  return found == values_.end() ? nullptr : &found->second;
}

bool CCmdLineParser::HasKey(const std::string& key) const { return Find(key) != nullptr; }

bool CCmdLineParser::HasValue(const std::string& key) const {
  const std::optional<std::string>* value = Find(key);
  return value != nullptr && value->has_value() && !(*value)->empty();
}

std::optional<std::string> CCmdLineParser::GetValue(const std::string& key) const {
  const std::optional<std::string>* value = Find(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

bool CCmdLineParser::CopyValue(const std::string& key, std::string& value) const {
  const std::optional<std::string>* found = Find(key);
  if (found == nullptr) return false;
  value = found->value_or(std::string());
  return true;
}

}  // namespace kelo::main

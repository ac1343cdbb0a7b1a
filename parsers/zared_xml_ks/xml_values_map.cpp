/*
 * Keeps texts by key and fills templates from them. Values are trimmed on the way in unless the
 * caller asks otherwise, and Expand copies a template across, swapping each placeholder for its
 * stored value.
 */
#include "parsers/zared_xml_ks/xml_values_map.h"

namespace kelo::parsers::zared_ks {
namespace {

constexpr const char* kBlanks = " \t\r\n";

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '|';
}

bool IsKey(const std::string& text, std::size_t from, std::size_t to) {
  // Two "@" side by side enclose no key and stay as text.
  if (to <= from) return false;
  for (std::size_t i = from; i < to; ++i) {
    if (!IsKeyChar(text[i])) return false;
  }
  return true;
}

}  // namespace

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  // A text of blanks alone has no first character to cut from.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string CXmlValuesMap::Get(const std::string& key) const {
  auto found = values_.find(key);
  return found == values_.end() ? std::string() : found->second;
}

void CXmlValuesMap::Set(const std::string& key, const std::string& value, bool trim) {
  // Stores an empty value too; its placeholder then vanishes instead of showing kMissing.
  values_[key] = trim ? Trimmed(value) : value;
}

void CXmlValuesMap::SetIfNotEmpty(const std::string& key, const std::string& value, bool trim) {
  std::string stored = trim ? Trimmed(value) : value;
  // An empty text leaves an earlier value under the key standing.
  if (!stored.empty()) values_[key] = std::move(stored);
}

void CXmlValuesMap::SetFromPrefixedPath(const std::string& path, const std::string& value, const std::string& prefix,
                                        bool trim) {
  if (path.compare(0, prefix.size(), prefix) != 0) return;
  SetIfNotEmpty(path.substr(prefix.size()), value, trim);
}

void CXmlValuesMap::Merge(const CXmlValuesMap& other) {
  // insert does not overwrite, so entries already here win.
  for (const auto& entry : other.values_) values_.insert(entry);
}

std::string CXmlValuesMap::Expand(const std::string& text) const {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t close = text[at] == '@' ? text.find('@', at + 1) : std::string::npos;
    if (close == std::string::npos || !IsKey(text, at + 1, close)) {
      // Moves on by one character only, so the next "@" may still open a placeholder: in "x@y
      // @time@" the first stays and "time" is filled.
      out += text[at++];
      continue;
    }
    auto found = values_.find(text.substr(at + 1, close - at - 1));
    out += found != values_.end() ? found->second : std::string(kMissing);
    at = close + 1;
  }
  // Trims the whole result, so blanks and line breaks at either end of the template are lost as
  // well.
  return Trimmed(out);
}

}  // namespace kelo::parsers::zared_ks

/*
 * Reads a comment from left to right as name="value" pairs and gives up at the first character out
 * of place. Scan empties the map before each attempt and again after a failure, so pairs read
 * before the fault, or left from an earlier comment, are not seen through the lookups. What the
 * lookups return holds until the next Scan.
 */
#include "parsers/wnh_lila/comment_scanner.h"

namespace kelo::parsers::wnh_lila {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

}  // namespace

bool CCommentScanner::Scan(std::string_view comment) {
  attributes_.clear();
  if (ScanPairs(comment)) return true;
  attributes_.clear();
  return false;
}

bool CCommentScanner::ScanPairs(std::string_view comment) {
  std::size_t at = 0;
  const std::size_t end = comment.size();
  while (true) {
    const std::size_t before = at;
    while (at < end && IsBlank(comment[at])) ++at;
    // The one successful exit, reached between pairs, so trailing blanks are accepted.
    if (at == end) return true;
    // Pairs stand apart by blanks, as attributes of an element do.
    if (before != 0 && at == before) return false;
    if (!IsNameStart(comment[at])) return false;
    const std::size_t name_start = at;
    while (at < end && IsNameChar(comment[at])) ++at;
    const std::string name(comment.substr(name_start, at - name_start));
    if (at == end || comment[at] != '=') return false;
    ++at;
    if (at == end || comment[at] != '"') return false;
    // The search starts behind the opening quote, so Name="" gives an empty value.
    const std::size_t close = comment.find('"', at + 1);
    if (close == std::string_view::npos) return false;
    if (!attributes_.emplace(name, std::string(comment.substr(at + 1, close - at - 1))).second) return false;
    at = close + 1;
  }
}

// An empty result can also mean a pair with an empty value; Has tells the two apart.
std::string CCommentScanner::Get(const std::string& name) const {
  const auto found = attributes_.find(name);
  return found == attributes_.end() ? std::string() : found->second;
}

}  // namespace kelo::parsers::wnh_lila

/*
 * Supplies the lookups and text storage for walking a protocol page: tag names become HtmlTag
 * values, and the trimmed texts of a row are kept by cell number. Store and Append grow the cache
 * as needed, and Get reads it without growing it.
 */
#include "parsers/melag_html/html_walk.h"

#include <cstddef>
#include <utility>

namespace kelo::parsers::melag_html {
namespace {

constexpr std::pair<std::string_view, HtmlTag> kTags[] = {
    {"body", HtmlTag::kBody},   {"br", HtmlTag::kBr},         {"div", HtmlTag::kDiv},     {"head", HtmlTag::kHead},
    {"h1", HtmlTag::kH1},       {"html", HtmlTag::kHtml},     {"meta", HtmlTag::kMeta},   {"kelofile", HtmlTag::kKeloFile},
    {"style", HtmlTag::kStyle}, {"table", HtmlTag::kTable},   {"td", HtmlTag::kTd},       {"th", HtmlTag::kTh},
    {"title", HtmlTag::kTitle}, {"tr", HtmlTag::kTr},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds only the first argument, so the names in kTags must be lower case.
bool EqualsNoCase(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Lower(name[i]) != lower[i]) return false;
  }
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Get returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoText;

}  // namespace

HtmlTag LookUpTag(std::string_view name) {
  for (const auto& [text, tag] : kTags) {
    if (EqualsNoCase(name, text)) return tag;
  }
  return HtmlTag::kOther;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

void CColumnCache::Store(int cell, std::string_view text, bool keep) {
  if (cell <= 0) return;
  const auto index = static_cast<std::size_t>(cell);
  // Grows before the keep test, so even a blank text counts: storing cell 3 in an empty cache
  // makes Count 4. Growth can move the strings and invalidate references from Get.
  if (texts_.size() <= index) texts_.resize(index + 1);
  if (keep && !texts_[index].empty()) return;
  texts_[index] = std::string(TrimBlanks(text));
}

void CColumnCache::Append(int cell, std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  if (Get(cell).empty()) {
    Store(cell, trimmed, false);
  } else if (!trimmed.empty()) {
    // Get found text here, so the index is in range; "a" followed by "b" becomes "a\nb".
    texts_[static_cast<std::size_t>(cell)] += "\n" + std::string(trimmed);
  }
}

const std::string& CColumnCache::Get(int cell) const {
  if (cell <= 0 || static_cast<std::size_t>(cell) >= texts_.size()) return kNoText;
  return texts_[static_cast<std::size_t>(cell)];
}

}  // namespace kelo::parsers::melag_html

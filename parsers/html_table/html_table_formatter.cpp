#include "parsers/html_table/html_table_formatter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kelo::parsers::html_table {
namespace {

// The leading decimal number of a text, as the attributes of HTML carry it;
// 0 when there is none.
long LeadingNumber(std::string_view text) {
  const std::string owned(text);
  return std::strtol(owned.c_str(), nullptr, 10);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const char folded = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (folded != lower[at]) return false;
  }
  return true;
}

void TrimRight(std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

}  // namespace

CHtmlTableFormatter::CHtmlTableFormatter(int default_width, int pixels_per_character)
    : default_width_(default_width),
      pixels_per_character_(pixels_per_character > 0 ? pixels_per_character : kDefaultPixelsPerCharacter),
      width_(default_width) {}

void CHtmlTableFormatter::SetWidth(std::string_view pixels) {
  const long number = LeadingNumber(pixels);
  if (number == 0) return;
  width_ = static_cast<int>(std::clamp(number / pixels_per_character_, -kMaxWidth, kMaxWidth));
}

void CHtmlTableFormatter::BeginRow() {
  ClearCells();
  centred_ = false;
}

void CHtmlTableFormatter::SetAlignment(std::string_view alignment) {
  if (EqualsIgnoringCase(alignment, "center")) centred_ = true;
  if (EqualsIgnoringCase(alignment, "left")) centred_ = false;
}

void CHtmlTableFormatter::BeginCell() {
  in_cell_ = true;
  cells_.push_back(Cell{});
}

void CHtmlTableFormatter::SetColumnSpan(std::string_view span) {
  const long number = LeadingNumber(span);
  if (number == 0 || cells_.empty()) return;
  cells_.back().span = static_cast<int>(std::clamp(number, -kMaxSpan, kMaxSpan));
}

void CHtmlTableFormatter::AddText(std::string_view text) {
  if (!in_cell_ || cells_.empty()) return;
  std::string& cell = cells_.back().text;
  TrimRight(cell);
  if (text.empty()) return;
  if (!cell.empty()) cell += ' ';
  cell.append(text);
}

void CHtmlTableFormatter::AddRule() {
  if (cells_.empty()) return;
  cells_.back().text.assign(width_ > 0 ? static_cast<std::size_t>(width_) : 0, '-');
}

std::string CHtmlTableFormatter::FormatRow() const {
  long long spans = 0;
  for (const Cell& cell : cells_) spans += cell.span;
  if (cells_.empty() || spans == 0) return {};
  const double factor = static_cast<double>(width_) / static_cast<double>(spans);
  std::string line;
  for (const Cell& cell : cells_) {
    const long column = std::lround(cell.span * factor);
    const long length = static_cast<long>(cell.text.size());
    if (length >= column) {
      line += cell.text;
      continue;
    }
    const std::size_t start = line.size();
    if (centred_) line.append(static_cast<std::size_t>((column - length) / 2), ' ');
    line += cell.text;
    line.append(static_cast<std::size_t>(column) - (line.size() - start), ' ');
  }
  return line;
}

}  // namespace kelo::parsers::html_table

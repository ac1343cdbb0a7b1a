/*
 * Gathers the cells of one row at a time and lays them out as a line whose columns share the
 * table's width by span. BeginRow and EndRow both drop the cells, so FormatRow has to be called
 * between them. The width outlives the rows and changes with a new table or width attribute.
 */
#include "parsers/wnh_rsdata/report_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <strings.h>

namespace kelo::parsers::wnh_rsdata {

namespace {

// The leading decimal integer of a text; 0 when there is none.
long LeadingNumber(const std::string& text) {
  long value = 0;
  const char* begin = text.data();
  while (begin < text.data() + text.size() && *begin == ' ') ++begin;
  // from_chars leaves value at 0 for a number too large for long as well, and stops at the first
  // other character: "300px" gives 300.
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

// No column is wider than this, whatever a span or width attribute says:
// a line stays of printable length.
constexpr long kWidestColumn = 4096;

void TrimRight(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

}  // namespace

void CReportTable::SetWidth(const std::string& pixels) {
  const long value = LeadingNumber(pixels);
  if (value <= 0) return;
  width_ = static_cast<int>(std::min(value / kPixelsPerCharacter, kWidestColumn));
}

void CReportTable::BeginRow() {
  Clear();
  centred_ = false;
}

void CReportTable::SetAlignment(const std::string& alignment) {
  if (strcasecmp(alignment.c_str(), "center") == 0) centred_ = true;
  if (strcasecmp(alignment.c_str(), "left") == 0) centred_ = false;
}

void CReportTable::BeginCell() {
  in_cell_ = true;
  cells_.push_back({});
}

void CReportTable::SetColumnSpan(const std::string& span) {
  const long value = LeadingNumber(span);
  if (value <= 0 || cells_.empty()) return;
  cells_.back().span = std::min(value, kWidestColumn);
}

void CReportTable::AddText(const std::string& text) {
  if (!in_cell_ || cells_.empty()) return;
  std::string& cell = cells_.back().text;
  // Pieces are joined by one blank, so "a" and "b" give "a b"; an empty piece still trims what the
  // cell holds.
  TrimRight(cell);
  if (text.empty()) return;
  if (!cell.empty()) cell += ' ';
  cell += text;
}

void CReportTable::AddRule() {
  if (!cells_.empty()) cells_.back().text.assign(static_cast<std::size_t>(width_), '-');
}

std::string CReportTable::FormatRow() const {
  long spans = 0;
  for (const Cell& cell : cells_) spans += cell.span;
  // A row without cells gives an empty line, and the division below never sees a zero.
  if (spans <= 0) return {};
  const double factor = static_cast<double>(width_) / static_cast<double>(spans);
  std::string line;
  for (const Cell& cell : cells_) {
    // Width 60 with spans 1, 1 and 2 gives a factor of 15 and columns of 15, 15 and 30.
    const auto column = static_cast<std::size_t>(std::lround(static_cast<double>(cell.span) * factor));
    if (cell.text.size() >= column) {
      line += cell.text;
      continue;
    }
    std::string text = cell.text;
    if (centred_) text = std::string((column - text.size()) / 2, ' ') + text;
    text.resize(column, ' ');
    line += text;
  }
  return line;
}

void CReportTable::Clear() {
  cells_.clear();
  in_cell_ = false;
}

}  // namespace kelo::parsers::wnh_rsdata

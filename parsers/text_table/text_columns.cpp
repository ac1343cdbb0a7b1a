/*
 * Lays out columns as text lines whose cells line up. The attributes and the current value of a
 * column live in a map by key, while a separate list of keys holds the order of the lines. Setting
 * a cell stores its text and then fixes or checks the width. The header, rule and value lines all
 * go through JoinCells and differ only in how they make a cell.
 */
#include "parsers/text_table/text_columns.h"

#include <algorithm>

#include "parsers/text_table/value_text.h"

namespace kelo::parsers::text_table {
namespace {

// The length as a width, bounded: lengths beyond any column's width need
// no exact count.
long long WidthOf(const std::string& text) { return static_cast<long long>(text.size()); }

}  // namespace

bool CTextColumns::OnWidthExceeded(const CTextColumnsKey&) { return true; }

void CTextColumns::AddColumn(const CTextColumnsKey& key, const CTextColumnsString& caption, LONG declared_width,
                             std::string_view unit, USHORT type, ULONG alignment, double scale,
                             std::string_view date_format) {
  Column& column = columns_[key];
  // Adding a known key again starts afresh: its value is dropped and its width is open once more.
  column = Column{};
  column.caption = caption.Text();
  column.declared_width = declared_width;
  column.unit = std::string(unit);
  column.type = type;
  column.alignment = alignment;
  column.scale = scale;
  column.date_format = std::string(date_format);
  // The map sorts keys as texts ("10" before "9"), so only this list keeps the order in which
  // columns were added.
  order_.push_back(key);
}

void CTextColumns::SetSeparator(const char* text) {
  if (text != nullptr) header_separator_ = text;
}

int CTextColumns::NeededWidth(const Column& column) {
  // The sums are made in long long, since a declared width near the largest LONG plus a unit would
  // overflow it.
  long long declared = column.declared_width;
  long long for_caption = std::max(declared, WidthOf(column.caption));
  long long for_value = std::max(declared, WidthOf(column.value));
  // The unit's room is counted even while the value is empty, so a width fixed by the header has
  // space for it. Declared width 4 and unit "C" give 4 + 1 + 1 = 6.
  if (!column.unit.empty()) for_value += WidthOf(column.unit) + 1;
  long long needed = std::max(for_caption, for_value);
  return static_cast<int>(std::clamp<long long>(needed, 0, kMaxColumnWidth));
}

void CTextColumns::UpdateWidth(const CTextColumnsKey& key, Column& column) {
  int needed = NeededWidth(column);
  // -1 marks an open width because 0 is a real one: it hides the column for good, even if a longer
  // value comes later.
  if (column.width == -1) {
    column.width = needed;
  } else if (column.width < needed) {
    OnWidthExceeded(key);
  }
}

bool CTextColumns::SetCellText(const CTextColumnsKey& key, std::string_view text) {
  auto found = columns_.find(key);
  if (found == columns_.end()) return false;
  // The value is stored first, because UpdateWidth measures the stored text.
  found->second.value = std::string(text);
  UpdateWidth(key, found->second);
  return true;
}

bool CTextColumns::SetCellValue(const CTextColumnsKey& key, const VARIANT& value) {
  auto found = columns_.find(key);
  if (found == columns_.end()) return false;
  const Column& column = found->second;
  return SetCellText(key, FormatValue(column.type, value, column.scale, column.date_format));
}

void CTextColumns::ClearCells() {
  // Widths stay, so the next row lines up with the ones before.
  for (auto& [key, column] : columns_) column.value.clear();
}

int CTextColumns::GetWidth(const CTextColumnsKey& key) const {
  auto found = columns_.find(key);
  return found == columns_.end() ? -1 : found->second.width;
}

std::string CTextColumns::Cell(const Column& column, const std::string& text) const {
  // Returning here when the text fills the cell also keeps the unsigned subtraction below from
  // wrapping around.
  if ((column.alignment & kAlignNone) != 0 || WidthOf(text) >= column.width) return text;
  std::string fill(static_cast<std::size_t>(column.width) - text.size(), fill_);
  return (column.alignment & kAlignRight) != 0 ? fill + text : text + fill;
}

template <class CellOf>
std::string CTextColumns::JoinCells(const char* separator, CellOf cell_of) const {
  std::string line;
  bool first = true;
  for (const CTextColumnsKey& key : order_) {
    const Column& column = columns_.at(key);
    // Leaves out columns of width 0 and those whose width is still open.
    if (column.width <= 0) continue;
    if (!first) line += separator;
    line += cell_of(column);
    // A flag is needed because the line can still be empty after a first cell without text or
    // padding.
    first = false;
  }
  return line;
}

std::string CTextColumns::GetHeaderLine() {
  for (auto& [key, column] : columns_) {
    // This must come before the joining, which would skip the columns still open.
    if (column.width == -1) column.width = NeededWidth(column);
  }
  return JoinCells(header_separator_.c_str(), [this](const Column& column) { return Cell(column, column.caption); });
}

std::string CTextColumns::GetSeparatorLine() const {
  return JoinCells(kRuleSeparator, [](const Column& column) {
    return std::string(static_cast<std::size_t>(column.width), kRuleChar);
  });
}

std::string CTextColumns::GetValueLine() const {
  return JoinCells(kRowSeparator, [this](const Column& column) {
    // A cell the row gave nothing shows nothing, not a lone unit.
    std::string text = column.value;
    // An unfit value is a text too, so "***" is followed by the unit.
    if (!column.unit.empty() && !text.empty()) text += ' ' + column.unit;
    return Cell(column, text);
  });
}

}  // namespace kelo::parsers::text_table

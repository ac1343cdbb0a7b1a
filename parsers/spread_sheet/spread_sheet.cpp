#include "parsers/spread_sheet/spread_sheet.h"

#include <algorithm>

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers {

namespace {

constexpr char kLineBreak[] = "\r\n";
constexpr std::size_t kGapWidth = 3;

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsWhitespace(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && IsWhitespace(text.front())) text.remove_prefix(1);
  return text;
}

std::string TableText(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

// Lines compared in order; a list that begins the other comes first.
bool LinesBefore(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

bool CSpreadSheet::SetCell(long row, int column, const char* text) {
  return StoreCell(row, column, text != nullptr ? SplitLines(column, text) : Cell());
}

bool CSpreadSheet::SetCellText(long row, int column, std::string_view text) {
  return StoreCell(row, column, SplitLines(column, text));
}

bool CSpreadSheet::SetCellId(long row, int column, UINT id) { return SetCellText(row, column, TableText(id)); }

bool CSpreadSheet::StoreCell(long row, int column, Cell cell) {
  if (!GrowTo(row)) return false;
  Row& target = rows_[static_cast<std::size_t>(row)];
  target.flags = 0;
  Cell& stored = target.cells[column] = std::move(cell);
  Widen(column, &stored, false);
  return true;
}

void CSpreadSheet::SetHeader(int column, const char* text) {
  header_[column] = text != nullptr ? SplitLines(column, text) : Cell();
  WidenFromHeader(column);
}

void CSpreadSheet::SetHeaderId(int column, UINT id) { SetHeader(column, TableText(id).c_str()); }

void CSpreadSheet::SetMinWidth(int column, long width) {
  columns_[column].min_width = width;
  WidenFromHeader(column);
}

void CSpreadSheet::SetUnit(int column, const char* text) {
  columns_[column].unit = text != nullptr ? text : "";
  WidenFromHeader(column);
}

void CSpreadSheet::SetColumnFlags(int column, unsigned flags) { columns_[column].flags = flags; }

void CSpreadSheet::SetWrapWidth(int column, long width) { columns_[column].wrap_width = width; }

bool CSpreadSheet::SetRowFlags(unsigned flags, long row) {
  if (row < 0) row = static_cast<long>(rows_.size());
  if (!GrowTo(row)) return false;
  rows_[static_cast<std::size_t>(row)].flags = flags;
  return true;
}

bool CSpreadSheet::GrowTo(long row) {
  if (row < 0 || static_cast<std::size_t>(row) >= kMaxRows) return false;
  if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(row) + 1);
  return true;
}

CSpreadSheet::Cell CSpreadSheet::SplitLines(int column, std::string_view text) const {
  auto found = columns_.find(column);
  const long wrap = found != columns_.end() ? found->second.wrap_width : 0;
  if (wrap <= 0) return Cell{std::string(text)};
  const auto limit = static_cast<std::size_t>(wrap);
  Cell lines;
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.size() > limit) {
      line = line.substr(0, limit);
      const std::size_t space = line.rfind(' ');
      if (space != std::string_view::npos && space > 0) line = line.substr(0, space);
    }
    line = TrimEnd(line);
    lines.emplace_back(line);
    text = TrimStart(text.substr(line.size()));
  }
  return lines;
}

void CSpreadSheet::Widen(int column, const Cell* cell, bool header_cell) {
  Column& target = columns_[column];
  std::size_t width = 0;
  if (cell != nullptr) {
    for (const std::string& line : *cell) width = std::max(width, line.size());
  }
  if (!header_cell && !target.unit.empty()) width += target.unit.size() + 1;
  width = std::max({target.has_width ? target.width : 0, width, static_cast<std::size_t>(std::max(target.min_width, 0L))});
  if (target.wrap_width >= 1) width = std::min(width, static_cast<std::size_t>(target.wrap_width));
  target.width = width;
  target.has_width = true;
}

void CSpreadSheet::WidenFromHeader(int column) {
  if (header_.empty()) return;
  auto cell = header_.find(column);
  Widen(column, cell != header_.end() ? &cell->second : nullptr, true);
}

std::string CSpreadSheet::FormatRow(long row) const {
  if (row == kHeaderRow) return Draw(header_, true);
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
  const Row& drawn = rows_[static_cast<std::size_t>(row)];
  if (drawn.flags == kRowRule) return RuleLine('-');
  if (drawn.flags == kRowBlank) return RuleLine(' ');
  return Draw(drawn.cells, false);
}

std::string CSpreadSheet::Draw(const Cells& cells, bool header_row) const {
  struct Drawn {
    std::vector<std::string> lines;
    std::size_t width;
  };
  std::vector<Drawn> drawn;
  std::size_t height = 0;
  for (const auto& [key, column] : columns_) {
    if (!column.has_width || column.width == 0) continue;
    auto cell = cells.find(key);
    Drawn padded{cell != cells.end() ? cell->second : Cell(), column.width};
    // The unit follows the value; the header names the column without it.
    if (!header_row && !column.unit.empty() && !padded.lines.empty()) {
      std::string& last = padded.lines.back();
      if (!last.empty()) last += ' ';
      last += column.unit;
    }
    if ((column.flags & kNotPadded) == 0) {
      for (std::string& line : padded.lines) {
        if (line.size() >= column.width) continue;
        const std::string fill(column.width - line.size(), fill_);
        line = (column.flags & kRightAligned) != 0 ? fill + line : line + fill;
      }
    }
    height = std::max(height, padded.lines.size());
    drawn.push_back(std::move(padded));
  }
  std::string text;
  for (std::size_t index = 0; index < height; ++index) {
    if (index != 0) text += kLineBreak;
    std::string line;
    for (const Drawn& column : drawn) {
      if (!line.empty()) line += separator_;
      if (index < column.lines.size()) {
        line += column.lines[index];
      } else {
        line.append(column.width, fill_);
      }
    }
    text += line;
  }
  return text;
}

std::string CSpreadSheet::RuleLine(char character) const {
  std::string line;
  for (const auto& [key, column] : columns_) {
    if (!column.has_width || column.width == 0) continue;
    if (!line.empty()) line.append(kGapWidth, character);
    line.append(column.width, character);
  }
  return line;
}

void CSpreadSheet::Clear() {
  rows_.clear();
  for (auto& [key, column] : columns_) {
    column.has_width = false;
    column.width = 0;
  }
}

void CSpreadSheet::SortRows() {
  std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
    auto first = a.cells.find(0);
    auto second = b.cells.find(0);
    if (second == b.cells.end()) return false;
    if (first == a.cells.end()) return true;
    return LinesBefore(first->second, second->second);
  });
}

}  // namespace kelo::parsers

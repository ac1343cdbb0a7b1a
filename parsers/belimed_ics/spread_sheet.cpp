#include "parsers/belimed_ics/spread_sheet.h"

#include <algorithm>

void CSpreadSheet::SetCell(std::size_t row, int column, const std::string& text) {
  if (row >= rows_.size()) rows_.resize(row + 1);
  Cell lines;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  for (const std::string& line : lines) {
    if (!line.empty()) widths_[column] = std::max(widths_[column], line.size());
  }
  rows_[row][column] = std::move(lines);
}

std::string CSpreadSheet::FormatRow(std::size_t row) const {
  if (row >= rows_.size()) return {};
  const std::map<int, Cell>& cells = rows_[row];
  std::size_t height = 1;
  for (const auto& [column, lines] : cells) height = std::max(height, lines.size());
  std::string out;
  for (std::size_t line = 0; line < height; ++line) {
    if (line != 0) out += '\n';
    bool first = true;
    for (const auto& [column, width] : widths_) {
      if (!first) out += separator_;
      first = false;
      auto cell = cells.find(column);
      std::string text = cell != cells.end() && line < cell->second.size() ? cell->second[line] : std::string();
      out += text;
      out.append(width - text.size(), fill_);
    }
  }
  return out;
}

std::string CSpreadSheet::FormatRule(char character) const {
  std::string out;
  for (const auto& [column, width] : widths_) {
    if (!out.empty()) out.append(3, character);
    out.append(width, character);
  }
  return out;
}

#include "parsers/melag_seal/seal_table.h"

#include <algorithm>

#include "platform/com/module_resources.h"

namespace kelo::parsers::melag_seal {

namespace {

// Captions of the columns (string ids) and the unit after the three values.
struct Column {
  unsigned caption;
  const char* unit;
  int least_width;
  bool right_aligned;
};

constexpr Column kLayout[CSealTable::kColumns] = {
    {6007, "", 0, false},           {6001, "", 0, false},       {6002, "(\xB0" "C)", 0, true},
    {6003, "(N)", 0, true},         {6004, "(dm/m)", 0, true},  {6005, "", 15, false},
    {6006, "", 24, false},
};

// The module's text as the stream data's ANSI text.
std::string Caption(unsigned id) {
  std::string text;
  for (char16_t c : kelo::com::LoadString(id)) text += c < 0x100 ? static_cast<char>(c) : '?';
  return text;
}

}  // namespace

std::string CSealTable::Header() {
  Row cells;
  for (int column = 0; column < kColumns; ++column) {
    cells[column] = Caption(kLayout[column].caption) + kLayout[column].unit;
    widths_[column] = std::max(static_cast<int>(cells[column].size()) + 1, kLayout[column].least_width);
  }
  std::string header = Format(cells);
  return header + std::string(header.size() - 1, '-') + "\n";
}

std::string CSealTable::Format(const Row& cells) const {
  std::string line;
  for (int column = 0; column < kColumns; ++column) line += Cell(column, cells[column]);
  return line + "\n";
}

std::string CSealTable::Cell(int column, const std::string& text) const {
  const auto width = static_cast<std::size_t>(std::max(widths_[column], 0));
  if (!kLayout[column].right_aligned) return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
  const std::size_t inner = width > 0 ? width - 1 : 0;
  const std::string aligned = text.size() < inner ? std::string(inner - text.size(), ' ') + text : text;
  return aligned + " ";
}

}  // namespace kelo::parsers::melag_seal

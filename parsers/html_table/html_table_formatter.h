// CHtmlTableFormatter: the tables of an HTML report as lines of plain text of
// a fixed width, one line per table row, so that a parser can keep the
// report as the text lines of a record. The reader of the HTML calls it from
// its element hooks (tables, rows, cells, rules and cell text) and takes the
// line of each row at the row's end. It knows nothing of the reader or of
// records; widths count bytes of the installation's ANSI page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelo::parsers::html_table {

class CHtmlTableFormatter {
 public:
  static constexpr int kDefaultPixelsPerCharacter = 6;
  // A width or span beyond these bounds is taken as the bound, so that a
  // hostile attribute cannot make a line (or a rule) of gigabytes.
  static constexpr long kMaxWidth = 1024;
  static constexpr long kMaxSpan = 1024;

  // `pixels_per_character` of 0 or less becomes kDefaultPixelsPerCharacter.
  CHtmlTableFormatter(int default_width, int pixels_per_character);

  void BeginTable() { width_ = default_width_; }
  // The table's width attribute in pixels; empty or 0 keeps the width.
  void SetWidth(std::string_view pixels);
  void BeginRow();
  // "center" or "left" in any case; any other text changes nothing.
  void SetAlignment(std::string_view alignment);
  void BeginCell();
  // A non-zero decimal number becomes the last cell's span.
  void SetColumnSpan(std::string_view span);
  // Text outside a cell is dropped; pieces of one cell join with a blank.
  void AddText(std::string_view text);
  // The last cell holds a run of "-" as long as the table is wide.
  void AddRule();
  void EndCell() { in_cell_ = false; }
  // The line of the current row; the row stays. A cell text longer than its
  // column is kept whole, so the line may be longer than the width.
  std::string FormatRow() const;
  void EndRow() { ClearCells(); }
  void EndTable() { ClearCells(); }

  int GetWidth() const { return width_; }

 private:
  struct Cell {
    int span = 1;
    std::string text;
  };

  void ClearCells() {
    cells_.clear();
    in_cell_ = false;
  }

  int default_width_;
  int pixels_per_character_;
  std::vector<Cell> cells_;
  bool in_cell_ = false;
  int width_;
  bool centred_ = false;
};

}  // namespace kelo::parsers::html_table

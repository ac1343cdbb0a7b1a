// CReportTable: lays the rows of an HTML report's tables out as lines of
// plain text of a fixed width. The scanner calls it from its element events;
// at the end of every row it takes the formatted line.
//
// A table is `width` characters wide (the default at every table start, or
// its pixel width over the pixels per character); each cell of a row gets
// its share of the width by its column span, rounded half away from zero,
// left-aligned or centred. A text as long as its column or longer stays
// whole. Text outside a cell is dropped.
#pragma once

#include <string>
#include <vector>

namespace kelo::parsers::wnh_rsdata {

class CReportTable {
 public:
  static constexpr int kDefaultWidth = 60;
  static constexpr int kPixelsPerCharacter = 6;

  void BeginTable() { width_ = kDefaultWidth; }
  // The table's width attribute in pixels; empty or 0 keeps the width.
  void SetWidth(const std::string& pixels);
  void BeginRow();
  // "center" (any case) centres the row's cells, "left" aligns them left.
  void SetAlignment(const std::string& alignment);
  void BeginCell();
  void SetColumnSpan(const std::string& span);
  void AddText(const std::string& text);
  // A horizontal rule: the cell holds a run of '-' of the table's width.
  void AddRule();
  void EndCell() { in_cell_ = false; }
  // The current row's line (without trimming); the row stays.
  std::string FormatRow() const;
  void EndRow() { Clear(); }
  void EndTable() { Clear(); }

  int GetWidth() const { return width_; }

 private:
  struct Cell {
    long span = 1;
    std::string text;
  };

  void Clear();

  std::vector<Cell> cells_;
  bool in_cell_ = false;
  int width_ = kDefaultWidth;
  bool centred_ = false;
};

}  // namespace kelo::parsers::wnh_rsdata

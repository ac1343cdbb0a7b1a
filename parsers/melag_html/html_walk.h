// The pieces of the walk through a Melag protocol page: the tags it knows,
// where it stands (table of the body, row, cell) and the texts of the
// current row's cells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelo::parsers::melag_html {

enum class HtmlTag {
  kOther,
  kBody,
  kBr,
  kDiv,
  kHead,
  kH1,
  kHtml,
  kMeta,
  kKeloFile,
  kStyle,
  kTable,
  kTd,
  kTh,
  kTitle,
  kTr,
};

// Compared without regard to case.
HtmlTag LookUpTag(std::string_view name);
// Elements that HTML never closes: they hold nothing and nest nothing.
inline bool IsVoid(HtmlTag tag) { return tag == HtmlTag::kBr || tag == HtmlTag::kMeta; }

// Where the walk stands: the tables of a body are numbered from 1 in
// document order, the cells of a row from 1.
class CTagCounter {
 public:
  void StartDocument() { Restart(); }
  void StartBody() { Restart(); }
  void StartTable() {
    ++table_;
    row_ = cell_ = 0;
  }
  void EndTable() { row_ = cell_ = 0; }
  void StartRow() {
    ++row_;
    cell_ = 0;
  }
  void EndRow() {
    if (row_ > 0) --row_;
    cell_ = 0;
  }
  void StartCell() { ++cell_; }

  int Table() const { return table_; }
  int Cell() const { return cell_; }

 private:
  void Restart() { table_ = row_ = cell_ = 0; }

  int table_ = 0;
  int row_ = 0;
  int cell_ = 0;
};

// The texts of the current row's cells by cell number (0 is never filled),
// each trimmed on both sides.
class CColumnCache {
 public:
  // Keep: replaces only an empty text (the first text wins).
  void Store(int cell, std::string_view text, bool keep);
  // A further text of a cell, on a line of its own; nothing for a blank one.
  void Append(int cell, std::string_view text);
  // Empty beyond the cells.
  const std::string& Get(int cell) const;
  // The highest cell number stored (filled or empty) plus one.
  int Count() const { return static_cast<int>(texts_.size()); }
  void Clear() { texts_.clear(); }

 private:
  std::vector<std::string> texts_;
};

std::string_view TrimBlanks(std::string_view text);

}  // namespace kelo::parsers::melag_html

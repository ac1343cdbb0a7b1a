// The control's side of a cache: builds the paged view from the column,
// sort and filter settings and hands out display texts cell by cell.
#pragma once

#include <string>
#include <vector>

#include "views/file_list/core/cache.h"

namespace kelo::views::file_list {

// What the reader asks of the list window it fills.
class ListViewSink {
 public:
  virtual ~ListViewSink() = default;
  virtual void SetColumns(const std::vector<ListColumn>& columns) = 0;
  virtual void SetItemCount(int count) = 0;
  virtual void SetHeader(const std::vector<HeaderItem>& header) = 0;
};

class CCacheReader : public CCache {
 public:
  // Rebuilds the view; the columns and header are given again when they
  // changed or when forced. False when there is no visible column or the
  // view cannot be built (the item count is then left alone).
  bool Refresh(ListViewSink& sink, bool force);
  // Sets the filter (a text in either form); false leaves the one before.
  bool SetFilter(const std::string& text);

  // A damaged file's row gives its last write time in the start column and
  // says it is damaged in the state column; the file's name goes into the
  // first other column, and a state or time whose column is not shown
  // into the next other column, else after the name.
  std::string GetText(int row, int column);
  std::string GetValue(const std::string& file, const std::string& key) const;

 private:
  std::string DamagedText(const CTableList::DamagedRow& row, int column) const;

  std::vector<std::string> select_;
  std::vector<SortKey> order_;
  bool has_settings_ = false;
};

}  // namespace kelo::views::file_list

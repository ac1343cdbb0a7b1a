// CColumnMap: which device-information property each list column shows,
// and the width each column needs. Assignments go with every new binding;
// the widths stay for the life of the view and only grow, except that a
// followed property's width is set to what its text needs now.
#pragma once

#include <map>

namespace kelo::views::device {

class CColumnMap {
 public:
  // Each -1 when absent.
  int GetPropertyId(int column) const;
  int GetColumn(int property_id) const;
  int GetWidth(int column) const;
  int GetCount() const { return static_cast<int>(by_column_.size()); }

  void Add(int column, int property_id);
  // Column 0 also holds the state image: it needs 18 pixels more.
  void GrowWidth(int column, int width);
  // Only for a column that has a stored width.
  void SetWidth(int column, int width);
  void ClearAssignments();

 private:
  std::map<int, int> by_column_;
  std::map<int, int> by_property_;
  std::map<int, int> widths_;
};

}  // namespace kelo::views::device

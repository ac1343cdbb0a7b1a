#include "views/device/column_map.h"

namespace kelo::views::device {
namespace {

int Lookup(const std::map<int, int>& map, int key) {
  const auto it = map.find(key);
  return it == map.end() ? -1 : it->second;
}

}  // namespace

int CColumnMap::GetPropertyId(int column) const { return Lookup(by_column_, column); }
int CColumnMap::GetColumn(int property_id) const { return Lookup(by_property_, property_id); }
int CColumnMap::GetWidth(int column) const { return Lookup(widths_, column); }

void CColumnMap::Add(int column, int property_id) {
  by_column_[column] = property_id;
  by_property_[property_id] = column;
}

void CColumnMap::GrowWidth(int column, int width) {
  if (column == 0) width += 18;
  const auto it = widths_.find(column);
  if (it == widths_.end() || it->second < width) widths_[column] = width;
}

void CColumnMap::SetWidth(int column, int width) {
  const auto it = widths_.find(column);
  if (it != widths_.end()) it->second = width;
}

void CColumnMap::ClearAssignments() {
  by_column_.clear();
  by_property_.clear();
}

}  // namespace kelo::views::device

#include "views/file_list/core/cache_reader.h"

namespace kelo::views::file_list {

bool CCacheReader::Refresh(ListViewSink& sink, bool force) {
  if (!list_ || !columns_) return false;
  bool changed = force;
  std::vector<std::string> select = columns_->GetSelectKeys();
  std::vector<SortKey> order = columns_->GetOrderBy();
  auto same_order = [&] {
    if (order.size() != order_.size()) return false;
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i].key != order_[i].key || order[i].direction != order_[i].direction) return false;
    return true;
  };
  if (!has_settings_ || select != select_) {
    select_ = select;
    sink.SetColumns(columns_->GetListColumns());
    changed = true;
  }
  if (!has_settings_ || !same_order()) {
    order_ = order;
    changed = true;
  }
  has_settings_ = true;
  bool built = false;
  if (!select_.empty() && (built = list_->BuildCache(select_, order_))) sink.SetItemCount(list_->GetCount());
  if (changed) sink.SetHeader(columns_->GetHeader());
  return built;
}

bool CCacheReader::SetFilter(const std::string& text) {
  if (!list_ || !columns_) return false;
  auto filter = RecordFilter::Parse(text);
  if (!filter) return false;
  columns_->SetFilteredKeys(filter->Keys());
  list_->SetFilter(std::move(*filter));
  return true;
}

std::string CCacheReader::GetText(int row, int column) {
  if (!list_ || !columns_) return {};
  return columns_->FormatByIndex(column, list_->GetCell(row, column));
}

std::string CCacheReader::GetValue(const std::string& file, const std::string& key) const {
  if (!list_ || !columns_) return {};
  const ColumnValue value = list_->GetValue(file, key);
  return value.empty() ? std::string() : columns_->FormatByKey(key, value);
}

}  // namespace kelo::views::file_list

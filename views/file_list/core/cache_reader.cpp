/*
 * Turns the cache's settings and rows into what a list window shows. Refresh compares the current
 * columns and sort order with those of its last call, tells the sink what changed and rebuilds the
 * view. GetText then serves single cells by row and column, with damaged rows composed separately
 * by DamagedText, while GetValue looks up one property by file and key.
 */
#include "views/file_list/core/cache_reader.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/oleaut/date.h"
#include "views/file_list/core/list_texts.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/stored_forms.h"

namespace kelo::views::file_list {
namespace {

// Seconds since 1970 as the local date the record columns hold.
double LocalDate(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  // A time that cannot be converted gives 0, as does a date that DateFromParts refuses.
  if (::localtime_r(&time, &local) == nullptr) return 0;
  oleaut::DateParts parts;
  // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
  parts.year = local.tm_year + 1900, parts.month = local.tm_mon + 1, parts.day = local.tm_mday;
  parts.hour = local.tm_hour, parts.minute = local.tm_min, parts.second = local.tm_sec;
  double date = 0;
  return oleaut::DateFromParts(parts, &date) ? date : 0;
}

}  // namespace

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
  // On the first call has_settings_ is false, so the sink gets its columns even when the selection
  // equals the empty initial one.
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
  // With no selected column BuildCache is not called and built stays false. The item count is set
  // only after a successful build.
  if (!select_.empty() && (built = list_->BuildCache(select_, order_))) sink.SetItemCount(list_->GetCount());
  if (changed) sink.SetHeader(columns_->GetHeader());
  return built;
}

bool CCacheReader::SetFilter(const std::string& text) {
  if (!list_ || !columns_) return false;
  // Parsing comes before any change, so a text that is refused leaves both the columns and the
  // list as they were.
  auto filter = RecordFilter::Parse(text);
  if (!filter) return false;
  // The keys are taken here because the next line moves the filter away.
  columns_->SetFilteredKeys(filter->Keys());
  list_->SetFilter(std::move(*filter));
  return true;
}

std::string CCacheReader::GetText(int row, int column) {
  if (!list_ || !columns_) return {};
  if (auto damaged = list_->GetDamagedAt(row)) return DamagedText(*damaged, column);
  return columns_->FormatByIndex(column, list_->GetCell(row, column));
}

std::string CCacheReader::DamagedText(const CTableList::DamagedRow& row, int column) const {
  const int state_at = columns_->ListIndexOf(GetColumnKey(kStateColumn));
  const int time_at = columns_->ListIndexOf(GetColumnKey(kStartColumn));
  std::vector<int> others;
  for (int i = 0; i < columns_->ListColumnCount(); ++i)
    if (i != state_at && i != time_at) others.push_back(i);
  // With only the state column shown, others is empty and all three slots are 0, so that cell
  // holds name, state and time together. With two columns that are neither state nor time, the
  // name goes to 0 and both state and time to 1.
  const int name_at = others.empty() ? 0 : others[0];
  const int state_slot = state_at >= 0 ? state_at : others.size() > 1 ? others[1] : name_at;
  const int time_slot = time_at >= 0 ? time_at : state_slot;
  std::string text;
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (column == name_at) add(std::filesystem::path(row.file).filename().string());
  if (column == state_slot) add(ListText(list_text::kDamagedRecord));
  if (column == time_slot) {
    // The time passes through the stored text form so that a shown start column formats it like
    // any stored value; without that column the list's general date format is used.
    const std::string written = FormatStoredDate(LocalDate(row.last_write_time));
    const auto date = ParseStoredDate(written);
    if (time_at >= 0)
      add(columns_->FormatByIndex(time_at, ColumnValue(written)));
    else if (date)
      add(FormatDate(*date, ListText(list_text::kDateTimeFormat)));
  }
  return text;
}

std::string CCacheReader::GetValue(const std::string& file, const std::string& key) const {
  if (!list_ || !columns_) return {};
  const ColumnValue value = list_->GetValue(file, key);
  // An empty value returns early and is not formatted.
  return value.empty() ? std::string() : columns_->FormatByKey(key, value);
}

}  // namespace kelo::views::file_list

/*
 * Collects the properties read from one file and derives the row's colour class from them. Put
 * filters what enters the map, and GetColorClass looks up three fixed keys through Find.
 */
#include "views/file_list/core/column_values.h"

#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {

bool CColumnValues::Put(const std::string& key, ColumnEntry entry) {
  if (!IsColumnKey(key) || entry.label.empty()) return false;
  // A numeric value alone is enough, since the colour class reads only that one for the result.
  if (entry.value.empty() && entry.numeric_value.empty()) return false;
  entries_[key] = std::move(entry);
  return true;
}

const ColumnEntry* CColumnValues::Find(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int CColumnValues::GetColorClass() const {
  static const std::string kReleasedBy = MakeColumnKey(section::kClearing, 6);
  static const std::string kPassed = MakeColumnKey(section::kClearing, 5);
  static const std::string kResult = MakeColumnKey(section::kClearing, 8);
  const ColumnEntry* released_by = Find(kReleasedBy);
  // Only a non-empty text counts as a release; a value of another kind leaves the row plain.
  if (released_by == nullptr || released_by->value.kind() != ColumnValue::Kind::kText ||
      released_by->value.text().empty())
    return color_class::kPlain;
  const ColumnEntry* result = Find(kPassed);
  // The second key is consulted only when the first has no entry at all.
  if (result == nullptr) result = Find(kResult);
  if (result == nullptr) return color_class::kPlain;
  const ColumnValue& number = result->numeric_value;
  if (number.kind() == ColumnValue::Kind::kInteger && number.integer() == 1) return color_class::kPassed;
  // The cast drops the fraction: 1.9 passes, 0.99 fails.
  if (number.kind() == ColumnValue::Kind::kReal && static_cast<long long>(number.real()) == 1) return color_class::kPassed;
  return color_class::kFailed;
}

}  // namespace kelo::views::file_list

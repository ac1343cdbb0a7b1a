// One finished record as the data stock keeps it for the calendar, and
// the range queries the calendar asks of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::data_stock {

// What a record has become: the calendar colours the two kinds apart.
enum class RecordState : std::uint32_t { kRecorded = 1, kReleased = 2 };

struct CalendarEntry {
  std::string path;  // the record file; the key of its entry
  std::string device;
  std::string program;
  double begin = 0;  // automation dates
  double end = 0;
  RecordState state = RecordState::kRecorded;

  bool operator==(const CalendarEntry&) const = default;
};

// The text the calendar shows before the word of the kind.
std::string CaptionOf(const CalendarEntry& entry);

enum class CalendarColumn { kBegin, kEnd };
enum class Comparison { kLess, kLessOrEqual, kEqual, kGreaterOrEqual, kGreater };

struct RangeCondition {
  CalendarColumn column;
  Comparison comparison;
  double value;
};

// Conditions joined by AND, then the order.
struct RangeQuery {
  std::vector<RangeCondition> conditions;
  CalendarColumn order = CalendarColumn::kBegin;
  bool descending = false;
};

// Reads a clause such as "WHERE [Begin] <= 41352.99 AND [End] >= 41352
// ORDER BY [Begin] DESC". Only the date columns, the five comparisons with
// a number, AND and one ORDER BY are understood; anything else is refused,
// so no text of a caller ever reaches the database as SQL.
std::optional<RangeQuery> ParseRangeClause(std::u16string_view clause);

}  // namespace kelo::data_stock

// What the two pack lists of a load decide without a window: the rows an
// instrument brings into a list, the contents of a set to any sound depth,
// the "CounterID" of the load, the ids a dropped text names, the ids a
// selection drags and the picture of a row.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/sqlite/database.h"
#include "programs/releasedialog/core/db_dataset.h"

namespace kelo::release {

// The schema's spelling of the parent count; lookups are exact.
inline constexpr char kHasParentColumn[] = "InstrHasParent";
// How deep contents are followed: sets in sets in containers stay far
// above, and a stored chain cannot outgrow the stack.
inline constexpr std::size_t kMaxContentDepth = 16;

// 1 … 9999, then 0: a code of the load keeps four digits.
class LoadCounter {
 public:
  long Next();
  long value() const { return value_; }

 private:
  long value_ = 0;
};

// Whether a row is left out of both lists: withdrawn or deleted.
bool IsHidden(const dbDataset& row);
bool IsTemplate(const dbDataset& row);
int RowImage(const dbDataset& row);

// The ids of a dropped text: each one before a ":", empty ones and what
// follows the last ":" left out, and those that are not numbers too.
std::vector<long> ParseDroppedIds(std::string_view text);

struct DragCandidate {
  bool group_or_root = false;
  bool has_id = false;
  long id = 0;
  long have_parent = 0;
};
struct DragSelection {
  std::string text;                  // empty: no drag
  std::vector<std::size_t> dragged;  // indices of the selection
};
// Top-level instruments win over members of a set: dragging both takes
// the set's member out of nothing. A group item or the root stops a drag.
DragSelection SelectDrag(const std::vector<DragCandidate>& selection);

struct PackNode {
  dbDataset row;
  std::vector<PackNode> contents;
};

using PackLog = std::function<void(const std::string& line)>;

class PackRows {
 public:
  PackRows(const kelo::sqlite::Database& database, PackLog log);

  // The instrument's row with "HaveParent", the number of its parents.
  bool InstrumentRows(long id, std::vector<dbDataset>& rows, kelo::sqlite::Outcome& failure) const;
  // The instrument for the load with its contents below it, every row
  // carrying the counter's value; hidden rows are left out. An instrument
  // already on the path is not followed again (logged once per list).
  bool LoadEntries(long id, long counter, std::vector<PackNode>& entries, kelo::sqlite::Outcome& failure);

 private:
  bool Query(std::string_view sql, long id, std::vector<dbDataset>& rows, kelo::sqlite::Outcome& failure) const;
  bool AddContents(PackNode& node, long counter, std::vector<long>& path, kelo::sqlite::Outcome& failure);
  void NoteCycle(long id, std::size_t depth);

  const kelo::sqlite::Database& database_;
  PackLog log_;
  bool cycle_logged_ = false;
};

}  // namespace kelo::release

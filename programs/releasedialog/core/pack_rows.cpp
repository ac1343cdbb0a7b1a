/*
 * Reads instruments and their contents from SQLite into trees of PackNode, and holds the rules on
 * hidden rows, pictures and dragged ids. LoadEntries() fetches the instrument and lets
 * AddContents() descend with one query per set, while `path` holds the ids from the top down to
 * the current set. Reads go through Query(), and its false return and failure outcome are handed
 * up to the caller. SelectDrag() writes the "id:" text that ParseDroppedIds() takes apart.
 */
#include "programs/releasedialog/core/pack_rows.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace kelo::release {
namespace {

// Counting the parents in a subquery keeps the row of an instrument that has none, with HaveParent
// 0; a join would lose it. The contents query puts the parent's id in that column instead, so
// there it is no count.
constexpr std::string_view kInstrumentQuery =
    "SELECT *, (SELECT COUNT(*) FROM tblInstrContains WHERE fkInstrChild = ?1) AS HaveParent "
    "FROM tblInstruments WHERE InstrID = ?1";
constexpr std::string_view kContentsQuery =
    "SELECT tblInstruments.*, fkInstrParent AS HaveParent FROM tblInstruments "
    "JOIN tblInstrContains ON InstrID = fkInstrChild WHERE fkInstrParent = ?1";

dbDataset WithCounter(const dbDataset& row, long counter) {
  std::vector<wxVariant> values = row.values();
  // The counter goes last, so a column already named "CounterID" would be found before it.
  values.emplace_back(counter, "CounterID");
  return dbDataset(std::move(values));
}

long ParseId(std::string_view token) {
  long id = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), id);
  // from_chars stops at the first character that is no digit without reporting an error, so "12a"
  // is refused only by the end test. Empty and overflowing text report an error; all of these give
  // 0.
  return error == std::errc() && end == token.data() + token.size() ? id : 0;
}

}  // namespace

long LoadCounter::Next() {
  value_ = (value_ + 1) % 10000;
  return value_;
}

bool IsHidden(const dbDataset& row) {
  return row.GetLong("fkInstrExtStatID") == 2 || row.GetLong("InstrIsDeleted") != 0;
}

bool IsTemplate(const dbDataset& row) { return row.GetLong("InstrIsTemplate") == 1; }

int RowImage(const dbDataset& row) {
  // Follows the same layout as InstrumentImageIndex(): crit 1, stat 3 and children give 5 + 3 + 35
  // = 43. A missing column counts as 0.
  return static_cast<int>(5 * row.GetLong("fkInstrCritID") + row.GetLong("fkInstrStatID")) +
         (row.GetLong("InstrHasChildren") != 0 ? 35 : 0) + (row.GetLong(kHasParentColumn) != 0 ? 70 : 0);
}

std::vector<long> ParseDroppedIds(std::string_view text) {
  std::vector<long> ids;
  // "17::x:23" gives 17 alone: the empty token and "x" become 0 and are dropped, and no colon
  // follows 23.
  for (std::size_t end = text.find(':'); end != std::string_view::npos; end = text.find(':')) {
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (const long id = ParseId(token); id != 0) ids.push_back(id);
  }
  return ids;
}

DragSelection SelectDrag(const std::vector<DragCandidate>& selection) {
  std::string parentless, contained;
  std::vector<std::size_t> parentless_items, all_items;
  for (std::size_t index = 0; index < selection.size(); ++index) {
    const DragCandidate& item = selection[index];
    if (item.group_or_root) return {};
    if (!item.has_id) continue;
    const std::string id_text = std::to_string(item.id) + ":";
    all_items.push_back(index);
    if (item.have_parent == 0) {
      parentless += id_text;
      parentless_items.push_back(index);
    } else {
      contained += id_text;
    }
  }
  // With 5 free of parents and 7 contained, the text is "5:" and only the index of 5 is returned.
  // Past this line no item is parentless, so all_items matches the contained ids exactly.
  if (!parentless.empty()) return {parentless, parentless_items};
  if (contained.empty()) return {};
  return {contained, all_items};
}

PackRows::PackRows(const kelo::sqlite::Database& database, PackLog log) : database_(database), log_(std::move(log)) {}

bool PackRows::Query(std::string_view sql, long id, std::vector<dbDataset>& rows,
                     kelo::sqlite::Outcome& failure) const {
  rows.clear();
  auto statement = database_.Prepare(sql, failure);
  if (!statement || !statement->BindInt64(1, id)) {
    // An outcome already set is kept; the database is asked only while `failure` still reads as
    // ok.
    if (failure.ok()) failure = database_.LastOutcome();
    return false;
  }
  for (;;) {
    const auto step = statement->Step();
    if (step == kelo::sqlite::Statement::StepResult::kDone) return true;
    if (step == kelo::sqlite::Statement::StepResult::kError) {
      // Rows read before the error stay in `rows`, so callers must go by the return value.
      failure = database_.LastOutcome();
      return false;
    }
    rows.emplace_back().LoadRow(*statement, false);
  }
}

bool PackRows::InstrumentRows(long id, std::vector<dbDataset>& rows, kelo::sqlite::Outcome& failure) const {
  return Query(kInstrumentQuery, id, rows, failure);
}

bool PackRows::LoadEntries(long id, long counter, std::vector<PackNode>& entries, kelo::sqlite::Outcome& failure) {
  entries.clear();
  std::vector<dbDataset> rows;
  if (!InstrumentRows(id, rows, failure)) return false;
  for (const dbDataset& row : rows) {
    if (IsHidden(row)) continue;
    PackNode& node = entries.emplace_back(PackNode{WithCounter(row, counter), {}});
    std::vector<long> path{id};
    if (!AddContents(node, counter, path, failure)) return false;
  }
  return true;
}

bool PackRows::AddContents(PackNode& node, long counter, std::vector<long>& path, kelo::sqlite::Outcome& failure) {
  std::vector<dbDataset> rows;
  if (!Query(kContentsQuery, path.back(), rows, failure)) return false;
  for (const dbDataset& row : rows) {
    if (IsHidden(row)) continue;
    // The reference holds through the recursion below, which appends only to this node's own
    // contents; the next round may move the node but takes a new reference.
    PackNode& content = node.contents.emplace_back(PackNode{WithCounter(row, counter), {}});
    if (row.GetLong("InstrHasChildren") == 0) continue;
    const long child = row.GetLong("InstrID");
    // The row itself is already in the tree, and only its contents are left out. If 1 holds 2 and
    // 2 holds 1, the result is 1, 2, 1 with nothing below the last.
    if (std::find(path.begin(), path.end(), child) != path.end() || path.size() >= kMaxContentDepth) {
      NoteCycle(child, path.size());
      continue;
    }
    path.push_back(child);
    const bool added = AddContents(content, counter, path, failure);
    // Taken off before the result is checked, so that `path` names ancestors only: the same set
    // may then appear under two siblings without counting as a cycle.
    path.pop_back();
    if (!added) return false;
  }
  return true;
}

// Stored data can hold a set inside itself although packing forbids it;
// one line tells of it without filling the log on every load.
void PackRows::NoteCycle(long id, std::size_t depth) {
  if (cycle_logged_ || !log_) return;
  cycle_logged_ = true;
  log_("contents of instrument " + std::to_string(id) + " not followed at depth " + std::to_string(depth) +
       ": it holds itself or lies too deep");
}

}  // namespace kelo::release

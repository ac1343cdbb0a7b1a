/*
 * Works out table names, icon indices and label texts from a row's fields and the size of the
 * image list. RowIcon picks the instrument or the load rule by the table name; both add up offsets
 * for the row's flags, let stronger states replace the sum, and return none when the index lies
 * outside the list.
 */
#include "programs/orlan/lists/list_rules.h"

#include <array>
#include <utility>

namespace kelo::orlan::lists {
namespace {

bool InRange(int index, int count) { return index >= 0 && index < count; }

// Offsets from the end of the list of the external states that have an
// icon of their own.
constexpr std::array<std::pair<std::int64_t, int>, 5> kExternalStateIcons = {
    {{6, 6}, {5, 5}, {1, 4}, {2, 3}, {3, 2}}};

}  // namespace

std::string TableNameOf(std::string_view query, const std::string& explicit_name) {
  if (!explicit_name.empty()) return explicit_name;
  // The order matters, since the last match wins: "tblLoadTemplate" also contains "tblLoad", so
  // the longer names must come after their beginnings.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kNames = {{
      {"tblInstruments", "tblInstruments"},
      {"vwInstruments", "tblInstruments"},
      {"tblLoad", "tblLoad"},
      {"vwLoad", "tblLoad"},
      {"tblLoadTempl", "tblLoadTemplate"},
      {"vwLoadTempl", "tblLoadTemplate"},
      {"vwLoadUnion", "vwLoadUnion"},
  }};
  std::string name;
  for (const auto& [word, table] : kNames) {
    if (query.find(word) != std::string_view::npos) name = table;
  }
  return name;
}

std::optional<int> InstrumentIcon(const DbRow& row, int count) {
  // Five states for each of seven classes make a block of 35, and there are four blocks, for no
  // relatives, children, a parent and both. State 1, class 1 with both is 1 + 5 + 35 + 70 = 111.
  std::int64_t index = row.GetInteger("fkInstrStatID") + 5 * row.GetInteger("fkInstrCritID");
  if (row.GetInteger("InstrHasChildren") != 0) index += 35;
  if (row.GetInteger("InstrHasParent") != 0) index += 70;
  // A state or class outside its domain must not show a load's icon.
  if (index >= kInstrumentIconCount) index = -1;
  const std::int64_t external = row.GetInteger("fkInstrExtStatID");
  // An external state replaces the sum, even one outside its domain: with 153 icons state 3 gives
  // 151.
  for (const auto& [state, from_end] : kExternalStateIcons) {
    if (external == state) index = count - from_end;
  }
  // Comes last, so deletion outranks an external state.
  if (row.GetInteger("InstrIsDeleted") != 0) index = count - 1;
  if (!InRange(static_cast<int>(index), count)) return std::nullopt;
  return static_cast<int>(index);
}

std::optional<int> LoadIcon(const DbRow& row, int count) {
  const std::int64_t process = row.GetInteger("fkLoadProcID");
  // A negative process id names no process: no icon of a load fits it.
  if (process < 0) return std::nullopt;
  int index = kFirstLoadIcon;
  if (process != 0) index += 4;
  // Without a process the two assignments give 140 to 143: device adds 1, assigned process adds 2.
  if (row.GetInteger("LoadAssignedDevice") != 0) index += 1;
  if (row.GetInteger("LoadAssignedProcess") > 0) index += 2;
  // A process id replaces the sum, whatever is assigned.
  if (process > 0) index = kLastLoadIcon;
  if (index > kLastLoadIcon || !InRange(index, count)) return std::nullopt;
  return index;
}

std::optional<int> RowIcon(const DbRow& row, const std::string& table, int count) {
  // Any other table name, an empty one too, is treated as a load.
  return table == kInstrumentTable ? InstrumentIcon(row, count) : LoadIcon(row, count);
}

std::string ContainerLabel(const std::string& scan_id, const std::string& name) {
  const std::size_t blank = scan_id.rfind(' ');
  // Without a blank the whole code is used; a code ending in a blank gives an empty part.
  const std::string part = blank == std::string::npos ? scan_id : scan_id.substr(blank + 1);
  return part + " - " + name;
}

std::string HeaderText(long count, const std::string& table) {
  if (table == kInstrumentTable) return "  Display: " + std::to_string(count) + " - Instruments";
  return "  Display: " + std::to_string(count) + " \u2013 Loads";
}

}  // namespace kelo::orlan::lists

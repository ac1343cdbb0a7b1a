// What an instrument or load list shows for a row, apart from any window:
// the table a query is on, the state icon of a row and the header text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "programs/orlan/core/dataset.h"

namespace kelo::orlan::lists {

inline constexpr char kInstrumentTable[] = "tblInstruments";

// The status image list: instruments from 0, loads from 140, then the
// external states 6, 5, 1, 2, 3 and the deleted instrument at its end.
inline constexpr int kFirstLoadIcon = 140;
inline constexpr int kLastLoadIcon = 146;
inline constexpr int kInstrumentIconCount = 140;
inline constexpr int kStatusIconCount = 153;

// The explicit name when given; else the last of the known table and view
// names the query mentions; empty for none.
std::string TableNameOf(std::string_view query, const std::string& explicit_name);

// The icon of a row, or none when its index falls outside the list of
// `count` icons (the caller logs "Invalid icon" and shows the last).
std::optional<int> InstrumentIcon(const DbRow& row, int count);
std::optional<int> LoadIcon(const DbRow& row, int count);
std::optional<int> RowIcon(const DbRow& row, const std::string& table, int count);

// A container's line of a mode-1 list: the scan code's last word, " - ",
// the name.
std::string ContainerLabel(const std::string& scan_id, const std::string& name);

// "  Display: %d - Instruments", or for loads with an en dash.
std::string HeaderText(long count, const std::string& table);

}  // namespace kelo::orlan::lists

// CSealTable: the table of sealings a sealer record's stream data gets in
// place of the raw lines. The header fixes each column's width (its text
// plus one, at least 15 for the time and 24 for the limits); the counter,
// the time and the limits are left-aligned, the three values right-aligned
// with one space after them. Not thread-safe; owned by the recording state.
#pragma once

#include <array>
#include <string>

namespace kelo::parsers::melag_seal {

class CSealTable {
 public:
  static constexpr int kColumns = 7;
  using Row = std::array<std::string, kColumns>;

  // The header line and the rule below it, each with its line break; sets
  // the widths.
  std::string Header();
  // One row with its line break, in the widths the header set.
  std::string Format(const Row& cells) const;

 private:
  std::string Cell(int column, const std::string& text) const;

  std::array<int, kColumns> widths_ = {-1, -1, -1, -1, -1, -1, -1};
};

}  // namespace kelo::parsers::melag_seal

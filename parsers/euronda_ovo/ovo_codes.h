// The code tables of the Euronda Ovo steriliser: program numbers, phase
// codes (two tables, chosen by the device model's table selector) and
// result codes, turned into the module's texts. The tables are compiled
// data, read by every parser object of the process without a lock.
#pragma once

#include <string>
#include <string_view>

namespace kelo::parsers::ovo {

// Table B belongs to the models whose information property 15 is 1; every
// other value (and none) selects table A.
inline constexpr long kPhaseTableB = 1;

// The phase of a cell: the text before its first blank, trimmed, in
// capitals, one "0" in front when shorter than three characters; a code not
// in the table gives the unknown-phase text with the code in brackets.
std::string PhaseText(std::string_view cell, long selector);

// The program of a number text (a text that is not a number counts as 0).
std::string ProgramText(std::string_view number);

struct Result {
  std::string text;
  bool succeeded = false;
};

// The result of a result cell: 1, 3 and 6 count as succeeded.
Result ResultOf(std::string_view cell);

// The leading decimal digits after blanks; 0 for none, capped at the
// largest unsigned long instead of wrapping.
unsigned long LeadingNumber(std::string_view text);

}  // namespace kelo::parsers::ovo

/*
 * Maps the numbers and codes of the cycle files to module texts. Each public function first
 * normalises its cell, then searches a constant table for a text id and loads that text. A value
 * without an entry gives an "unknown" text that carries the number, code or cell, so it stays
 * visible in the record.
 */
#include "parsers/euronda_ovo/ovo_codes.h"

#include <climits>
#include <cstddef>
#include <span>

#include "parsers/euronda_ovo/parser_strings.h"
#include "parsers/telegram_data/module_text.h"

namespace kelo::parsers::ovo {
namespace {

using telegram::ModuleFormat;
using telegram::ModuleText;

// The n-th code of a table has the text id of the table's first + n.
inline constexpr std::string_view kPhaseCodesA[] = {
    "01A", "01B", "01C", "01D", "01E", "02A", "02B", "02C", "02D", "03A", "03B", "03C", "03D", "03E", "04A", "04B",
    "04C", "04D", "04E", "04F", "05A", "05B", "05C", "05D", "05E", "06A", "06B", "06C", "06D", "06E", "06F", "07A",
    "07B", "07C", "07D", "07E", "08A", "08B", "08C", "08D", "08E", "08F", "09A", "09B", "09C", "09D", "09E", "09F",
    "09G", "09H", "10A", "10B", "10C", "10D", "10E", "11A", "11B", "11C", "12A", "12B", "13A", "13B", "13C", "14A",
    "14B", "14C", "15A", "15B", "16A", "17A", "17B", "17C", "20A", "20B", "20C", "20D", "20E", "20F", "20G", "20H",
    "21A", "21B", "21C", "22A", "22B", "22C", "23A", "23B", "24A", "24B", "30A", "30B", "31A", "31B", "31C", "32A",
};
// The position fixes the text: "22A" is at index 34 and gets 2600 + 34 = 2634. A code inserted in
// the middle shifts the ids of all codes behind it, so the string table has to change with it.
inline constexpr std::string_view kPhaseCodesB[] = {
    "01A", "01B", "01C", "01Z", "02A", "02B", "02D", "02E", "02Z", "03D", "04C", "04D", "04E", "04M", "04N", "04P",
    "04Q", "04W", "04Y", "05D", "06D", "10A", "10Z", "11A", "11E", "11F", "11G", "11H", "11I", "11L", "11M", "11Q",
    "15A", "15Z", "22A", "22B", "31A", "33A", "33B", "44A", "44B", "44C", "44I", "55A", "55B", "55C", "55D", "55E",
    "55M", "55N", "55O", "55P", "55X", "55Y", "66A", "66B", "66C", "66D", "66E", "66F", "66G", "66H", "66I", "77A",
    "88A", "88B", "99A", "99B", "99C", "99Z",
};

// Program number to text id; 0: none.
constexpr unsigned kProgramIds[] = {2001, 2002, 2003, 2004, 2005, 0, 0, 0, 0, 0, 2006, 2007, 2008, 0, 0, 0, 0,
                                    0,    0,    0,    2009, 0,    0, 0, 0, 0, 0, 0, 0,    0,    2010, 2011, 2012,
                                    2013, 2014, 2015, 2016, 2017, 2018};

struct ResultEntry {
  unsigned long code;
  unsigned id;
  bool succeeded;
};

constexpr ResultEntry kResults[] = {
    {1, 2301, true}, {3, 2302, true}, {5, 2303, false}, {6, 2304, true}, {7, 2305, false},
};

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Compares exactly, so the caller brings the code to capitals and full length first. 0 can mean
// "not found" because both tables start at ids above 0.
unsigned FindCode(std::span<const std::string_view> codes, unsigned first_id, std::string_view code) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == code) return first_id + static_cast<unsigned>(i);
  }
  return 0;
}

}  // namespace

unsigned long LeadingNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(kBlanks);
  unsigned long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const unsigned long digit = static_cast<unsigned long>(text[at] - '0');
    // Tests before multiplying, so the value cannot wrap. With a 32-bit unsigned long, 429496729
    // followed by 5 still fits, while followed by 6 it returns the cap.
    if (value > (ULONG_MAX - digit) / 10) return ULONG_MAX;
    value = value * 10 + digit;
  }
  return value;
}

// "1a heating" is cut to "1a", raised to "1A" and padded to "01A", the first code of either table:
// id 2100 in A, 2600 in B.
std::string PhaseText(std::string_view cell, long selector) {
  // Blanks before the code are no reason to lose it.
  cell = Trimmed(cell);
  std::string code(Trimmed(cell.substr(0, cell.find(' '))));
  for (char& c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Adds a single zero, so a one-character code stays too short to match and ends in the unknown
  // text.
  if (code.size() < 3) code.insert(0, 1, '0');
  const unsigned id = selector == kPhaseTableB ? FindCode(kPhaseCodesB, kIdsPhaseFirstB, code)
                                               : FindCode(kPhaseCodesA, kIdsPhaseFirstA, code);
  std::string text = id != 0 ? ModuleText(id) : std::string();
  if (!text.empty()) return text;
  return ModuleText(kIdsUnknownPhase) + " (" + code + ")";
}

std::string ProgramText(std::string_view number) {
  const unsigned long program = LeadingNumber(number);
  // The bound check keeps large numbers, including the cap of LeadingNumber, out of the array.
  // Program 10 gives 2006; program 5 has a 0 entry and is shown as unknown with its number.
  const unsigned id = program < std::size(kProgramIds) ? kProgramIds[program] : 0;
  if (id != 0) return ModuleText(id);
  return ModuleFormat(kIdsUnknownProgram, program);
}

Result ResultOf(std::string_view cell) {
  const unsigned long code = LeadingNumber(cell);
  for (const ResultEntry& entry : kResults) {
    if (entry.code == code) return {ModuleText(entry.id), entry.succeeded};
  }
  // The copy gives the %s argument its terminating NUL, which a view does not promise. An unlisted
  // code never counts as succeeded.
  return {ModuleFormat(kIdsUnknownResult, std::string(Trimmed(cell)).c_str()), false};
}

}  // namespace kelo::parsers::ovo

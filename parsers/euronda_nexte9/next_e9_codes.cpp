#include "parsers/euronda_nexte9/next_e9_codes.h"

#include <iterator>
#include <string>

#include "parsers/euronda_nexte9/parser_strings.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::nexte9 {
namespace {

constexpr unsigned long kLastProgram = 17;
constexpr unsigned long kLastStage = 14;
// Alarm codes up to this one are alarms, above it warnings.
constexpr unsigned long kLastAlarm = 50;

struct CodeText {
  unsigned long code;
  unsigned id;
};

constexpr CodeText kEvents[] = {{1, kIdsEventActive}, {2, kIdsEventWater}};

constexpr CodeText kAlarms[] = {
    {1, 1701},
    {2, 1702},
    {10, 1710},
    {11, 1711},
    {12, 1712},
    {19, 1719},
    {20, 1720},
    {21, 1721},
    {22, 1722},
    {23, 1723},
    {24, 1724},
    {25, 1725},
    {26, 1726},
    {27, 1727},
    {28, 1728},
    {29, 1729},
    {30, 1730},
    {31, 1731},
    {32, 1732},
    {33, 1733},
    {34, 1734},
    {35, 1735},
    {41, 1741},
    {42, 1742},
    {43, 1743},
    {44, 1744},
    {45, 1745},
    {46, 1746},
    {47, 1747},
    {48, 1748},
    {49, 1799},
    {50, 1800},
    {51, 1751},
    {52, 1752},
    {53, 1753},
    {54, 1754},
    {55, 1755},
    {56, 1756},
    {58, 1758},
    {59, 1759},
    {62, 1762},
    {65, 1932},
    {66, 1933},
    {67, 1934},
    {68, 1941},
    {70, 1943},
    {71, 1944},
    {72, 1990},
    {73, 1991},
    {74, 1992},
    {75, 1993},
    {76, 1994},
    {77, 1995},
    {79, 1997},
    {80, 1980},
    {81, 1981},
    {82, 1982},
    {89, 1984},
    {90, 1985},
    {91, 1986},
    {92, 1987},
    {93, 1988},
    {94, 1970},
    {95, 1971},
    {96, 1972},
    {97, 1973},
    {98, 1999},
};

struct ResultEntry {
  unsigned long code;
  unsigned id;
  bool succeeded;
};

constexpr ResultEntry kResults[] = {
    {0, 1300, false},  {1, 1301, true},   {2, 1302, true},   {11, 1303, true},  {12, 1304, true},
    {13, 1305, true},  {14, 1306, true},  {20, 1307, false}, {21, 1308, false}, {22, 1309, false},
};

template <class Table>
const auto* Find(const Table& table, unsigned long code) {
  for (const auto& entry : table) {
    if (entry.code == code) return &entry;
  }
  return static_cast<decltype(&table[0])>(nullptr);
}

// The module text of id, or the unknown format filled with the code when
// there is none.
std::u16string TextOr(unsigned id, unsigned unknown, unsigned long code) {
  std::u16string text = id != 0 ? kelo::com::LoadString(id) : std::u16string();
  return text.empty() ? FormatCode(kelo::com::LoadString(unknown), code) : text;
}

}  // namespace

std::u16string ProgramText(unsigned long program) {
  return TextOr(program <= kLastProgram ? kIdsProgram + static_cast<unsigned>(program) : 0, kIdsUnknownProgram,
                program);
}

std::u16string StageText(unsigned long stage) {
  if (stage == 0) return {};
  return TextOr(stage <= kLastStage ? kIdsStage + static_cast<unsigned>(stage) : 0, kIdsUnknownStage, stage);
}

std::u16string EventText(unsigned long event) {
  const CodeText* entry = Find(kEvents, event);
  return TextOr(entry != nullptr ? entry->id : 0, kIdsUnknownEvent, event);
}

std::u16string AlarmText(unsigned long code) {
  const CodeText* entry = Find(kAlarms, code);
  return TextOr(entry != nullptr ? entry->id : 0, code <= kLastAlarm ? kIdsUnknownAlarm : kIdsUnknownWarning, code);
}

ResultText ResultOf(unsigned long result) {
  const ResultEntry* entry = Find(kResults, result);
  if (entry == nullptr) return {TextOr(0, kIdsUnknownResult, result), false};
  return {TextOr(entry->id, kIdsUnknownResult, result), entry->succeeded};
}

std::u16string FormatCode(const std::u16string& format, unsigned long number) {
  const std::size_t at = format.find(u"%lu");
  if (at == std::u16string::npos) return format;
  std::u16string digits;
  for (const char c : std::to_string(number)) digits += static_cast<char16_t>(c);
  return format.substr(0, at) + digits + format.substr(at + 3);
}

}  // namespace kelo::parsers::nexte9

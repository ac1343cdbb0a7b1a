// The record lines the families of the 868x design write alike, each in
// its own layout: the identity line with the start and device id tokens,
// the program line with its token, and the result lines of the footer.
#pragma once

#include <span>

#include "parsers/framework/token_helper.h"
#include "parsers/zared_xkm/family_868x/family_rules_zared_868x.h"
#include "parsers/zared_xkm/parser_strings.h"

namespace kelo::parsers::zared_xkm {

// The start and device id tokens, then the line of the start's date, the
// device's type and its serial number, joined by the separator flag.
void WriteIdentity(const CycleValues& values, unsigned separator, CTokenHelper& out);
// The program name token, then the line of the start's time, the start
// word and the program.
void WriteProgram(const CycleValues& values, CTokenHelper& out);

// The cycle counter token of the cycle's Id, then the line of the batch
// label and the Id.
void WriteBatch(const CycleValues& values, CTokenHelper& out);
// The end token, then the line of the end's time and the end word.
void WriteEnd(const CycleValues& values, CTokenHelper& out);

// A result member of the cycle block and the text id of its label.
struct ResultLine {
  const char* path;
  unsigned label;
};
// The result lines of the families that print the XKM results (7111,
// 85xx32).
inline constexpr ResultLine kXkmResultLines[] = {
    {"ResultSprayArms|Text", kIdsSprayArms},
    {"ResultCleaningPressure|Text", kIdsRinsingPressure},
    {"ResultA0Value|Text", kIdsA0Value},
    {"ResultConductivity|Text", kIdsConductivity},
};
// One line per result the cycle block holds: the label with the indent
// flag and a colon, then the result.
void WriteResultLines(const CValuesMap* cycle, std::span<const ResultLine> results, unsigned indent,
                      CTokenHelper& out);

}  // namespace kelo::parsers::zared_xkm

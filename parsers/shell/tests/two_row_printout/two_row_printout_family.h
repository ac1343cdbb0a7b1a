// A family as the next printout parser starts: its identity row and an
// expression table of two rows, nothing else. Its class is registered
// under a ProgID of its own maker, so that no client's list of the
// system's parsers names it.
#pragma once

#include "platform/contracts/class_identity.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/shell/table_parse_data.h"
#include "platform/base/guid.h"

namespace kelo::parsers::two_row {

inline constexpr CLSID CLSID_ComParserTwoRowPrintout = {
    0x5E0B7A52, 0x2C1D, 0x4E8F, {0x9A, 0x3B, 0x71, 0x4C, 0x0D, 0x26, 0xE8, 0x95}};
inline constexpr IID IID_IParserTwoRowPrintout = {
    0x5E0B7A53, 0x2C1D, 0x4E8F, {0x9A, 0x3B, 0x71, 0x4C, 0x0D, 0x26, 0xE8, 0x95}};
inline constexpr ClassIdentity kParserTwoRowPrintout = {
    &CLSID_ComParserTwoRowPrintout, "Throwaway.Kelo.Parser.TwoRow.Printout.1", "Throwaway.Kelo.Parser.TwoRow.Printout",
    "Throwaway Kelo Parser TwoRow Printout Class"};

struct TwoRowPrintoutFamily {
  static constexpr shell::ParserIdentity kRow = {kParserTwoRowPrintout, IID_IParserTwoRowPrintout, u"Throwaway"};
  static constexpr shell::TableRow kExpressions[] = {
      {"\\s*CYCLE START\\s*\\n", shell::kStartsCycle},
      {"\\s*CYCLE OK\\s*\\n", shell::kEndsSucceeded},
  };
};

}  // namespace kelo::parsers::two_row

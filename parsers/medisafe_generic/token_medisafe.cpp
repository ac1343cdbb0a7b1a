/*
 * Turns one printed line into a typed token with at most one value. Recognise looks the line up in
 * kKeywords and hands the type to the constructor, which trims the text and lets the type choose
 * the field: what follows the colon for washer and cycle numbers, or the word after the start
 * words for the program. The remaining types carry text alone.
 */
#include "parsers/medisafe_generic/token_medisafe.h"

#include <span>
#include <string>
#include <string_view>

#include "parsers/stream/stream_values.h"

namespace kelo::parsers::medisafe {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kEnglish = 9;

// In this order; the labels hold their blanks.
constexpr KeywordRow kKeywords[] = {
    {"Geraet  Nr:", kLineWasherNumber},
    {"Washer  ID:", kLineWasherNumber},
    {"ID Machine:", kLineWasherNumber},
    {"ID lavadora:", kLineWasherNumber},
    {"Zyklus  Nr:", kLineCycleNumber},
    {"Cycle   No:", kLineCycleNumber},
    {"No.   ciclo:", kLineCycleNumber},
    {"Zyklus Start", kLineCycleStart},
    {"Cycle start", kLineCycleStart},
    {"Depart Cycle", kLineCycleStart},
    {"Inicio ciclo", kLineCycleStart},
    {"Zyklusdauer", kLineCyclePeriod},
    {"Cycle period", kLineCyclePeriod},
    {"Periode Cycle", kLineCyclePeriod},
    {"Period ciclo", kLineCyclePeriod},
    {"PROGRAMM-ABBRUCH", kLineAborted},
    {"PROGRAM ABORTED", kLineAborted},
    {"PROG INTERROMPU", kLineAborted},
    {"PROG ABORTADO", kLineAborted},
};

// The program is the word after the cycle-start words, wherever they
// stand in the line (a time or blanks may come before them).
std::string_view ProgramOf(std::string_view line) {
  for (const KeywordRow& row : std::span(kKeywords)) {
    // The table is shared with the type lookup, so rows of other kinds are passed over.
    if (row.kind != kLineCycleStart) continue;
    const std::size_t at = FindNoCase(line, row.keyword);
    if (at == std::string_view::npos) continue;
    // In "10:15 Depart Cycle  RAPIDE" the keyword is found at 6 and is 12 long, so the rest from
    // 18 on trims to "RAPIDE".
    const std::string_view rest = Trimmed(line.substr(at + std::string_view(row.keyword).size()));
    // "PROGRAM 1" is cut at its blank to "PROGRAM". Without a blank, find gives npos and substr
    // takes the whole rest; an empty rest stays empty and sets no value.
    return rest.substr(0, rest.find(' '));
  }
  return {};
}

}  // namespace

CTokenMediSafeInfo::CTokenMediSafeInfo(const char* data, unsigned length, LineType type) : type_(type) {
  const std::string_view unit = FirstLine(data, length);
  // Measured before trimming, so the unit's length still counts the trailing blanks and line end
  // that the text loses.
  SetUnitLength(static_cast<unsigned>(unit.size()));
  const std::size_t end = unit.find_last_not_of(" \t\r\n");
  const std::string_view line = end == std::string_view::npos ? std::string_view() : unit.substr(0, end + 1);
  SetText(std::string(line));
  CProcessValueMap& values = MutableValues();
  switch (type_) {
    case kLineWasherNumber:
      // Fields count from zero: "Washer  ID: 4711" splits at the colon, and field 1 trims to
      // "4711".
      SetFromText(values, kWasherNumber, Field(line, ':', 1), VT_BSTR, kTextTrimmedNotEmpty, kEnglish);
      break;
    case kLineCycleNumber:
      SetFromText(values, kCycleNumber, Field(line, ':', 1), VT_UI4, kTextTrimmedNotEmpty, kEnglish);
      break;
    case kLineCycleStart:
      SetFromText(values, kProgram, ProgramOf(line), VT_BSTR, kTextTrimmedNotEmpty, kEnglish);
      break;
    default: break;
  }
}

CTokenPtr Recognise(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  // Looks at the first line only, as the constructor does, so type and text come from the same
  // line. A line without a keyword becomes kLineOther.
  const auto type = static_cast<LineType>(FindKeywordKind(kKeywords, FirstLine(data, length), kLineOther));
  return MakeManagedAs<CToken, CTokenMediSafeInfo>(data, length, type);
}

}  // namespace kelo::parsers::medisafe

/*
 * Turns the lines of a printout into typed tokens by matching them against one ordered table of
 * expressions. A captured value reaches OnMatch before the whole line and goes to OnValue; the
 * whole line then follows as text. Two flags carry state from line to line: program_pending_ lets
 * a label printed alone take its name from the next line, and alarmed_ keeps a later signature
 * from reporting success. A rule of colons clears both.
 */
#include "parsers/newmed_regex/parse_data_newmed.h"

#include <string>

#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::newmed {

using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateEnd;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkMarker;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkResult;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTime;

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr LONG kNoMaximum = 0x7FFFFFFF;
constexpr LCID kEnglish = 9;
constexpr LCID kGerman = 7;
constexpr LCID kGermanGermany = 1031;

// The order of the rows matters. The expressions are searched for inside the line, so "END CYCLE:
// OK" also contains the program label "CYCLE:", and the end row has to come before the program
// row. The last row takes whatever is left.
constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {":::::::::::::::::::::::$", CParseDataNewMed::kRule},
    {"\\s*S/N\\s*:(.*)$", CParseDataNewMed::kSerialLine},
    {"\\s*C/N\\s*:\\s*(\\d*)$", CParseDataNewMed::kCycleNumberLine},
    {"\\s*(?:Bediener|OPERATORE|OPERATOR|OPERATEUR|OPERADOR)\\s*\\:\\s*$", CParseDataNewMed::kOperatorLine},
    // Anchored: unanchored, the row finds an alarm in "UNIVERSAL 134".
    {"^\\s*AL\\s*(\\d*)\\s*$", CParseDataNewMed::kAlarmLine},
    {"\\s*(?:Zyklusende|END\\s*CYCLE|FINE\\s*CICLO|FINAL\\s*DE\\s*CICLO|FIN\\s*DU\\s*CYCLE)\\s*\\:\\s*(.*)$",
     CParseDataNewMed::kEndLine},
    {"\\s*(?:Zyklus|CYCLE|CICLO)\\s*\\:(.*)$", CParseDataNewMed::kProgramLine},
    {"\\s*(?:Datum|DATE|DATA|FECHA)\\s*\\:\\s*(.*)$", CParseDataNewMed::kDateLine},
    {"\\s*(?:Uhrzeit|HOUR|HEURE|HORA|ORA)\\s*\\:\\s*(\\d\\d\\:\\d\\d\\:\\d\\d).*$", CParseDataNewMed::kClockLine},
    {"\\s*(\\d\\d\\:\\d\\d\\:\\d\\d).*$", CParseDataNewMed::kTimedLine},
    {"(.*)$", CParseDataNewMed::kOtherLine},
};

bool IsBlank(const char* text) { return std::string(text).find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

CParseDataNewMed::CParseDataNewMed() : CParseDataRegEx(kFoldingOptions, kModeOem, kNoMaximum, 0) {
  AddExpressions(kRows);
}

void CParseDataNewMed::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  if (group != 0) {
    OnValue(text, token_id);
    return;
  }
  switch (token_id) {
    case kRule:
      EmitLine(text);
      EmitULong(tvkMarker, ULONG{0});
      program_pending_ = false;
      alarmed_ = false;
      return;
    // This row captures nothing, so the line is handled here as a whole; its expression allows
    // only blanks after the colon.
    case kOperatorLine:
      // The signature closes the printout; it does not undo an alarm.
      if (!alarmed_) EmitBool(tvkSucceeded, true);
      EmitULong(tvkMarker, ULONG{1});
      break;
    default: break;
  }
  // The label's own line also passes here, after OnValue has set the flag, and must not become the
  // name. The next line does, whatever else it was recognised as, unless it is a rule, which
  // returns above.
  if (token_id != kProgramLine && program_pending_) {
    EmitText(tvkProgramName, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
    program_pending_ = false;
  }
  EmitLine(text);
}

void CParseDataNewMed::OnValue(const char* text, int token_id) {
  switch (token_id) {
    case kSerialLine: EmitText(tvkDeviceId, text, VT_BSTR, kTrimBoth, kEnglish); break;
    case kCycleNumberLine: EmitText(tvkCycleCounter, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish); break;
    case kAlarmLine:
      EmitText(tvkResult, ("AL: " + std::string(text)).c_str(), VT_BSTR, kTrimRight, kEnglish);
      EmitBool(tvkSucceeded, false);
      EmitULong(tvkMarker, ULONG{1});
      // Holds until the next rule, so that a signature printed below the alarm sends its marker
      // but no success.
      alarmed_ = true;
      break;
    case kEndLine: EmitText(tvkResult, text, VT_BSTR, kTrimRight, kEnglish); break;
    case kProgramLine:
      // A label alone, as in "CYCLE:", leaves the name to the following line; "Zyklus: B 134"
      // gives it at once.
      if (IsBlank(text)) {
        program_pending_ = true;
      } else {
        EmitText(tvkProgramName, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
      }
      break;
    case kDateLine: {
      std::string date = text;
      // The date is printed with colons: "03:11:2010" becomes "03.11.2010", which the German
      // locale reads as 3 November.
      for (char& c : date) {
        if (c == ':') c = '.';
      }
      EmitText(tvkDateStart, date.c_str(), VT_DATE, kRefuseEmpty, kGermanGermany);
      // The printout has one date line, so the end gets the same date as the start; the times come
      // separately from the clock and timed lines.
      EmitText(tvkDateEnd, date.c_str(), VT_DATE, kRefuseEmpty, kGermanGermany);
      break;
    }
    case kClockLine:
    case kTimedLine: EmitText(tvkTime, text, VT_DATE, kRefuseEmpty, kGerman); break;
    default: break;
  }
}

void CParseDataNewMed::EmitLine(const char* text) { EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish); }

}  // namespace kelo::parsers::newmed

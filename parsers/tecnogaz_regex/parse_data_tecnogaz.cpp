/*
 * Turns printed lines into tokens through a table of regular expressions, handling the capture
 * groups before the whole line. Serial and program lines share one token, held in block_ so that
 * following lines can lengthen its texts. Flush queues it at a blank line or when a line such as a
 * date, stage or alarm follows. Sample lines build their token in the same field, so a held one
 * has to leave first. The groups must come from the highest number down to 0, as a sample is
 * opened by group 3 and closed by group 1.
 */
#include "parsers/tecnogaz_regex/parse_data_tecnogaz.h"

#include <string>

#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/tecnogaz_regex/tecnogaz_regex_family.h"

namespace kelo::parsers::tecnogaz {

using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkMarker;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkResult;
using kelo::parsers::tvkStage;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTime;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kFoldingOptions = 3;
constexpr LONG kNoMaximum = 0x7FFFFFFF;
constexpr LCID kEnglish = 9;
constexpr LCID kGerman = 7;
// Day, month, year.
constexpr LCID kPortuguese = 0x0816;
// Stored in tenths: 134.5 becomes 1345.
constexpr double kTemperatureFactor = 10.0;
// Printed relative to the atmosphere in bar, stored absolute in mbar.
constexpr double kPressureFactor = 1000.0;
constexpr double kPressureOffset = 1.0;

constexpr BYTE kPrintedSmallEAcute = 0x9A;
constexpr BYTE kPrintedDegree = 0xC3;
constexpr BYTE kSmallEAcute = 0xE9;
// "N\xF8" of the Italian and Spanish serial labels: kept so that the row
// written with it can match.
constexpr BYTE kSlashedO = 0xF8;

// The blank before the colon decides between two rows: "Ciclo: X" is a program line, "Ciclo : 12"
// a cycle number. The last row matches any text and therefore has to stay behind all the others.
constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {"- - - - - - - - - - - -[^\\n]*\\n?", CParseDataTecnoGaz::kRule},
    {"\\s*(?:SZERIA SZAM|N\xF8 Seriale|N\xF8 Serial|Matricule|Serial Nr|Registriernummer)\\s*\\:\\s*([^\\n]*)\\n",
     CParseDataTecnoGaz::kSerialLine},
    {"\\s*(?:Feca|Data|Date|Datum|DATUM)\\s*\\:\\s*(\\S*)\\s*\\n", CParseDataTecnoGaz::kDateLine},
    {"\\s*(?:PROGRAM|Program|Cycle)\\s*\\:\\s*([^\\n]*)\\n", CParseDataTecnoGaz::kProgramLine},
    {"\\s*(?:Ciclo)\\:\\s*([^\\n]*)\\n", CParseDataTecnoGaz::kProgramLine},
    {"(\\d\\d\\:\\d\\d\\:\\d\\d)\\s*(\\d\\d\\d\\.\\d)\\s*([\\+-]\\d\\.\\d\\d\\d)[^\\n]*\\n",
     CParseDataTecnoGaz::kSampleLine},
    {"\\s*(?:Zyklus\\s+N.|Cycle\\s+Nbr.|Cycle\\s+Nr.|Ciclo\\s+Nr.|Nr.\\s+Ciclo\\s+\\:|PROGRAM\\s+SZAM|Ciclo\\s+\\:)\\s*"
     "([^\\n]*)\\n",
     CParseDataTecnoGaz::kCycleLine},
    {"\\s*(?:Operateur|Operatore|Operator|Operador|KEZELO)\\s*\\:\\s*[^\\n]*\\n", CParseDataTecnoGaz::kOperatorLine},
    {"\\s*(?:BEGINN|START|DEMARRAGE)\\s*\\n", CParseDataTecnoGaz::kStartLine},
    {"\\s*(?:STERILIZZAZIONE|STERILISATION|ESTERILIZACION|STERILIZACIO)\\s*\\n",
     CParseDataTecnoGaz::kSterilisationLine},
    {"\\s*(?:TROCKNEN|DRYING|SECHAGE|ASCIUGATURA|SECADO|SZARITAS)\\s*\\n", CParseDataTecnoGaz::kDryingLine},
    {"\\s*(?:VAKUUMDICHTE|HOLD\\s+VACUUM|TENUE\\s+VIDE|CAPACIDAD\\s+VACIO|VAKUUM\\s+ALATT|Tenuta\\s+Vuoto)\\s*\\n",
     CParseDataTecnoGaz::kVacuumHoldLine},
    {"\\s*(?:Zeit|Time|Heure|Hora|Ora|IDO)\\s*\\:\\s*(\\S*)\\s*\\n", CParseDataTecnoGaz::kTimeLine},
    {"\\s*(END\\s+OF\\s+CYCLE\\s+OK|ENDE\\s+OK|FIN\\s+DU\\s+CYCLE\\s+OK|FINE\\s+CICLO\\s+OK|TERMINO\\s+DEL\\s+CICLO|"
     "PROGRAM\\s+VEGE\\s+OK)[^\\n]*\\n",
     CParseDataTecnoGaz::kEndLine},
    {"\\s*([A]\\d\\d\\d)[^\\n]*\\n", CParseDataTecnoGaz::kAlarmLine},
    {"([^\\n]*\\n?)", CParseDataTecnoGaz::kOtherLine},
};

std::string Trimmed(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(kBlanks);
  // A text of blanks only has to return here, because substr would throw when given npos as its
  // start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Runs of blanks the printer pads with become one blank.
std::string WithSingleBlanks(std::string text) {
  // The search resumes at the same place after each erasure, so longer runs shrink fully: three
  // blanks take two passes to become one. Tabs are left as they are.
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
  return text;
}

}  // namespace

CParseDataTecnoGaz::CParseDataTecnoGaz() : CParseDataRegEx(kFoldingOptions, kModeBoxDrawing, kNoMaximum, 0) {
  AddExpressions(kRows);
}

// The two bytes mapped here do not reach the base class's translation; every other byte does.
BYTE CParseDataTecnoGaz::TranslateHighByte(BYTE byte) {
  if (byte == kPrintedSmallEAcute) return kSmallEAcute;
  if (byte == kPrintedDegree) return 0xB0;
  return CParseDataRegEx::TranslateHighByte(byte);
}

// Lets two bytes through whatever the base class says of them: 0xE9, which TranslateHighByte makes
// of 0x9A, and 0xF8, which the serial row needs.
bool CParseDataTecnoGaz::AcceptChar(BYTE byte) {
  return byte == kSmallEAcute || byte == kSlashedO || CParseDataRegEx::AcceptChar(byte);
}

void CParseDataTecnoGaz::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  if (group == 0) {
    OnLine(text, token_id);
  } else {
    OnValue(text, token_id, group);
  }
}

void CParseDataTecnoGaz::OnValue(const char* text, int token_id, int group) {
  switch (token_id) {
    case kSerialLine:
      if (group == 1) SetText(Block(), tvkDeviceId, WithSingleBlanks(text).c_str(), VT_BSTR, kTrimBoth, kEnglish);
      break;
    // Read with the day first: 05/03/2021 is 5 March.
    case kDateLine: EmitText(tvkDateStart, text, VT_DATE, kRefuseEmpty, kPortuguese); break;
    case kProgramLine: SetText(Block(), tvkProgramName, text, VT_BSTR, kTrimBoth, kEnglish); break;
    case kSampleLine:
      if (group == 3) {
        // A header block still held is handed on first: its device id and
        // program are not lost to the sample.
        Flush();
        Block().AddValue(CTokenValueSensorString(kPressure, text, kPressureFactor, kPressureOffset));
      } else if (group == 2 && block_) {
        block_->AddValue(CTokenValueSensorString(kTemperature, text, kTemperatureFactor, 0.0));
      } else if (group == 1 && block_) {
        SetText(*block_, tvkTime, text, VT_DATE, kRefuseEmpty, kGerman);
        // Group 1 is the last value of the sample, so the token is complete and leaves before the
        // line's text.
        Flush();
      }
      break;
    case kCycleLine: {
      // Built by hand so that the cycle number and its marker travel in one token. An empty number
      // is refused, but the marker is still sent.
      CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
      SetText(*token, tvkCycleCounter, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
      token->ByKind().Set(tvkMarker, CComVariant(ULONG{1}, VT_UI4));
      QueueToken(token.Get());
      break;
    }
    case kTimeLine: EmitText(tvkTime, text, VT_DATE, kRefuseEmpty, kGerman); break;
    case kEndLine: EmitBool(tvkSucceeded, true); break;
    case kAlarmLine: {
      // Failure and alarm code share one token. Only the code, such as "A123", becomes the result;
      // the rest of the line is kept in the text that OnLine emits.
      CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
      token->ByKind().Set(tvkSucceeded, CComVariant(false));
      SetText(*token, tvkResult, text, VT_BSTR, kTrimBoth | kRefuseEmpty, kEnglish);
      QueueToken(token.Get());
      break;
    }
    default: break;
  }
}

// Runs after the line's values. Serial, program and rule lines leave a held block open, and a line
// of no known kind does so unless it is blank; the other kinds flush it before their text goes
// out.
void CParseDataTecnoGaz::OnLine(const char* text, int token_id) {
  switch (token_id) {
    case kRule: {
      // The rule is stored in the token that carries its marker.
      CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
      SetText(*token, tvkText, text, VT_BSTR, kTrimRight, kEnglish);
      token->ByKind().Set(tvkMarker, CComVariant(ULONG{0}, VT_UI4));
      QueueToken(token.Get());
      // Returns ahead of EmitLine, which would store the rule a second time.
      return;
    }
    case kSerialLine:
      // Makes sure that the block has the kind even if the row gave no value, because
      // ContinueBlock appends only to kinds already present.
      if (!Block().ByKind().Has(tvkDeviceId)) SetText(Block(), tvkDeviceId, "", VT_BSTR, 0, kEnglish);
      break;
    case kProgramLine:
      if (!Block().ByKind().Has(tvkProgramName)) SetText(Block(), tvkProgramName, "", VT_BSTR, 0, kEnglish);
      break;
    case kOtherLine: ContinueBlock(text); break;
    case kOperatorLine:
      EmitULong(tvkMarker, ULONG{1});
      Flush();
      break;
    case kSterilisationLine:
      EmitULong(tvkStage, kStageSterilisation);
      Flush();
      break;
    case kDryingLine:
      EmitULong(tvkStage, kStageDrying);
      Flush();
      break;
    case kVacuumHoldLine:
      EmitULong(tvkStage, kStageVacuumHold);
      Flush();
      break;
    // Reached by date, sample, cycle, start, time, end and alarm lines. After a sample there is
    // nothing left to flush.
    default: Flush(); break;
  }
  EmitLine(text);
}

// Lengthens a held header text with a line that matched no other row: "Universal" followed by "
// 134   C" becomes "Universal 134 C". With no block held the line is plain text, and a blank line
// ends the block.
void CParseDataTecnoGaz::ContinueBlock(const char* text) {
  if (!block_) return;
  std::string line = Trimmed(text);
  if (line.empty()) {
    Flush();
    return;
  }
  line = WithSingleBlanks(line);
  for (int kind : {tvkDeviceId, tvkProgramName}) {
    if (!block_->ByKind().Has(kind)) continue;
    std::u16string old_text = block_->ByKind().GetText(kind);
    std::string joined = CString(old_text.c_str()).GetString();
    // No blank is put in front when the value has been empty so far.
    if (!joined.empty()) joined += ' ';
    joined += line;
    SetText(*block_, kind, joined.c_str(), VT_BSTR, 0, kEnglish);
  }
}

// Creates the token on first use and returns the same one until Flush, which is how a serial and a
// program line come to share it.
CTokenGeneric& CParseDataTecnoGaz::Block() {
  if (!block_) block_ = MakeManaged<CTokenGeneric>();
  return *block_;
}

void CParseDataTecnoGaz::Flush() {
  if (!block_) return;
  QueueToken(block_.Get());
  // Let go after queueing, so that the next value starts a new token instead of changing the
  // queued one.
  block_.Reset();
}

// Trims on the right only, so the indentation of the printout is kept.
void CParseDataTecnoGaz::EmitLine(const char* text) { EmitText(tvkText, text, VT_BSTR, kTrimRight, kEnglish); }

}  // namespace kelo::parsers::tecnogaz

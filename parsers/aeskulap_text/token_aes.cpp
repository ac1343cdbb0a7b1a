/*
 * Recognises a printed line by its keyword and reads the value it carries. Recognise looks up the
 * type of the first line in the keyword table, and the CTokenAesInfo constructor keeps the line's
 * text and picks out the value that this type calls for. A value that is absent or cannot be read
 * is left unset, which the states treat differently from a plain "no" in the vacuum drying line.
 */
#include "parsers/aeskulap_text/token_aes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/atl/ccomvariant.h"
#include "parsers/stream/stream_values.h"

namespace kelo::parsers::aes {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kEnglish = 9;

// In this order. The printers write the "a" with diaeresis in code page
// 1252 or in their own (0x84).
constexpr KeywordRow kKeywords[] = {
    {"VACUMAX", kLineDeviceName},
    {"STERIMAX", kLineDeviceName},
    {"Ger\xE4te-ID.Nr.:", kLineDeviceId},
    {"Ger\x84te-Id.Nr.:", kLineDeviceId},
    {"DEVICE-ID.NO.:", kLineDeviceId},
    {"NO. DE SERIE:", kLineDeviceId},
    {"NR. ID.D'APPARE.", kLineDeviceId},
    {"Chargen-Nr.:", kLineChargeNumber},
    {"CYCLE-NO.:", kLineChargeNumber},
    {"CARICA NR.:", kLineChargeNumber},
    {"PROGRAMME:", kLineProgram},
    {"PROGRAMMA:", kLineProgram},
    {"Programm:", kLineProgram},
    {"PROGRAM:", kLineProgram},
    {"Vakuumtrocknung:", kLineVacuumDrying},
    {"VACUUMDRYING:", kLineVacuumDrying},
    {"ECHAGE A VIDE:", kLineVacuumDrying},
    {"ASCIUG. A VUOTO:", kLineVacuumDrying},
    {"LUFTAUSTREIBUNG:", kLineAirRemoval},
    {"Luftaustreibung :", kLineAirRemoval},
    {"REMOVING AIR:", kLineAirRemoval},
    {"XP. DE L AIR:", kLineAirRemoval},
    {"ESPULS. D.'ARIA:", kLineAirRemoval},
    {"STERILISATION:", kLineSterilisation},
    {"Sterilisation :", kLineSterilisation},
    {"STERILIZATION:", kLineSterilisation},
    {"STERILIZZATIONE", kLineSterilisation},
    {"NACHTROCKNUNG:", kLineDrying},
    {"DRYING PERIOD:", kLineDrying},
    {"PHASE DE SECHAGE:", kLineDrying},
    {"Ausgleichsphase ", kLineEqualisation},
    {"Vakuumtest ", kLineVacuumTest},
};

// The words that answer "is vacuum drying part of the program".
constexpr std::string_view kYes[] = {"JA", "YES", "SI", "OUI"};
// A phase's verdicts; any other word says nothing.
constexpr std::string_view kPassed[] = {"O.K."};
constexpr std::string_view kFailed[] = {"NOT O.K.", "NON AVVENUTA", "NICHT ERFOLGT", "ABGEBROCHEN"};

// Compares the whole word; a search inside the text would find "O.K." in "NOT O.K.".
template <std::size_t N>
bool IsOneOf(std::string_view word, const std::string_view (&words)[N]) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The cast matters for bytes above 0x7F, such as umlauts: std::toupper is undefined for negative
// values other than EOF.
std::string Upper(std::string_view text) {
  std::string out(Trimmed(text));
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Gives an empty view when the character does not occur or is the last one.
std::string_view AfterLast(std::string_view text, char c) {
  const std::size_t at = text.rfind(c);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

// A charge number is digits: one with a blank inside ("12 34") is no
// number the device printed, and is not read as one.
void SetChargeNumber(CProcessValueMap& values, std::string_view field) {
  // Leading zeros are lost in the number: "0042" is stored as 42.
  SetFromText(values, kChargeNumber, field, VT_UI4, kTextTrimmedNotEmpty, kEnglish);
}

// The verdict is the text after the colon or, failing that, the last word of the line: "Vakuumtest
// O.K." gives "O.K." and passes. Without a colon a verdict of two words is cut: "Ausgleichsphase
// NICHT ERFOLGT" leaves "ERFOLGT", which is in neither list, so no verdict is set.
void SetPhaseVerdict(CProcessValueMap& values, std::string_view line, std::string_view field) {
  std::string verdict = Upper(field);
  if (verdict.empty()) verdict = Upper(AfterLast(line, ' '));
  if (IsOneOf(verdict, kPassed)) values.Set(kPhasePassed, CComVariant(true));
  if (IsOneOf(verdict, kFailed)) values.Set(kPhasePassed, CComVariant(false));
}

}  // namespace

CTokenAesInfo::CTokenAesInfo(const char* data, unsigned length, LineType type) : type_(type) {
  const std::string_view unit = FirstLine(data, length);
  // Only the first line counts as this token's length, even when the data holds more.
  SetUnitLength(static_cast<unsigned>(unit.size()));
  std::string text(unit);
  // One byte replaces one byte, so the text keeps its length. The values below are read from the
  // bytes as sent.
  std::replace(text.begin(), text.end(), '\x84', '\xE4');
  SetText(text);

  // Blanks and line ends at the end must go before the last word is looked for; otherwise the part
  // after the last blank could be empty or just a line end.
  const std::size_t end = unit.find_last_not_of(" \t\r\n");
  const std::string_view line = end == std::string_view::npos ? std::string_view() : unit.substr(0, end + 1);
  const std::string_view field = Field(line, ':', 1);
  CProcessValueMap& values = MutableValues();
  switch (type_) {
    case kLineDeviceId:
      // Some device lines have no colon: in "NR. ID.D'APPARE. 123" the identifier is what follows
      // the last dot, "123".
      if (!SetFromText(values, kDeviceId, field, VT_BSTR, kTextTrimmedNotEmpty, kEnglish)) {
        SetFromText(values, kDeviceId, AfterLast(line, '.'), VT_BSTR, kTextTrimmedNotEmpty, kEnglish);
      }
      break;
    case kLineChargeNumber: SetChargeNumber(values, field); break;
    case kLineProgram: SetFromText(values, kProgramName, field, VT_BSTR, kTextTrimmedNotEmpty, kEnglish); break;
    case kLineVacuumDrying: {
      const std::string answer = Upper(field);
      // An empty answer stays unset, while any word outside the list, such as "NEIN", is stored as
      // false.
      if (!answer.empty()) values.Set(kVacuumDrying, CComVariant(IsOneOf(answer, kYes)));
      break;
    }
    case kLineAirRemoval:
    case kLineSterilisation:
    case kLineDrying:
    case kLineEqualisation:
    case kLineVacuumTest: SetPhaseVerdict(values, line, field); break;
    default: break;
  }
}

CTokenPtr Recognise(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  // A line without a known keyword still becomes a token, of type kLineOther, so its text can
  // reach the record. "STERIMAX Programm: 134" is typed as a device name, and its program is
  // therefore not read.
  const auto type = static_cast<LineType>(FindKeywordKind(kKeywords, FirstLine(data, length), kLineOther));
  return MakeManagedAs<CToken, CTokenAesInfo>(data, length, type);
}

}  // namespace kelo::parsers::aes

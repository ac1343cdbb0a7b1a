/*
 * Turns one line of the printout into a token and answers what a message means. Recognise picks
 * the token class from the line's look, and the constructor then cuts the line into values,
 * leaving out what it cannot read. The questions about faults, stages and the end are worked out
 * from the stored message at each call, on text put into Windows-1252 capitals, so the words
 * compared must be in capitals too.
 */
#include "parsers/holzner_printout/token_holzner.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/corelib/text/string_helpers.h"
#include "parsers/holzner_printout/holzner_printout_family.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::holzner {

using kelo::corelib::CStringHelpers;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

// The field is the position between the "#" signs, counted from 0, where the time of day stands.
struct SensorField {
  const char* key;
  std::size_t field;
};

// In "00:05:00#134#####3100#80#3####98" fields 1, 6, 7, 8 and 12 hold 134, 3100, 80, 3 and 98.
// Empty fields count, so the positions hold when values are missing.
constexpr SensorField kSensorFields[] = {{kSensors[0].key, 1}, {kSensors[1].key, 6}, {kSensors[2].key, 7},
                                         {kSensors[3].key, 8}, {kSensors[4].key, 12}};

// A text that marks a header or program line wherever it stands in the line, and the kind of token
// it leads to.
struct Keyword {
  const char* text;
  InfoKind kind;
};

// The first entry found decides. The blanks round "vom" keep it from matching inside a longer
// word.
constexpr Keyword kKeywords[] = {
    {"Sterilisator:", kInfoSteriliser}, {"Chargen Nummer:", kInfoBatch}, {" vom ", kInfoProgram}};

// A message with either form of "aborted" is a fault: the printer spaces
// the word out for the whole program and writes it plainly for a program
// the operator stopped.
constexpr const char* kAborted = "A B G E B R O C H E N";
constexpr const char* kAbortedPlain = "ABGEBROCHEN";

// The device's fault messages (Windows-1252), compared in capitals.
constexpr const char* kFaults[] = {
    "Motorschutz allgemein", "Druckaufnehmer Dampferzeuger", "Vakuum St\xF6rung", "Vakuumtest nicht bestanden",
    "Dampfmangel", "Sperrung ZLT", "PT100 defekt", "0,1bar-Regler defekt", "Not Aus Bet\xE4tigt", "Dichtungsdruck 1",
    "Dichtungsdruck 2", "Relaiserweiterung Fehler", "Wassermangel Dampferzeuger", "Sicherheit Eingangs-T\xFCr",
    "Eing.T\xFCr-Endschalter St\xF6rung", "Ausg.T\xFCr-Endschalter St\xF6rung", "Sicherheit Ausgangs-T\xFCr",
    "Eingangst\xFCre l\xE4uft nicht", "Ausgangangst\xFCre l\xE4uft nicht", "PT100 Bruch/Kurzschlu\xDF",
    "PT100 ist nicht in der Flasche!", "Komunikationsfehler", "Fehler Dampfsto\xDF", "Filter wechseln",
    "SHL Sensor defekt", "L\xF6sungsprogramm abgebrochen", "Fehler Steigezeit", "Druckaufnehmer Mantel def.",
    "Druckaufnehmer_SPS defekt", "Druckaufnehmer_PC defekt", "PT100 Flasche_1_SPS defekt", "PT100 Mantel_SPS defekt",
    "PT100 Kammer_SPS defekt", "PT100 Str\xF6mung_SPS defekt", "PT100 Flasche_2_SPS defekt",
    "PT100 Flasche_1_PC defekt", "PT100 Flasche_2_PC defekt", "PT100 Str\xF6mung_PC defekt", "PT100 Mantel_PC defekt",
    "PT100 Vakuumk\xFChler_PC defekt", "PT100 Kammer_PC defekt", "PT100 Umlaufbeh\xE4lter defekt",
    "Wassermangel VE-Wasserbeh\xE4lter", "Abweichung Druckaufnehmer", "Abweichung PT100", "Speisepumpe St\xF6rung",
    "Untertemperatur", "\xDC" "bertemperatur", "Netzausfall", "Fehler Steigezeit", "Max. Chargendauer",
    "Dampfentfernung", "Keine Entladung", "\xDC" "bertemperatur Vakuumpumpe",
};

// Up to six words, already in capitals; places left over are null and are skipped by GetStageCode.
// The sharp s stays small, as Upper1252 leaves it.
struct StageWords {
  ULONG stage;
  const char* words[6];
};

// Tested in this order; the first group with a word in the message decides.
constexpr StageWords kStages[] = {
    {kStagePreTreatment, {"VORVAKUUM", "DAMPFSTO\xDF", "VAKUUM", "STANDZEIT", "TESTZEIT", "MANTEL VORHEIZEN"}},
    {kStagePreTreatment, {"STEIGEZEIT"}},
    {kStageSterilisation, {"STERILISIEREN"}},
    {kStagePostTreatment, {"ABSAUGEN", "TROCKNEN", "BEL\xDC" "FTEN"}},
};

// Capitals in Windows-1252: the accented small letters too (not the sharp s).
std::string Upper1252(std::string text) {
  for (char& c : text) {
    // Where char is signed, an accented letter is negative; it would pass for ASCII below and give
    // toupper an argument outside its range.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      c = static_cast<char>(std::toupper(byte));
    } else if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) {
      // Capitals lie 0x20 below the small letters: 0xFC becomes 0xDC. 0xF7 is left out because it
      // is the division sign.
      c = static_cast<char>(byte - 0x20);
    }
  }
  return text;
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Where the keyword stands in the line, case ignored; npos without it.
std::size_t FindNoCase(const std::string& line, const char* keyword) {
  LPCSTR found = CStringHelpers::FindNoCase(line.c_str(), keyword, static_cast<int>(line.size()));
  return found != nullptr ? static_cast<std::size_t>(found - line.c_str()) : std::string::npos;
}

// Accepts a text that is a whole number from end to end, blanks aside; "12a" and an empty text are
// refused and leave value untouched. A negative number is stored as its unsigned wrap, -1 as
// 0xFFFFFFFF.
bool ReadInteger(const std::string& text, ULONG& value) {
  const std::string trimmed = TrimmedText(text);
  if (trimmed.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an older ERANGE would refuse a good
  // number.
  errno = 0;
  const long parsed = std::strtol(trimmed.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || parsed > 0x7FFFFFFFL || parsed < -0x7FFFFFFFL) return false;
  value = static_cast<ULONG>(parsed);
  return true;
}

// Ten bytes are the time, one separator and the line feed. The length is tested first, which keeps
// the reads inside the unit. The shape alone is checked, so "99:99:99" passes.
bool IsTimeOfDay(const char* d, unsigned length) {
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  return length >= 10 && digit(d[0]) && digit(d[1]) && d[2] == ':' && digit(d[3]) && digit(d[4]) && d[5] == ':' &&
         digit(d[6]) && digit(d[7]);
}

}  // namespace

CTokenHolznerData::CTokenHolznerData(const char* data, unsigned length) {
  SetUnitLength(static_cast<unsigned>(UnitText(data, length).size()));
  const std::string line = LineOf(data, length);
  SetText(line + "\n");
  const std::vector<std::string> fields = Split(line, '#');
  SetValueFromText(MutableValues(), kTimeOfDay, TrimmedText(FieldOf(fields, 0)), VT_DATE, kGerman);
  for (const SensorField& sensor : kSensorFields) {
    ULONG sample = 0;
    // A missing, empty or non-numeric field gives no sample for that sensor, rather than a zero.
    if (sensor.field < fields.size() && ReadInteger(fields[sensor.field], sample)) {
      MutableSamples().Set(sensor.key, sample);
    }
  }
}

CTokenHolznerInfo::CTokenHolznerInfo(const char* data, unsigned length, InfoKind info_kind) : info_kind_(info_kind) {
  SetUnitLength(static_cast<unsigned>(UnitText(data, length).size()));
  const std::string line = LineOf(data, length);
  SetText(line + "\n");
  CProcessValueMap& values = MutableValues();
  switch (info_kind) {
    case kInfoSteriliser:
    case kInfoBatch: {
      const InfoKey key = info_kind == kInfoSteriliser ? kDeviceName : kBatchNumber;
      // Takes what stands between the first and second colon: "Sterilisator: HST 6" gives "HST 6".
      SetValueFromText(values, key, TrimmedText(FieldOf(Split(line, ':'), 1)), VT_BSTR, kEnglish);
      break;
    }
    case kInfoProgram: {
      const std::size_t vom = FindNoCase(line, " vom ");
      // Without this, vom + 5 would wrap round and the date would be cut from the start of the
      // line.
      if (vom == std::string::npos) break;
      SetValueFromText(values, kProgramName, TrimmedText(line.substr(0, vom)), VT_BSTR, kEnglish);
      // Skips the five characters of " vom ". In "Programm 4 vom 24.12.08 um 23:50:10" it is found
      // at 10, so the date is the eight characters from 15 and the time begins at 27, four after "
      // um ".
      const std::string after = line.substr(vom + 5);
      if (!after.empty()) SetValueFromText(values, kDate, TrimmedText(after.substr(0, 8)), VT_DATE, kGerman);
      const std::size_t um = FindNoCase(line, " um ");
      if (um != std::string::npos) SetValueFromText(values, kTime, TrimmedText(line.substr(um + 4)), VT_DATE, kGerman);
      break;
    }
    // Drops the "!", which Recognise has checked; for a bare "!" the rest is empty.
    case kInfoMessage: SetValueFromText(values, kMessage, TrimmedText(line.substr(1)), VT_BSTR, kEnglish); break;
  }
}

// Empty for the other kinds, so header and program lines report no fault, no stage and no end.
std::string CTokenHolznerInfo::UpperMessage() const {
  return info_kind_ == kInfoMessage ? Upper1252(TextOf(Values().Find(kMessage))) : std::string();
}

bool CTokenHolznerInfo::IsFault() const {
  const std::string message = UpperMessage();
  if (message.empty()) return false;
  if (Contains(message, kAborted) || Contains(message, kAbortedPlain)) return true;
  for (const char* fault : kFaults) {
    // The table is in mixed case, so each entry goes through the same conversion as the message; a
    // match anywhere in the message is enough.
    if (Contains(message, Upper1252(fault).c_str())) return true;
  }
  return false;
}

// "Vakuumtest" contains "VAKUUM" and gives 4; "Sterilisieren ENDE" passes the first two groups and
// gives 5.
ULONG CTokenHolznerInfo::GetStageCode() const {
  const std::string message = UpperMessage();
  if (message.empty()) return kStageNone;
  for (const StageWords& group : kStages) {
    for (const char* word : group.words) {
      if (word != nullptr && Contains(message, word)) return group.stage;
    }
  }
  return kStageNone;
}

// "ENDE" after a phase before drying ends that phase, not the program.
bool CTokenHolznerInfo::EndsProgram() const {
  const std::string message = UpperMessage();
  // Just the spaced-out form ends the program here; the plain one is a fault after which the
  // recording goes on.
  if (Contains(message, kAborted)) return true;
  if (!Contains(message, "ENDE")) return false;
  const ULONG stage = GetStageCode();
  // "Programm ENDE" names no stage and "Trocknen ENDE" gives 6, so both end the program.
  return stage != kStagePreTreatment && stage != kStageSterilisation;
}

CTokenPtr Recognise(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  // The time is tested before the keywords, and these before the "!", so a line that fits several
  // forms goes to the first.
  if (IsTimeOfDay(data, length)) return MakeManagedAs<CToken, CTokenHolznerData>(data, length);
  for (const Keyword& keyword : kKeywords) {
    if (ContainsNoCase(std::string_view(data, length), keyword.text)) {
      return MakeManagedAs<CToken, CTokenHolznerInfo>(data, length, keyword.kind);
    }
  }
  if (length >= 2 && data[0] == '!') return MakeManagedAs<CToken, CTokenHolznerInfo>(data, length, kInfoMessage);
  return {};
}

}  // namespace kelo::parsers::holzner

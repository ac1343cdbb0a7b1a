/*
 * Turns one line of sealer text into a token of text values and numeric samples. RecogniseEntrhal
 * builds the token, whose constructor looks for the section mark, then the keep-alive mark, and
 * hands any other line that is not blank to ReadKeyLine. That method searches two key tables in
 * turn, so one measured line can be stored both as text and as a sample. Merge folds such tokens
 * into the one that stands for a whole sealing.
 */
#include "parsers/entrhal_seal/token_entrhal.h"


#include "parsers/entrhal_seal/entrhal_sensors.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::entrhal_seal {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr const char* kSectionMark = "[ProcessData]";
constexpr const char* kKeepAliveMark = "[KA]";
// Its value loses a two-character prefix and its leading zeros.
constexpr const char* kTotalCounterKey = "TOTALCOUNTER";

// Rows are compared with the line's key after it is upper-cased, so a new key must be written in
// capitals.
struct KindKey {
  const char* key;
  ValueKind kind;
};

// The sealer names most values in two vocabularies.
constexpr KindKey kKindKeys[] = {
    {"FABRICATIONDATE", kFabricationDate},
    {"EXPIRATIONDATE", kExpirationDate},
    {"ACTTEMP", kActualTemperature},
    {"ACTUALTEMPERATURE", kActualTemperature},
    {"ACTFORCE", kActualForce},
    {"ACTUALFORCE", kActualForce},
    {"ACTUALSPEED", kActualSpeed},
    {"SEALINGSPEED", kSetSpeed},
    {"SETSPEED", kSetSpeed},
    {"SEALINGTEMP", kSetTemperature},
    {"SETTEMPERATURE", kSetTemperature},
    {"SEALINGFORCE", kSetForce},
    {"SETFORCE", kSetForce},
    {"PERSCODE", kOperator},
    {"USERNAME", kOperator},
    {"CHARGECODE", kBatchCode},
    {"SEALSN", kSealCounter},
    {"CHECKSUM", kChecksum},
    {"RESULT", kResult},
};

struct SensorKey {
  const char* key;
  const char* sensor;
};

// Every key here also has a row in kKindKeys, so a line that gives a sample keeps its text too.
constexpr SensorKey kSensorKeys[] = {
    {"ACTTEMP", kSensorActualTemperature}, {"ACTUALTEMPERATURE", kSensorActualTemperature},
    {"ACTFORCE", kSensorActualForce},      {"ACTUALFORCE", kSensorActualForce},
    {"SEALINGTEMP", kSensorSetTemperature}, {"SETTEMPERATURE", kSensorSetTemperature},
    {"SEALINGFORCE", kSensorSetForce},     {"SETFORCE", kSensorSetForce},
    {"SEALINGSPEED", kSensorSetSpeed},     {"SETSPEED", kSensorSetSpeed},
    {"ACTUALSPEED", kSensorActualSpeed},
};

// The index-th part of the line cut at "=" (0: before the first); empty
// past the last one.
std::string PartOf(const std::string& line, std::size_t index) {
  // For "A=B=C" and index 1, begin moves to 2 and end is 3, which gives "B"; index 3 finds no
  // third "=" and gives empty text.
  std::size_t begin = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t at = line.find('=', begin);
    if (at == std::string::npos) return {};
    begin = at + 1;
  }
  const std::size_t end = line.find('=', begin);
  return line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// "AB00120" becomes "00120" and then "120"; if only zeros follow the prefix, the result is empty.
std::string CounterText(std::string value) {
  if (value.size() >= 2) value.erase(0, 2);
  const std::size_t digits = value.find_first_not_of('0');
  return digits == std::string::npos ? std::string() : value.substr(digits);
}

void StoreText(CProcessValueMap& values, int kind, const std::string& text) {
  SetValueFromText(values, kind, TrimmedText(text), VT_BSTR, kEnglish);
}

}  // namespace

CTokenEntrhalData::CTokenEntrhalData(const char* data, unsigned length) {
  const std::string unit = UnitText(data, length);
  // Measured before trimming, so the length still counts the blanks that the stored text loses.
  SetUnitLength(static_cast<unsigned>(unit.size()));
  const std::string line = TrimmedText(unit);
  SetText(line);
  if (line.find(kSectionMark) != std::string::npos) {
    StoreText(MutableValues(), kBlockStart, line);
    valid_ = true;
  } else if (line.find(kKeepAliveMark) != std::string::npos) {
    StoreText(MutableValues(), kKeepAlive, line);
    valid_ = true;
  } else if (!line.empty()) {
    // A blank line never gets here: it stays invalid with trouble kNone, not kUnknownKey.
    ReadKeyLine(line);
  }
}

void CTokenEntrhalData::ReadKeyLine(const std::string& line) {
  std::string key = TrimmedText(PartOf(line, 0));
  std::string value = line.find('=') == std::string::npos ? std::string() : TrimmedText(PartOf(line, 1));
  // "KEY = KEY = value": the sealer repeats the key ahead of its value.
  if (key == value) value = PartOf(line, 2);
  key = Upper(key);
  if (key == kTotalCounterKey) {
    StoreText(MutableValues(), kSealCounter, CounterText(TrimmedText(value)));
    valid_ = true;
    return;
  }
  for (const KindKey& row : kKindKeys) {
    if (key != row.key) continue;
    StoreText(MutableValues(), row.kind, value);
    valid_ = true;
  }
  for (const SensorKey& row : kSensorKeys) {
    if (key != row.key) continue;
    valid_ = true;
    if (TrimmedText(value).empty()) continue;
    ULONG sample = 0;
    if (ReadSample(value, kSampleFactor, sample)) {
      MutableSamples().Set(row.sensor, sample);
    } else {
      // The token stays valid and its text is already stored; only the sample is missing.
      trouble_ = LineTrouble::kUnreadableNumber;
    }
  }
  if (!valid_) trouble_ = LineTrouble::kUnknownKey;
}

// Kinds and sensors the other token lacks keep their present entries. Validity and trouble are not
// carried over, so a block made without a line still reports IsValid() false after merging.
void CTokenEntrhalData::Merge(const CTokenEntrhalData& other) {
  for (const auto& [kind, value] : other.Values().Items()) MutableValues().Set(kind, value);
  for (const auto& [sensor, sample] : other.Samples().Items()) MutableSamples().Set(sensor, sample);
}

CTokenPtr RecogniseEntrhal(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  return MakeManagedAs<CToken, CTokenEntrhalData>(data, length);
}

}  // namespace kelo::parsers::entrhal_seal

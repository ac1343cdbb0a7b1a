#include "parsers/melag_netbox/token_melag_netbox.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/atl/ccomvariant.h"
#include "parsers/melag_netbox/melag_netbox_family.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::melag_netbox {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

struct InfoField {
  USHORT code;
  InfoKey key;
  VARTYPE type;
  LCID locale;
};

// What the second "|" field of an info line holds, by its code.
constexpr InfoField kInfoFields[] = {
    {15, kProgramName, VT_BSTR, kEnglish},        {20, kProgramSuffix, VT_BSTR, kEnglish},
    {25, kStartDate, VT_DATE, kGerman},            {35, kCycleCounter, VT_UI4, kEnglish},
    {65, kStartTime, VT_DATE, kEnglish},           {80, kSerialNumber, VT_BSTR, kEnglish},
    {140, kParametersFulfilled, VT_UI4, kEnglish}, {158, kA0Value, VT_UI4, kEnglish},
};

struct SensorField {
  const char* key;
  std::size_t field;
  double factor;
};

constexpr SensorField kFourSensors[] = {{kSensors[0].key, 3, 10}, {kSensors[1].key, 4, 10},
                                        {kSensors[2].key, 5, 10}, {kSensors[3].key, 6, 1}};
constexpr SensorField kTwoSensors[] = {{kSensors[0].key, 3, 10}, {kSensors[1].key, 4, 10}};

// The column headers that end a cycle's data, tested in this order.
constexpr const char* kEndHeaders[] = {"-edk----etm---etd---etp---etv--ett", "-edk---etm---etd---etp---etv--ett",
                                       "--et1---et2----eps----etu----epx", "--et1---et2----eps----etu"};

struct FileKeyword {
  const char* word;
  bool from_transport;  // the folder transport's announcement, whose names carry a sequence number
};

constexpr FileKeyword kFileKeywords[] = {{"KeloFile:", true}, {"FILE:", false}};

// Where the keyword starts a word of the line (so that "Profile:" is no
// file line); npos when it does not.
std::size_t FindWord(const std::string& line, const char* word) {
  const std::string upper_line = Upper(line);
  const std::string upper_word = Upper(word);
  for (std::size_t at = upper_line.find(upper_word); at != std::string::npos;
       at = upper_line.find(upper_word, at + 1)) {
    if (at == 0 || !std::isalnum(static_cast<unsigned char>(line[at - 1]))) return at;
  }
  return std::string::npos;
}

const FileKeyword* FileKeywordOf(const std::string& line, std::size_t* name_at) {
  for (const FileKeyword& keyword : kFileKeywords) {
    const std::size_t at = FindWord(line, keyword.word);
    if (at != std::string::npos) {
      *name_at = at + std::strlen(keyword.word);
      return &keyword;
    }
  }
  return nullptr;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

CTokenMelagInfo::CTokenMelagInfo(const char* data, unsigned length) {
  const std::string unit = UnitText(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  std::string line = ReduceDoubleSpaces(LineOf(data, length));
  SetText(line);
  if (!line.empty()) line.erase(0, 1);
  CProcessValueMap& values = MutableValues();
  if (!SetValueFromText(values, kInfoCode, line.substr(0, line.find(' ')), VT_UI2, kEnglish)) return;
  const USHORT code = values.Find(kInfoCode)->uiVal;
  const auto field = std::find_if(std::begin(kInfoFields), std::end(kInfoFields),
                                  [code](const InfoField& f) { return f.code == code; });
  if (field == std::end(kInfoFields)) return;
  SetValueFromText(values, field->key, TrimmedText(FieldOf(Split(line, '|'), 1)), field->type, field->locale);
}

CTokenMelagData::CTokenMelagData(const char* data, unsigned length, LONG model_word) {
  const std::string unit = UnitText(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  const std::string line = LineOf(data, length);
  SetText(line);
  const std::vector<std::string> fields = Split(line, ';');
  const bool two_sensors = ModelByteOf(model_word) == kModelTwoSensors;
  for (const SensorField& sensor : two_sensors ? std::span<const SensorField>(kTwoSensors)
                                               : std::span<const SensorField>(kFourSensors)) {
    std::string text = FieldOf(fields, sensor.field);
    std::replace(text.begin(), text.end(), ',', '.');
    ULONG sample = 0;
    if (ReadSample(text, sensor.factor, sample)) MutableSamples().Set(sensor.key, sample);
  }
  SetValueFromText(MutableValues(), kPhaseCode, TrimmedText(FieldOf(fields, 1)), VT_UI4, kEnglish);
  SetValueFromText(MutableValues(), kElapsedTime, TrimmedText(FieldOf(fields, 2)), VT_DATE, kEnglish);
}

CTokenMelagLine::CTokenMelagLine(const char* data, unsigned length, int kind) : kind_(kind) {
  std::string unit = UnitText(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  SetText(std::move(unit));
}

CTokenMelagFile::CTokenMelagFile(const char* data, unsigned length) {
  const std::string unit = UnitText(data, length);
  SetUnitLength(static_cast<unsigned>(unit.size()));
  const std::string line = LineOf(data, length);
  SetText(line);
  std::size_t name_at = 0;
  const FileKeyword* keyword = FileKeywordOf(line, &name_at);
  if (keyword == nullptr) return;
  std::string name = Upper(TrimmedText(line.substr(name_at)));
  const std::size_t dash = name.rfind('-');
  if (keyword->from_transport && dash != std::string::npos) {
    const std::size_t dot = name.rfind('.');
    name = name.substr(0, dash) + (dot != std::string::npos && dot > dash ? name.substr(dot) : std::string());
  }
  SetValueFromText(MutableValues(), kName, name, VT_BSTR, kEnglish);
}

CTokenPtr Recognise(const char* data, unsigned length, LONG model_word) {
  if (length > 1) {
    std::size_t name_at = 0;
    if (FileKeywordOf(LineOf(data, length), &name_at) != nullptr) {
      return MakeManagedAs<CToken, CTokenMelagFile>(data, length);
    }
    const std::string_view unit(data, length);
    if (ContainsNoCase(unit, "CRC:")) return MakeManagedAs<CToken, CTokenMelagLine>(data, length, kKindEnd);
    if (data[0] == '<' && IsDigit(data[1])) return MakeManagedAs<CToken, CTokenMelagInfo>(data, length);
    if (data[0] == '>' && (data[1] == ' ' || IsDigit(data[1]))) {
      return MakeManagedAs<CToken, CTokenMelagData>(data, length, model_word);
    }
    for (const char* header : kEndHeaders) {
      if (ContainsNoCase(unit, header)) return MakeManagedAs<CToken, CTokenMelagLine>(data, length, kKindEnd);
    }
  }
  return MakeManagedAs<CToken, CTokenMelagLine>(data, length, kKindText);
}

}  // namespace kelo::parsers::melag_netbox

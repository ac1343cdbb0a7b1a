/*
 * Recognises a line of the printout and decodes it into a token. RecogniseHg tries the header
 * names first and then a leading time of day; for other lines it answers an empty pointer, which
 * CParseDataHg replaces with a rubbish token. An information token carries at most one value,
 * stored under its own kind, and a data token up to three scaled samples and a stage. Fields that
 * are missing are left out, not filled with zero.
 */
#include "parsers/hmc_hg/token_hg.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/code_page.h"
#include "parsers/hmc_hg/hmc_hg_family.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::hmc {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr LCID kEnglish = 9;

// Names match as prefixes and the first match wins, so a new name that begins with an existing one
// has to stand before it.
struct Header {
  const char* name;
  HgInformation information;
};

// clang-format off
constexpr Header kHeaders[] = {
    {"Device name", kHgDeviceName}, {"Device_Name", kHgDeviceName}, {"Type", kHgModel},
    {"Model", kHgModel},            {"Cycle Count", kHgCycleCounter}, {"Cycle_Count", kHgCycleCounter},
    {"Program", kHgProgram},        {"Mode", kHgProgram},           {"Status", kHgStatus},
    {"Serial-No.", kHgSerialNumber}, {"Temperature", kHgTemperature}, {"Time", kHgTime},
};
// clang-format on

struct Sample {
  // Counted from 0, which is the time of day; the phase word is field 4.
  std::size_t field;
  const char* key;
  // Samples are whole numbers, so the factor decides how many decimals survive: with 10, 121.57
  // becomes 1215.
  double factor;
};

constexpr Sample kSamples[] = {{1, kHgSensor01, 10}, {2, kHgSensor02, 10}, {3, kHgSensor03, 1000}};

struct Phase {
  const char* word;
  HgStage stage;
};

// Words compare as a whole, which is why "STERI." and "STERI" each have an entry.
constexpr Phase kPhases[] = {{"HEATING", kHgHeating},       {"HEAT", kHgHeating},     {"STERI.", kHgSterilisation},
                             {"STERI", kHgSterilisation}, {"EXHAUST", kHgExhaust}, {"EXHT.", kHgExhaust}};

std::string Upper(std::string text) {
  // The cast to unsigned char matters for Latin-1 letters, which are negative where char is signed
  // and which std::toupper must not be given.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return text;
}

// "10:42:07" at the start.
bool StartsWithTimeOfDay(std::string_view unit) {
  // A 9 stands for any digit. Only the shape counts, not the range: "99:99:99" would pass too.
  static constexpr std::string_view kShape = "99:99:99";
  if (unit.size() <= 7 || unit.size() < kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(unit[i])) != 0;
    if (kShape[i] == '9' ? !digit : unit[i] != ':') return false;
  }
  return true;
}

}  // namespace

CTokenHgInfo::CTokenHgInfo(const char* data, unsigned length, HgInformation information) : information_(information) {
  SetUnitLength(length);
  std::string text = TrimmedText(LineOf(data, length));
  // Leaves one separator to look for. SetText gets the changed line, so "Program=P1" is kept as
  // "Program:P1".
  std::replace(text.begin(), text.end(), '=', ':');
  if (information == kHgProgram && text.find(':') == std::string::npos) {
    const std::size_t blank = text.find(' ');
    // Only the first blank is replaced: "Program P1 fast" gives the value "P1 fast".
    if (blank != std::string::npos) text[blank] = ':';
  }
  SetText(text);
  if (auto value = FieldAt(text, ':', 1)) {
    SetValueFromText(MutableValues(), information, *value, information == kHgCycleCounter ? VT_UI4 : VT_BSTR,
                     kEnglish);
  }
}

bool CTokenHgInfo::IsSuccess() const {
  return information_ == kHgStatus && Upper(kelo::text::FromUtf16(Values().GetText(kHgStatus))) == "SUCCESS";
}

CTokenHgData::CTokenHgData(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string text = TrimmedText(LineOf(data, length));
  SetText(text);
  // One comma decides for the whole line. Splitting at blanks relies on CParseDataHg having folded
  // runs of them, as a doubled blank would shift the fields after it.
  const char separator = text.find(',') != std::string::npos ? ',' : ' ';
  for (const Sample& sample : kSamples) {
    if (auto field = FieldAt(text, separator, sample.field)) {
      SetScaledSample(MutableSamples(), sample.key, *field, sample.factor, kEnglish);
    }
  }
  // A line without this field gives an empty word, which matches no phase and leaves stage_ at its
  // initial value.
  const std::string word = Upper(TrimmedText(FieldAt(text, separator, 4).value_or(std::string())));
  for (const Phase& phase : kPhases) {
    if (word == phase.word) stage_ = phase.stage;
  }
}

CTokenPtr RecogniseHg(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::string_view unit(data, length);
  for (const Header& header : kHeaders) {
    // Searching backwards from position 0 can only match at the start, and it respects case.
    if (unit.rfind(header.name, 0) == 0) return MakeManagedAs<CToken, CTokenHgInfo>(data, length, header.information);
  }
  if (StartsWithTimeOfDay(unit)) return MakeManagedAs<CToken, CTokenHgData>(data, length);
  return {};
}

}  // namespace kelo::parsers::hmc

#include "parsers/prestige_medical_generic/token_pm.h"

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "parsers/prestige_medical_generic/parser_strings.h"
#include "parsers/prestige_medical_generic/prestige_medical_generic_family.h"
#include "parsers/stream/line_text.h"

namespace kelo::parsers::prestige {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

// What the token's text is.
enum class PmText { kLeakTestName, kAfterColon, kAfterBlank, kNone };

struct Name {
  const char* text;
  PmInformation information;
  PmStage stage;
  PmText token_text;
};

// clang-format off
constexpr Name kNames[] = {
    {"System Leak Test", kPmSystemLeakTest, kPmNoStage, PmText::kLeakTestName},
    {"Serial No:", kPmSerialNumber, kPmNoStage, PmText::kAfterColon},
    {"Date:", kPmDate, kPmNoStage, PmText::kAfterColon},
    {"Time:", kPmTime, kPmNoStage, PmText::kAfterColon},
    {"Cycle_type:", kPmCycleType, kPmNoStage, PmText::kAfterColon},
    {"Hold  time:", kPmHoldTime, kPmFinish, PmText::kAfterColon},
    {"Cycle No:", kPmCycleNumber, kPmNoStage, PmText::kAfterColon},
    {"Cycle:", kPmCycleResult, kPmFinish, PmText::kAfterColon},
    {"User_Message", kPmUserMessage, kPmNoStage, PmText::kNone},
    {"Air Leak Test", kPmAirLeakTest, kPmAirLeakTestStage, PmText::kNone},
    {"Sterilise Start", kPmSterilisationStart, kPmSterilisation, PmText::kNone},
    {"Sterilize Finish", kPmSterilisationFinish, kPmStop, PmText::kNone},
    {"Cycle End", kPmCycleEnd, kPmNoStage, PmText::kNone},
    {"Leak Test", kPmLeakTest, kPmNoStage, PmText::kAfterBlank},
};
// clang-format on

std::string After(const std::string& line, char separator) {
  const std::size_t at = line.find(separator);
  return at == std::string::npos ? std::string() : line.substr(at + 1);
}

std::string TokenText(const std::string& line, PmText what) {
  switch (what) {
    case PmText::kLeakTestName: return kelo::text::FromUtf16(kelo::com::LoadString(kSystemLeakTestName));
    case PmText::kAfterColon: return TrimmedText(After(line, ':'));
    case PmText::kAfterBlank: return TrimmedText(After(line, ' '));
    case PmText::kNone: return {};
  }
  return {};
}

bool IsMeasurement(std::string_view unit) {
  if (unit.size() < 5 || unit[0] != '>') return false;
  for (std::size_t i = 1; i < 5; ++i) {
    if (std::isdigit(static_cast<unsigned char>(unit[i])) == 0) return false;
  }
  return true;
}

}  // namespace

CTokenPmInfo::CTokenPmInfo(unsigned length, PmInformation information, PmStage stage, std::string text)
    : information_(information), stage_(stage) {
  SetUnitLength(length);
  SetText(std::move(text));
}

CTokenPmData::CTokenPmData(const char* data, unsigned length) {
  SetUnitLength(length);
  const std::string line = TrimmedText(LineOf(data, length)).substr(1);
  SetText(line);
  if (auto first = FieldAt(line, ',', 0)) SetIntegerSample(MutableSamples(), kSensor01, *first);
  if (auto second = FieldAt(line, ',', 1)) SetIntegerSample(MutableSamples(), kSensor02, *second);
}

CTokenPtr RecognisePm(const char* data, unsigned length) {
  if (data == nullptr || length == 0) return {};
  const std::string_view unit(data, length);
  for (const Name& name : kNames) {
    if (unit.rfind(name.text, 0) != 0) continue;
    return MakeManagedAs<CToken, CTokenPmInfo>(length, name.information, name.stage,
                                               TokenText(LineOf(data, length), name.token_text));
  }
  if (IsMeasurement(unit)) return MakeManagedAs<CToken, CTokenPmData>(data, length);
  return {};
}

}  // namespace kelo::parsers::prestige

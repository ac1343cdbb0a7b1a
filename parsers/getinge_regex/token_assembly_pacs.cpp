#include "parsers/getinge_regex/token_assembly_pacs.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "parsers/getinge_regex/getinge_sensors.h"
#include "parsers/getinge_regex/pacs_expressions.h"
#include "parsers/regex_module/token_value_text_as.h"

namespace kelo::parsers::getinge {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenHelper;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::TokenText;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkResult;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkStageExt;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeSpan;
using kelo::parsers::tvkTimeStart;
using kelo::corelib::MakeManaged;

namespace {

using namespace kelo::parsers::regex;

constexpr LCID kEnglish = 9;
constexpr LCID kGerman = 7;
// Day, month, year.
constexpr LCID kEnglishUnitedKingdom = 0x809;
constexpr UINT kUnknownResult = 20603;
// Samples are thousandths of the printed values.
constexpr double kSampleFactor = 1000;

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

TokenText ResourceText(UINT id) { return reinterpret_cast<TokenText>(static_cast<std::uintptr_t>(id)); }

}  // namespace

CTokenAssemblyPacs::CTokenAssemblyPacs(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(PacsExpressions());
}

void CTokenAssemblyPacs::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr) return;
  if (tokenId == kStopLine || tokenId == kSequenceHaltLine) stopped_ = true;
  if (group == 0) {
    OnLine(text, tokenId);
  } else {
    OnValue(text, tokenId, group);
  }
}

void CTokenAssemblyPacs::OnValue(const char* text, int tokenId, int group) {
  switch (tokenId) {
    case kDateLine: EmitTextAs(tvkDateStart, text, VT_DATE, kTextRefuseEmpty, kEnglishUnitedKingdom); break;
    case kProcessStartLine: EmitTextAs(tvkTimeStart, text, VT_DATE, kTextRefuseEmpty, kGerman); break;
    case kCounterLine: EmitTextAs(tvkCycleCounter, text, VT_BSTR, kTextValue, kEnglish); break;
    case kProgramLine: EmitTextAs(tvkProgramName, text, VT_BSTR, kTextValue, kEnglish); break;
    case kColumnHeaderLine: OnColumnHeader(text, group); break;
    case kSampleLine:
      if (group == 1) {
        OnSampleTime(text);
      } else {
        OnSampleValue(text, group);
      }
      break;
    case kPhaseLine: EmitTextAs(tvkStageExt, text, VT_BSTR, kTextValue, kEnglish); break;
    case kFaultLine:
    case kEmergencyStopLine: stopped_ = true; break;
    default: break;
  }
}

void CTokenAssemblyPacs::OnLine(const char* text, int tokenId) {
  switch (tokenId) {
    case kPageOneLine:
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      stopped_ = false;
      EmitValue(CTokenValueResult(ResourceText(kUnknownResult)));
      columns_.clear();
      fault_text_.clear();
      break;
    case kSignatureLine:
      AddLine(text, tokenId);
      if (!stopped_) EmitBool(tvkSucceeded, true);
      EmitBool(tvkRunning, false);
      previous_id_ = tokenId;
      return;
    case kProcessErrorLine:
    case kFaultLine:
    case kEmergencyStopLine: OnFault(text, tokenId); return;
    case kFinishedLine:
      if (fault_text_.empty()) EmitTextAs(tvkResult, text, VT_BSTR, kTextTrimRight, kEnglish);
      break;
    case kProcessOkLine: EmitTextAs(tvkResult, text, VT_BSTR, kTextTrimRight, kEnglish); break;
    default: break;
  }
  StoreLine(text, tokenId);
}

// The groups arrive from the fifteenth down: the first call starts the map
// anew, and a column the header does not name has no analog input.
void CTokenAssemblyPacs::OnColumnHeader(const char* text, int group) {
  if (group == kPacsColumns) columns_.clear();
  long input = 0;
  const char* end = text + std::strlen(text);
  auto [rest, error] = std::from_chars(text, end, input);
  if (error != std::errc() || rest == text) return;
  columns_[group] = input;
}

void CTokenAssemblyPacs::OnSampleValue(const char* text, int group) {
  auto column = columns_.find(group - 1);
  if (column == columns_.end()) return;
  const char* sensor = SensorOfAnalogInput(column->second);
  if (sensor == nullptr) return;
  CTokenValueSensorString sample(sensor, text, kSampleFactor, 0);
  if (sample.GetValue().vt != VT_UI4) return;
  if (!sample_) sample_ = MakeManaged<CTokenGeneric>();
  CTokenHelper::AddValueTo(sample, sample_.Get());
}

void CTokenAssemblyPacs::OnSampleTime(const char* text) {
  if (!sample_) return;
  CTokenValueTextAs duration(tvkTimeSpan, text, VT_DATE, kTextRefuseEmpty, kGerman);
  if (!duration.IsRefused()) CTokenHelper::AddValueTo(duration, sample_.Get());
  QueueToken(sample_.Get());
  sample_ = nullptr;
}

void CTokenAssemblyPacs::OnFault(const char* text, int tokenId) {
  stopped_ = true;
  if (fault_text_.empty()) {
    fault_text_ = text;
    EmitTextAs(tvkResult, text, VT_BSTR, kTextTrimRight, kEnglish);
  }
  StoreLine(text, tokenId);
}

void CTokenAssemblyPacs::StoreLine(const char* text, int tokenId) {
  AddLine(text, tokenId);
  previous_id_ = tokenId;
}

void CTokenAssemblyPacs::AddLine(const char* text, int tokenId) {
  if (GetDeviceSubtype() != kVariantEveryLine && previous_id_ == kSampleLine) {
    if (tokenId == kSampleLine) {
      held_line_ = text;
      return;
    }
    if (!held_line_.empty()) {
      EmitLine(held_line_.c_str());
      held_line_.clear();
    }
    if (IsBlank(text)) return;
  }
  EmitLine(text);
}

void CTokenAssemblyPacs::EmitLine(const char* text) { EmitTextAs(tvkText, text, VT_BSTR, kTextTrimRight, kEnglish); }

}  // namespace kelo::parsers::getinge

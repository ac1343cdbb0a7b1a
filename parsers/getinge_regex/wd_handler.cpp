#include "parsers/getinge_regex/wd_handler.h"

#include <cerrno>
#include <cstdlib>

#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/getinge_regex/getinge_sensors.h"

namespace kelo::parsers::getinge {

using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkResult;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkStage;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkText;
using kelo::parsers::tvkTimeSpan;
using kelo::parsers::tvkTimeStart;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr LCID kEnglish = 9;
constexpr LCID kGerman = 7;
// Year, month, day.
constexpr LCID kEnglishSouthAfrica = 7177;
constexpr double kTemperatureFactor = 10.0;
constexpr ULONG kFirstPhaseStage = 4;
constexpr ULONG kLineFlags = CParseDataRegEx::kTrimBoth;
constexpr ULONG kValue = CParseDataRegEx::kTrimBoth | CParseDataRegEx::kRefuseEmpty;
constexpr ULONG kRefuseEmpty = CParseDataRegEx::kRefuseEmpty;

// "\xC4" is the byte of "Ä" in code page 1252.
constexpr CParseDataRegEx::ExpressionRow kRows[] = {
    {"(Getinge\\s*WD[^\\n]*\\n)", CWdHandler::kHeaderLine},
    {"(?:DATUM|DATE)\\s*\\:\\s*(\\S*)\\s*\\n", CWdHandler::kDateLine},
    {"(?:PROZESSSTART|PROCESS START)\\s*\\:\\s*(\\S*)\\s*\\n", CWdHandler::kStartLine},
    {"(?:MASCHINENNAME|MACHINE NAME)\\s*\\:\\s*([^\\n]*)\\n", CWdHandler::kMachineNameLine},
    {"(?:GER\xC4TE-ID|MACHINE ID)\\s*\\:\\s*(\\S*)\\s*\\n", CWdHandler::kMachineIdLine},
    {"(?:Z\xC4HL.PROZ.ZYK|CYCLE COUNTER)\\s*\\:\\s*(\\S*)\\s*\\n", CWdHandler::kCounterLine},
    {"(?:PROGRAMM|PROGRAM)\\s*\\:\\s*([^\\n]*)\\n", CWdHandler::kProgramLine},
    {"(\\d\\d\\:\\d\\d\\:\\d\\d)\\s*(\\d\\d\\.\\d\\d?)\\s*(\\d\\d\\.\\d\\d?)*[^\\n]*\\n", CWdHandler::kSampleLine},
    {"(?:VORSPUL. 1|PRE RINSE 1)\\s*\\n", 8},
    {"(?:VORSPUL. 2|PRE RINSE 2)\\s*\\n", 9},
    {"(?:REINIGUNG 1|WASHING 1)\\s*\\n", 10},
    {"(?:SPULUNG 1|RINSE 1)\\s*\\n", 11},
    {"(?:SPULUNG 2|RINSE 2)\\s*\\n", 12},
    {"(?:ENDSPULUNG|FINAL RINSE)\\s*\\n", 13},
    {"(?:TROCKN.|DRYING)\\s*\\n", 14},
    {"(PROZESS OK|PROCESS OK)[^\\n]*\\n", CWdHandler::kProcessOkLine},
    {"(PROZESSFEHLER|PROCESS FAILURE)[^\\n]*\\n", CWdHandler::kProcessFailureLine},
    {"(?:SIGNATUR|SIGNATURE)\\s*\\:\\s*[^\\n]*\\n", CWdHandler::kSignatureLine},
    {"^\\s*A0\\s+[^\\d]*(\\d+)[^\\n]*\\n", CWdHandler::kA0Line},
    {"[^\\n]*\\n?", CWdHandler::kOtherLine},
};

std::string TrimmedRight(const char* text) {
  std::string value = text;
  value.erase(value.find_last_not_of(" \t\r\n") + 1);
  return value;
}

// The A0 value as a whole number; 0 for none or one beyond the sample range.
ULONG A0Sample(const std::string& text) {
  if (text.empty()) return 0;
  errno = 0;
  unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  return errno == 0 && value <= 0xFFFFFFFFull ? static_cast<ULONG>(value) : 0;
}

}  // namespace

std::span<const CParseDataRegEx::ExpressionRow> CWdHandler::Rows() { return kRows; }

void CWdHandler::OnMatch(const char* text, int token_id, int group) {
  if (text == nullptr) return;
  if (token_id == kSampleLine) {
    OnSample(text, group);
    if (group == 0) OnLine(text, token_id);
    return;
  }
  if (group == 0) {
    OnLine(text, token_id);
  } else if (group == 1) {
    OnValue(text, token_id, group);
  }
}

void CWdHandler::OnValue(const char* text, int token_id, int /*group*/) {
  switch (token_id) {
    case kHeaderLine: header_ = TrimmedRight(text); break;
    case kDateLine: {
      a0_.clear();
      sample_.Reset();
      CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
      CParseDataRegEx::SetText(*token, tvkDateStart, text, VT_DATE, kRefuseEmpty, kEnglishSouthAfrica);
      token->ByKind().Set(tvkRunning, CComVariant(true));
      token->ByKind().Set(tvkSucceeded, CComVariant(false));
      // The header becomes the record's first line; the record ends every
      // text line itself, so a line feed of its own would add an empty one.
      if (!header_.empty()) CParseDataRegEx::SetText(*token, tvkText, header_.c_str(), VT_BSTR, 0, kEnglish);
      Emit(token.Get());
      break;
    }
    case kStartLine: EmitText(tvkTimeStart, text, VT_DATE, kRefuseEmpty, kGerman); break;
    case kMachineNameLine: machine_name_ = TrimmedRight(text); break;
    case kMachineIdLine: {
      std::string id = machine_name_.empty() ? std::string(text) : machine_name_ + " " + text;
      EmitText(tvkDeviceId, id.c_str(), VT_BSTR, kValue, kEnglish);
      break;
    }
    case kCounterLine: EmitText(tvkCycleCounter, text, VT_BSTR, kValue, kEnglish); break;
    case kProgramLine: EmitText(tvkProgramName, text, VT_BSTR, kValue, kEnglish); break;
    case kProcessOkLine:
    case kProcessFailureLine: {
      CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
      CParseDataRegEx::SetText(*token, tvkResult, text, VT_BSTR, kValue, kEnglish);
      token->ByKind().Set(tvkSucceeded, CComVariant(token_id == kProcessOkLine));
      Emit(token.Get());
      break;
    }
    case kA0Line: a0_ = text; break;
    default: break;
  }
}

void CWdHandler::OnSample(const char* text, int group) {
  switch (group) {
    case 3:
      sample_ = MakeManaged<CTokenGeneric>();
      sample_->AddValue(CTokenValueSensorString(kWdSecondTemperature, text, kTemperatureFactor, 0.0));
      break;
    case 2:
      if (!sample_) sample_ = MakeManaged<CTokenGeneric>();
      sample_->AddValue(CTokenValueSensorString(kWdFirstTemperature, text, kTemperatureFactor, 0.0));
      break;
    case 1:
      if (sample_) CParseDataRegEx::SetText(*sample_, tvkTimeSpan, text, VT_DATE, kRefuseEmpty, kGerman);
      break;
    case 0:
      if (!sample_) break;
      sample_->ByName().Set(kWdA0, A0Sample(a0_));
      Emit(sample_.Get());
      sample_.Reset();
      break;
    default: break;
  }
}

void CWdHandler::OnLine(const char* text, int token_id) {
  if (token_id >= kFirstPhaseLine && token_id <= kLastPhaseLine) {
    CManagedObjectPtr<CTokenGeneric> stage = MakeManaged<CTokenGeneric>();
    stage->ByKind().Set(tvkStage,
                        CComVariant(static_cast<ULONG>(kFirstPhaseStage + (token_id - kFirstPhaseLine)), VT_UI4));
    Emit(stage.Get());
  } else if (token_id == kSignatureLine) {
    // The signature is stored with the end of the cycle, in one token.
    CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
    CParseDataRegEx::SetText(*token, tvkText, text, VT_BSTR, kValue, kEnglish);
    token->ByKind().Set(tvkRunning, CComVariant(false));
    Emit(token.Get());
    return;
  }
  EmitText(tvkText, text, VT_BSTR, kLineFlags, kEnglish);
}

void CWdHandler::EmitText(int kind, const char* text, VARTYPE type, ULONG flags, LCID locale) {
  CManagedObjectPtr<CTokenGeneric> token = MakeManaged<CTokenGeneric>();
  if (CParseDataRegEx::SetText(*token, kind, text, type, flags, locale)) Emit(token.Get());
}

}  // namespace kelo::parsers::getinge

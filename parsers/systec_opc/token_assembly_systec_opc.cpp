#include "parsers/systec_opc/token_assembly_systec_opc.h"

#include "platform/atl/ccomvariant.h"
#include "platform/text/code_page.h"
#include "parsers/systec_opc/parser_strings.h"

namespace kelo::parsers::systec {

using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDate;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::tvkDateTimeStart;

namespace {

using kelo::parsers::opcua::kCycleMap;

constexpr const char* kDateTimePattern = "dd.MM.yyyy | HH:mm:ss";
constexpr const char* kErrorKey = "StatusOnError";
constexpr const char* kSterileKey = "StatusSterile";
constexpr const char* kAlarmKey = "AlarmErrors";

// "HH:MM:SS" exactly, a valid time of day: the device shows the cycle's
// clock in the first program message, which is no message.
bool IsTimeOfDay(const std::string& text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const auto field = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return field(0) < 24 && field(3) < 60 && field(6) < 60;
}

CComVariant TextVariant(const std::string& utf8) { return CComVariant(kelo::text::Utf8ToUtf16(utf8).c_str()); }

}  // namespace

void CTokenAssemblySystecOpc::OnReadResults(const COpcReadResults& results) {
  const std::optional<bool> on = results.Bool(kStatusOnCycle);
  if (!on) return;
  if (*on) {
    if (!IsCycleOpen()) StartCycle(results);
    SampleAndLines(results);
  } else if (IsCycleOpen()) {
    EndCycle(results);
  }
}

void CTokenAssemblySystecOpc::StartCycle(const COpcReadResults& results) {
  EmitCycleStart();
  if (const auto start = results.DateTime(kStatusDateTime, kDateTimePattern)) {
    Data().AddValue(CTokenValueDate(*start, tvkDateTimeStart), 0);
  }
  if (const auto serial = results.NonBlankText(kInfoSerialNum)) {
    Data().AddValue(CTokenValueDeviceId(serial->c_str(), CP_UTF8), 0);
  }
  if (const auto program = results.NonBlankText(kStatusProgram)) {
    Data().AddValue(CTokenValueProgramName(program->c_str(), CP_UTF8), 0);
  }
  const std::optional<std::uint32_t> run = results.UInt(kStatusRunNumber);
  if (run) Data().AddValue(CTokenValueCycleCounter(static_cast<int>(*run)), 0);
  Data().CommitToken();
  CComVariant run_value;
  if (run) run_value = CComVariant(static_cast<ULONG>(*run));
  Values().SetValue(kCycleMap, "StatusRunNumber", run_value, kValuesKeepFirst);
}

void CTokenAssemblySystecOpc::SampleAndLines(const COpcReadResults& results) {
  AddSamples(results, kOpcSensors);
  if (const auto stage = results.NonBlankText(kStatusCurrentStage)) {
    Data().AddValue(CTokenValueStageExt(stage->c_str(), CP_UTF8), 0);
  }
  const std::optional<DATE> time = results.DateTime(kStatusDateTime, kDateTimePattern);
  if (time) Data().AddValue(CTokenValueTime(*time), 0);
  Data().CommitToken();
  for (Variable text : {kInfoMachineName, kInfoSoftwareVer, kAlarmErrors, kAlarmWarnings}) {
    EmitLineOncePerCycle(results.Text(text), time);
  }
  EmitProgramMessage(results, time);
  if (time) Values().SetValue(kCycleMap, "StatusDateTime", CComVariant(*time, VT_DATE));
  Collect(results);
}

void CTokenAssemblySystecOpc::EmitProgramMessage(const COpcReadResults& results, std::optional<DATE> time) {
  const std::optional<std::string> first = results.NonBlankText(kStatusProgMsg1);
  const std::optional<std::string> second = results.NonBlankText(kStatusProgMsg2);
  if (!second || (first && IsTimeOfDay(*first))) return;
  const std::string text = first ? *first + " " + *second : *second;
  if (WrittenInARow().Last() == text) return;
  WrittenInARow().Push(text.c_str());
  EmitLine(text, time);
}

void CTokenAssemblySystecOpc::Collect(const COpcReadResults& results) {
  if (const auto alarm = results.Text(kAlarmErrors)) {
    Values().SetValue(kCycleMap, kAlarmKey, TextVariant(*alarm), kValuesSkipEmpty);
  }
  if (const auto error = results.Bool(kStatusOnError)) {
    Values().SetValue(kCycleMap, kErrorKey, CComVariant(*error), kValuesSkipFalse);
  }
  if (const auto sterile = results.Bool(kStatusSterile)) {
    Values().SetValue(kCycleMap, kSterileKey, CComVariant(*sterile), kValuesSkipFalse);
  }
}

void CTokenAssemblySystecOpc::EndCycle(const COpcReadResults& results) {
  Collect(results);
  const bool failed = Values().Lookup(kCycleMap, kErrorKey).vt != VT_EMPTY;
  std::string result = Text(failed ? kIdsResultNok : kIdsResultOk);
  if (!failed && Values().Lookup(kCycleMap, kSterileKey).vt != VT_EMPTY) result += ", Sterile";
  if (failed) {
    const CComVariant alarm = Values().Lookup(kCycleMap, kAlarmKey);
    if (alarm.vt == VT_BSTR && alarm.bstrVal != nullptr && alarm.bstrVal[0] != 0) {
      result += ", " + kelo::text::Utf16ToUtf8(alarm.bstrVal);
    }
  }
  EmitCycleEnd(result, !failed);
}

}  // namespace kelo::parsers::systec

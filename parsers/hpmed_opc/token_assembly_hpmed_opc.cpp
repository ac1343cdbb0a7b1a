#include "parsers/hpmed_opc/token_assembly_hpmed_opc.h"

#include <cstdio>

#include "platform/atl/ccomvariant.h"
#include "platform/text/code_page.h"
#include "parsers/hpmed_opc/parser_strings.h"

namespace kelo::parsers::hpmed {

using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDate;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueString;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::CTokenValueTimeStart;
using kelo::parsers::tvkLineOff;
using kelo::parsers::tvkLineOn;

namespace {

using kelo::parsers::opcua::kCycleMap;

constexpr const char* kDatePattern = "dd.MM.yyyy";
constexpr const char* kTimePattern = "HH:mm:ss";
constexpr const char* kAbortedKey = "ProcessAborted";

// The characteristic lines a set-point temperature shows (the others are
// hidden): lines 01 and 02 belong to 121 degrees, 03 and 04 to 134.
struct SetPointLines {
  std::uint32_t temperature;
  bool shown[4];
};
constexpr SetPointLines kSetPointLines[] = {
    {121, {true, true, false, false}},
    {134, {false, false, true, true}},
};
constexpr const char* kLineKeys[] = {"01", "02", "03", "04"};

}  // namespace

void CTokenAssemblyHpMedOpc::OnReadResults(const COpcReadResults& results) {
  const std::optional<bool> active = results.Bool(kProcessActive);
  if (!active) return;
  if (*active) {
    if (!IsCycleOpen()) StartCycle(results);
    SampleAndLines(results);
  } else if (IsCycleOpen()) {
    EndCycle(results);
  }
}

void CTokenAssemblyHpMedOpc::StartCycle(const COpcReadResults& results) {
  EmitCycleStart();
  if (const auto date = results.DateTime(kCurrentDate, kDatePattern)) Data().AddValue(CTokenValueDateStart(*date), 0);
  if (const auto time = results.DateTime(kCurrentTime, kTimePattern)) Data().AddValue(CTokenValueTimeStart(*time), 0);
  if (const auto serial = results.UInt(kSerialNumberPlc)) Data().AddValue(CTokenValueDeviceId(ULONG{*serial}), 0);
  if (const auto program = results.NonBlankText(kProgramName)) {
    Data().AddValue(CTokenValueProgramName(program->c_str(), CP_UTF8), 0);
  }
  const std::optional<std::uint32_t> batch = results.UInt(kBatchnumber);
  if (batch) Data().AddValue(CTokenValueCycleCounter(static_cast<int>(*batch)), 0);
  Data().CommitToken();
  CComVariant batch_value;
  if (batch) batch_value = CComVariant(static_cast<ULONG>(*batch));
  Values().SetValue(kCycleMap, "Batchnumber", batch_value, kValuesKeepFirst);
  EmitSetPointLines(results);
}

void CTokenAssemblyHpMedOpc::EmitSetPointLines(const COpcReadResults& results) {
  const std::optional<std::uint32_t> temperature = results.UInt(kSetSteriTemperature);
  if (!temperature) return;
  for (const SetPointLines& lines : kSetPointLines) {
    if (lines.temperature != *temperature) continue;
    for (std::size_t i = 0; i < std::size(kLineKeys); ++i) {
      Data().EmitValue(CTokenValueString(lines.shown[i] ? tvkLineOn : tvkLineOff, kLineKeys[i]), 0);
    }
  }
}

void CTokenAssemblyHpMedOpc::SampleAndLines(const COpcReadResults& results) {
  AddSamples(results, kOpcSensors);
  if (const auto phase = results.NonBlankText(kCurrentProcessPhase)) {
    Data().AddValue(CTokenValueStageExt(phase->c_str(), CP_UTF8), 0);
  }
  const std::optional<DATE> time = results.DateTime(kCurrentTime, kTimePattern);
  if (const auto date = results.DateTime(kCurrentDate, kDatePattern)) Data().AddValue(CTokenValueDate(*date), 0);
  if (time) Data().AddValue(CTokenValueTime(*time), 0);
  Data().CommitToken();
  if (const std::optional<bool> aborted = results.Bool(kProcessAborted)) {
    Values().SetValue(kCycleMap, kAbortedKey, CComVariant(*aborted));
  }
  EmitLineOncePerCycle(results.Text(kMachineType), time);
  EmitLineOncePerCycle(results.Text(kErrorText), time);
}

void CTokenAssemblyHpMedOpc::EndCycle(const COpcReadResults& results) {
  std::optional<bool> aborted = results.Bool(kProcessAborted);
  if (!aborted) {
    const CComVariant seen = Values().Lookup(kCycleMap, kAbortedKey);
    if (seen.vt == VT_BOOL) aborted = seen.boolVal != VARIANT_FALSE;
  }
  const bool succeeded = !aborted.value_or(false);
  EmitCycleEnd(Text(succeeded ? kIdsResultOk : kIdsResultNok), succeeded);
}

}  // namespace kelo::parsers::hpmed

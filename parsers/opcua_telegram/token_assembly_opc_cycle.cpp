/*
 * Turns each decoded Read response into a call of OnReadResults, and gives derived parsers the
 * helpers that queue a cycle's tokens. values_, written_ and in_a_row_ belong to one cycle and are
 * emptied together by ForgetCycle, which both Reset and EmitCycleEnd call. The tally of unknown
 * variables is separate and outlives a cycle.
 */
#include "parsers/opcua_telegram/token_assembly_opc_cycle.h"

#include <cstdint>

#include "parsers/opcua_telegram/opc_texts.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "parsers/value_maps/token_value_sensor_float.h"

namespace kelo::parsers {

namespace {

constexpr std::uint64_t kBadNodeIdUnknown = 0x80340000u;

}  // namespace

using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::CTokenValueSucceeded;
using kelo::parsers::CTokenValueText;

void CTokenAssemblyOpcCycle::Reset() {
  CTokenAssemblyBinaryOpc::Reset();
  ForgetCycle();
}

void CTokenAssemblyOpcCycle::ForgetCycle() {
  values_.Remove(kelo::parsers::opcua::kCycleMap);
  written_.Clear();
  in_a_row_.Clear();
}

void CTokenAssemblyOpcCycle::ProcessMessage(const kelo::opcua::DecodedMessage& message) {
  if (message.kind != kelo::opcua::MessageKind::kReadResponse) return;
  const kelo::opcua::Node* results = message.root->Find("ReadResponse|Results");
  if (results == nullptr || results->Form() != kelo::opcua::NodeForm::kArray) return;
  NoteUnknownVariables(*results);
  OnReadResults(COpcReadResults(results));
}

void CTokenAssemblyOpcCycle::NoteUnknownVariables(const kelo::opcua::Node& results) {
  std::size_t unknown = 0;
  for (std::size_t i = 0; i < results.Count(); ++i) {
    const kelo::opcua::Node* result = results.At(i);
    const kelo::opcua::Node* status = result != nullptr ? result->Member("Status") : nullptr;
    if (status != nullptr && status->AsUInt64() == kBadNodeIdUnknown) ++unknown;
  }
  // An empty array would otherwise pass as 0 of 0 unknown. One result with another status, or with
  // none, is enough for OnRead: 11 unknown of 12 is no refusal.
  if (results.Count() > 0 && unknown == results.Count()) {
    unknown_variables_.OnRefused(GetLog(), Text(kelo::parsers::opcua::kIdsVariablesUnknown));
  } else {
    unknown_variables_.OnRead(GetLog());
  }
}

// Nothing here creates kCycleMap, so IsCycleOpen stays as it was; opening the map is left to the
// caller.
void CTokenAssemblyOpcCycle::EmitCycleStart() {
  Data().CommitToken();
  Data().EmitValue(CTokenValueRunning(false), 0);
  Data().EmitValue(CTokenValueRunning(true), 0);
}

void CTokenAssemblyOpcCycle::EmitCycleEnd(const std::string& result_utf8, bool succeeded) {
  Data().AddValue(CTokenValueResult(result_utf8.c_str(), CP_UTF8), 0);
  Data().AddValue(CTokenValueSucceeded(succeeded), kDataCommit);
  Data().EmitValue(CTokenValueRunning(false), 0);
  // Comes last, because it removes the map IsCycleOpen looks for and lets the next cycle write the
  // same texts again.
  ForgetCycle();
}

void CTokenAssemblyOpcCycle::AddSamples(const COpcReadResults& results,
                                        std::span<const kelo::parsers::opcua::OpcSensor> sensors) {
  for (const kelo::parsers::opcua::OpcSensor& sensor : sensors) {
    if (const std::optional<float> reading = results.Float(sensor.variable)) {
      Data().AddValue(CTokenValueSensorFloat(sensor.identifier, *reading, sensor.factor, 0.0f), kDataSkipEmpty);
    }
  }
}

void CTokenAssemblyOpcCycle::EmitLineOncePerCycle(const std::optional<std::string>& text, std::optional<DATE> time) {
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) return;
  // Blank texts are turned away before Add, so they never enter the set. The time is no part of
  // the key: a text repeated later in the cycle is dropped.
  if (!written_.Add(text->c_str())) return;
  EmitLine(*text, time);
}

void CTokenAssemblyOpcCycle::EmitLine(const std::string& text_utf8, std::optional<DATE> time) {
  // DATE counts days, so 0.5 prints as 12:00:00; without a time the dashes keep the same width.
  const std::string clock = time ? std::string(COleDateTime(*time).Format("%H:%M:%S").GetString()) : "--:--:--";
  Data().EmitValue(CTokenValueText((clock + " " + text_utf8).c_str(), 0, CP_UTF8), 0);
}

std::string CTokenAssemblyOpcCycle::Text(UINT id) { return kelo::text::Utf16ToUtf8(kelo::com::LoadString(id)); }

}  // namespace kelo::parsers

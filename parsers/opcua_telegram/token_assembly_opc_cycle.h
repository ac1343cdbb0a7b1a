// CTokenAssemblyOpcCycle: what the OPC UA steriliser parsers share over
// the framing: each decoded Read response as a view of the parser's
// variable list, the mark of an open cycle (value map 1 exists exactly
// while a cycle is recorded), the message lines written once per cycle,
// and the opening and closing tokens of a cycle.
//
// Every other server message (session answers, faults, errors) yields only
// the Nop the framing gives it.
//
// A Read whose every result answers BadNodeIdUnknown (the variables stand
// in another namespace, or under other names) records nothing: the device
// message says so until a Read finds a variable again.
#pragma once

#include <optional>
#include <string>

#include "platform/corelib/opcua/codec.h"
#include "parsers/framework/refusal_streak.h"
#include "parsers/opcua_telegram/opc_read_results.h"
#include "parsers/opcua_telegram/token_assembly_binary_opc.h"
#include "parsers/value_maps/string_set.h"
#include "parsers/value_maps/string_stack.h"
#include "parsers/value_maps/values_maps.h"

namespace kelo::parsers::opcua {

// The value map of the cycle being recorded.
inline constexpr LONG kCycleMap = 1;

// One sensor of a parser's table: its identifier text (the samples' name),
// the result index of its variable and the factor of its samples.
struct OpcSensor {
  const char* identifier;
  std::size_t variable;
  float factor;
};

}  // namespace kelo::parsers::opcua

namespace kelo::parsers {

class CTokenAssemblyOpcCycle : public CTokenAssemblyBinaryOpc {
 public:
  explicit CTokenAssemblyOpcCycle(kelo::parsers::CComParser* parser = nullptr) : CTokenAssemblyBinaryOpc(parser) {}

  // Forgets the running cycle without ending it (the recording state's
  // time-out ends a record still open), and the chunks being joined.
  void Reset() override;

 protected:
  // One Read response of the parser's variables.
  virtual void OnReadResults(const COpcReadResults& results) = 0;

  bool IsCycleOpen() const { return values_.HasMap(kelo::parsers::opcua::kCycleMap); }
  CValuesMaps& Values() { return values_; }
  CStackString& WrittenInARow() { return in_a_row_; }

  // Ends a record the framework may hold, then opens a new one: Running
  // false, Running true, each a token of its own.
  void EmitCycleStart();
  // The result and the succeeded flag as one token, then Running false;
  // forgets the cycle (ForgetCycle).
  void EmitCycleEnd(const std::string& result_utf8, bool succeeded);
  // A sample of each sensor whose variable is observed.
  void AddSamples(const COpcReadResults& results, std::span<const kelo::parsers::opcua::OpcSensor> sensors);
  // The line "HH:MM:SS text" as a token of its own, unless the text is
  // none, blank, or was written before in this cycle.
  void EmitLineOncePerCycle(const std::optional<std::string>& text, std::optional<DATE> time);
  void EmitLine(const std::string& text_utf8, std::optional<DATE> time);
  // The module's string as UTF-8.
  static std::string Text(UINT id);

  // Drops the cycle's values and the texts written in it.
  void ForgetCycle();

 private:
  void ProcessMessage(const kelo::opcua::DecodedMessage& message) final;
  void NoteUnknownVariables(const kelo::opcua::Node& results);

  CValuesMaps values_;
  CStringSet written_;
  CStackString in_a_row_;
  // A single Read that finds none of the variables says it: the server
  // answers every Read alike.
  CRefusalStreak unknown_variables_{1};
};

}  // namespace kelo::parsers

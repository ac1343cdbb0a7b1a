// The state engine of the Webeco records. Any record connects the parser;
// a record with the running flag set starts a cycle. While recording,
// every record adds its two values as a sample at the module's up-time
// since the cycle's first record, and the first one names the program; a
// record whose running flag is clear adds its sample and ends the cycle
// complete. A record without the running flag says nothing about the run
// and ends nothing. Connected falls back to disconnected after 30 s
// without a record; a cycle ends cancelled after 10 minutes without one.
#pragma once

#include <optional>

#include "parsers/stream/cycle_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::webeco {

class CTokenWebecoData;

const stream::StreamRecordSpec& WebecoRecordSpec();

inline constexpr int kWebecoConnectedTimeoutMs = 30000;
inline constexpr int kWebecoRecordingTimeoutMs = 600000;
inline constexpr ULONG kWebecoRunning = 3;

class CStateRecordingWebeco;

struct WebecoStates {
  static constexpr int kConnectedTimeoutMs = kWebecoConnectedTimeoutMs;
  static constexpr int kRecordingTimeoutMs = kWebecoRecordingTimeoutMs;
  static const stream::StreamRecordSpec& Record() { return WebecoRecordSpec(); }
  static constexpr stream::StreamCycleSpec kCycle = {.initial_stage = kWebecoRunning, .sample_interval = 0};
  static bool Connects(CToken* token);
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingWebeco;
};

using CStatesWebeco = stream::CStatesStream<WebecoStates>;

class CStateRecordingWebeco : public stream::CStateCycleRecording<WebecoStates> {
 public:
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void NameProgram(const CTokenWebecoData& token);

  bool program_named_ = false;
  std::optional<ULONG> first_time_counter_;
};

}  // namespace kelo::parsers::webeco

// The state engine of the Prestige Medical text. Any line connects the
// parser; a "System Leak Test" or "Serial No:" line starts a cycle. While
// recording, name lines write the program, the serial number and the cycle
// counter, event lines and the result line move the stage, measurement
// lines add two samples, and "Cycle End" or "Leak Test" ends the cycle,
// completed only when a "Cycle:" line said "PASSED". Connected falls back
// to disconnected after an hour without a line; a cycle ends cancelled
// after 20 s without one.
#pragma once

#include "parsers/prestige_medical_generic/token_pm.h"
#include "parsers/stream/cycle_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::prestige {

class CTokenPmInfo;

// What a Prestige Medical record holds.
const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 3600000;
inline constexpr int kRecordingTimeoutMs = 20000;

class CStateRecordingPm;

struct PmStates {
  static constexpr int kConnectedTimeoutMs = prestige::kConnectedTimeoutMs;
  static bool Connects(CToken* token);
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingPm;
  static constexpr int kRecordingTimeoutMs = prestige::kRecordingTimeoutMs;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  static constexpr stream::StreamCycleSpec kCycle = {.initial_stage = kPmStart, .sample_interval = 1};
};

using CStatesPm = stream::CStatesStream<PmStates>;

class CStateRecordingPm : public stream::CStateCycleRecording<PmStates> {
 public:
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  // A cycle whose end line never came is cancelled, whatever its result
  // line said.
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;

 private:
  CStatePtr OnInformation(CComParser* parser, IUnknown* host, const CTokenPmInfo& token);
  void ChangeStage(ULONG stage);

  bool first_measurement_pending_ = true;
};

}  // namespace kelo::parsers::prestige

// The state engine of the Faro printer text. Any line connects the parser;
// the maker line that begins a printout starts a cycle. While recording,
// every line goes, as printed, into the record's text; the serial-number
// line, the cycle number and the lines after the serial number (the
// program) are written as well. A passed line ends the cycle completed, a
// reset line cancelled; a maker line ends it cancelled and starts the next
// cycle. Connected falls back to disconnected after 10 minutes without a
// line; a cycle ends cancelled after an hour without one.
#pragma once

#include "parsers/stream/cycle_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::faro {

class CTokenFaroInfo;

// What a Faro record holds.
const stream::StreamRecordSpec& GenericRecordSpec();

inline constexpr int kFaroConnectedTimeoutMs = 600000;
inline constexpr int kFaroRecordingTimeoutMs = 3600000;

class CStateRecordingFaro;

struct FaroStates {
  static constexpr int kConnectedTimeoutMs = kFaroConnectedTimeoutMs;
  static bool Connects(CToken* token);
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingFaro;
  static constexpr int kRecordingTimeoutMs = kFaroRecordingTimeoutMs;
  static const stream::StreamRecordSpec& Record() { return GenericRecordSpec(); }
  static constexpr stream::StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0};  // running
};

using CStatesFaro = stream::CStatesStream<FaroStates>;

class CStateRecordingFaro : public stream::CStateCycleRecording<FaroStates> {
 public:
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  // The printout has no stage to close: no stage change at its end.
  bool IsCycleComplete() const override { return false; }

 private:
  // Whether the line ends the cycle.
  bool OnLine(const CTokenFaroInfo& token);
  void AppendToProgramName(const std::string& line);

  int last_kind_ = -1;  // the last kind handled other than "other"
};

}  // namespace kelo::parsers::faro

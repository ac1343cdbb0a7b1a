// The state engine of the Holzner printout. A header or message line
// connects the parser; the "Sterilisator:" line starts a cycle. While
// recording, the batch number, the program line (start), data lines
// (samples) and messages (stages, faults) write the cycle; a message that
// ends the program ends it, completed unless a fault came before; silence
// for a minute cancels it. Connected falls back to disconnected after 10 s
// without a line.
#pragma once

#include "platform/atl/coledatetime.h"
#include "parsers/stream/cycle_recording.h"

namespace kelo::parsers::holzner {

class CTokenHolznerInfo;

inline constexpr int kConnectedTimeoutMs = 10000;
inline constexpr int kRecordingTimeoutMs = 60000;

const stream::StreamRecordSpec& RecordSpec();

class CStateRecordingHolzner;

struct HolznerStates {
  static constexpr int kConnectedTimeoutMs = holzner::kConnectedTimeoutMs;
  static bool Connects(CToken* token);
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingHolzner;
  static constexpr int kRecordingTimeoutMs = holzner::kRecordingTimeoutMs;
  static const stream::StreamRecordSpec& Record() { return RecordSpec(); }
  // The start comes from the program line, never from the clock.
  static constexpr stream::StreamCycleSpec kCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = true};
};

using CStatesHolzner = stream::CStatesStream<HolznerStates>;

class CStateRecordingHolzner : public stream::CStateCycleRecording<HolznerStates> {
 public:
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void OnProgram(const CTokenHolznerInfo& token);
  CStatePtr OnMessage(CComParser* parser, IUnknown* host, const CTokenHolznerInfo& token);
  void OnDataLine(CToken& token);

  // Samples are placed from the program line's start on; a data line
  // before it has no date to be measured from and goes to the stream text.
  COleDateTime start_;
  bool has_start_ = false;
  COleDateTime last_sample_;
  bool has_sample_ = false;
  bool faulted_ = false;
};

}  // namespace kelo::parsers::holzner

// The state engine of the HMC HV stream. Any line connects the parser; an
// information line or a data line of a running program starts a cycle.
// While recording, information lines write the device's identity, data
// lines add one sample a second, a data line whose status is not 1 ends the
// cycle (cancelled: the stream carries no verdict), and other lines go,
// time-stamped, into the record's text. Connected falls
// back to disconnected after 10 s without a line; a cycle ends cancelled
// after an hour without a line before its first data line and after 30 s
// without one from then on.
#pragma once

#include <string>

#include "parsers/stream/cycle_recording.h"
#include "parsers/stream/process_sensor_module.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/stream/token_sensor_module_info.h"

namespace kelo::parsers::hmc {

class CTokenHvData;

// What an HV record holds.
const stream::StreamRecordSpec& HvRecordSpec();

inline constexpr int kHvConnectedTimeoutMs = 10000;
inline constexpr int kHvWaitForDataTimeoutMs = 3600000;
inline constexpr int kHvRecordingTimeoutMs = 30000;

// The cycle, writing the HV record.
class CProcessHv : public stream::CProcessSensorModule {
 public:
  explicit CProcessHv(CComParser* parser);
};

class CStateRecordingHv;

struct HvStates {
  static constexpr int kConnectedTimeoutMs = kHvConnectedTimeoutMs;
  static bool Connects(CToken* token);
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingHv;
  static constexpr int kRecordingTimeoutMs = kHvRecordingTimeoutMs;
};

using CStatesHv = stream::CStatesStream<HvStates>;

class CStateRecordingHv : public stream::CStateCycleRecording<HvStates, CProcessHv> {
 public:
  int GetTimeout(CComParser*) const override { return timeout_ms_; }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  // The final stage is announced only for a cycle that showed itself.
  bool IsCycleComplete() const override { return cycle_seen_; }

 private:
  CStatePtr OnDataLine(CComParser* parser, IUnknown* host, const CTokenHvData& token);

  int timeout_ms_ = kHvWaitForDataTimeoutMs;
  bool cycle_seen_ = false;
};

}  // namespace kelo::parsers::hmc

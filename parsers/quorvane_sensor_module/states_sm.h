// The state engine of the sensor module's stream. Any line connects the
// parser; an information line or a data line of a running cycle starts a
// cycle. While recording, information lines write the device's identity,
// data lines add one sample a second (which also feeds the A0 value) and,
// where the device module switched the evaluation on (device information
// 15 = 1), follow the sterilisation plateau; a data line whose state is not
// 1 ends the cycle complete with the plateau's summary, and other lines go,
// time-stamped, into the record's text. Connected falls back to
// disconnected after 10 s without a line; a cycle ends cancelled after an
// hour without a line before its first data line and after 30 s without
// one from then on.
#pragma once

#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/quorvane_sensor_module/sterilisation_plateau.h"
#include "parsers/stream/process_sensor_module.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/stream/token_sensor_module_info.h"

namespace kelo::parsers::sm {

class CTokenSmData;

// What a sensor module record holds.
const stream::StreamRecordSpec& SmRecordSpec();

inline constexpr int kSmConnectedTimeoutMs = 10000;
inline constexpr int kSmWaitForDataTimeoutMs = 3600000;
inline constexpr int kSmRecordingTimeoutMs = 30000;
inline constexpr int kSmEndedTimeoutMs = 20000;
// The device information value that switches the plateau evaluation on.
inline constexpr LONG kSmEvaluateSterilisation = 1;

// The cycle; its record writer adds the A0 value.
class CProcessSm : public stream::CProcessSensorModule {
 public:
  explicit CProcessSm(CComParser* parser);

  bool CreateRecordWriter() override;
};

class CStatesSm : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedSm : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedSm : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kSmConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingSm : public CStateRecording {
 public:
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  int GetTimeout(CComParser*) const override { return timeout_ms_; }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  // The final stage is announced only for a cycle that showed itself.
  bool IsCycleComplete() const override { return cycle_seen_; }

 private:
  CStatePtr OnDataLine(CComParser* parser, IUnknown* host, const CTokenSmData& token);
  void WriteSummary();

  kelo::corelib::CManagedObjectPtr<CProcessSm> cycle_;
  int timeout_ms_ = kSmWaitForDataTimeoutMs;
  bool cycle_seen_ = false;
  bool evaluates_ = false;
  SterilisationPlateau plateau_;
};

}  // namespace kelo::parsers::sm

// The state engine the Tuttnauer families share. The parser drives the
// conversation: while disconnected it asks the device every second; while
// connected it asks again at each of 31 silent seconds in a row and gives
// the link up at the 32nd; while recording it repeats the request of the
// current poll step at each of 61 silent time-outs in a row and ends the
// cycle, cancelled, at the 62nd. A packet the family could not read
// postpones the next time-out but resets no count: only a device that
// answers sensibly keeps the link.
//
// The family says which request the idle states send, which packets
// connect and which start a cycle, and makes its recording state over
// CStateRecordingTuttnauer, which gives it the cycle, the model type and
// the sending.
#pragma once

#include <vector>

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::tuttnauer {

inline constexpr int kIdleTimeoutMs = 1000;
inline constexpr unsigned kConnectedTimeouts = 31;
inline constexpr unsigned kRecordingTimeouts = 61;
// The model type of a device storage without one.
inline constexpr LONG kNoModel = -1;

// The model type the device module wrote for the chosen model (device
// information 15 of the parser's device store); kNoModel without one.
LONG ModelTypeOf(CComParser* parser);

// Sends the packet, when there is one; false when none went out.
bool SendPacket(const std::vector<BYTE>& packet, IUnknown* host);

// The family's part of the link; constant data that outlives the states.
struct TuttnauerLink {
  // The request of the idle states for the model type; empty: none.
  std::vector<BYTE> (*idle_request)(LONG model);
  // Of a valid token: whether it shows the device, whether it starts a cycle.
  bool (*connects)(const CToken& token);
  bool (*starts_cycle)(const CToken& token);
  CStatePtr (*make_recording)(const TuttnauerLink& link);
};

class CStatesTuttnauer : public CStates {
 public:
  explicit CStatesTuttnauer(const TuttnauerLink& link) : link_(link) {}
  CStatePtr CreateInitialState() override;

 private:
  const TuttnauerLink& link_;
};

class CStateDisconnectedTuttnauer : public CStateDisconnected {
 public:
  explicit CStateDisconnectedTuttnauer(const TuttnauerLink& link) : link_(link) {}
  int GetTimeout(CComParser*) const override { return kIdleTimeoutMs; }
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;

 private:
  const TuttnauerLink& link_;
};

class CStateConnectedTuttnauer : public CStateConnected {
 public:
  explicit CStateConnectedTuttnauer(const TuttnauerLink& link) : link_(link) {}
  int GetTimeout(CComParser*) const override { return kIdleTimeoutMs; }
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

 private:
  const TuttnauerLink& link_;
  unsigned silent_timeouts_ = 0;
};

class CStateRecordingTuttnauer : public CStateRecording {
 public:
  // The specs are constant data of the family and outlive the state.
  CStateRecordingTuttnauer(const TuttnauerLink& link, const stream::StreamRecordSpec& record,
                           const stream::StreamCycleSpec& cycle, int timeout_ms)
      : link_(link), record_(record), cycle_spec_(cycle), timeout_ms_(timeout_ms) {}

  int GetTimeout(CComParser*) const override { return timeout_ms_; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) final;

 protected:
  // The request a silent time-out repeats; empty: none.
  virtual std::vector<BYTE> PollRequest() const = 0;
  // A valid packet of the running cycle; answers the next state (none: stay).
  virtual CStatePtr TakePacket(CComParser* parser, IUnknown* host, const CToken& token) = 0;

  stream::CProcessStream& Cycle() const { return *cycle_; }
  LONG Model() const { return model_; }
  // The time of a new sample in hundredths of a second since the cycle
  // began, by the transport's time stamps; without them, 2 s per sample.
  ULONG NextSampleTime(CComParser* parser);

 private:
  const TuttnauerLink& link_;
  const stream::StreamRecordSpec& record_;
  const stream::StreamCycleSpec& cycle_spec_;
  int timeout_ms_;
  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  LONG model_ = kNoModel;
  unsigned silent_timeouts_ = 0;
  ULONG counted_time_ = 0;
};

}  // namespace kelo::parsers::tuttnauer

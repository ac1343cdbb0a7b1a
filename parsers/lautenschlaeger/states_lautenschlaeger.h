// The state engine of the Lautenschlaeger printouts. A summary line
// connects the parser and starts a cycle; while recording, a summary line
// writes the cycle's identity and times, a measurement line its samples,
// its stage (stages never go back within a cycle) and, with a status word,
// a text line; a status word with an end code ends the cycle. Connected
// falls back to disconnected after 10 s without a token, a cycle ends
// cancelled after 60 s without one. The samples' interval is the rows' own
// step in elapsed seconds (one second until two rows show it).
#pragma once

#include "platform/atl/ccomvariant.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/lautenschlaeger/deliverable.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::lautenschlaeger {

class CTokenLautenschlaegerMeasurement;

// What a record of the deliverable holds.
const stream::StreamRecordSpec& RecordSpecOf(const Deliverable& deliverable);

inline constexpr int kConnectedTimeoutMs = 10000;
inline constexpr int kRecordingTimeoutMs = 60000;

class CStatesLautenschlaeger : public CStates {
 public:
  explicit CStatesLautenschlaeger(const Deliverable& deliverable) : deliverable_(deliverable) {}
  CStatePtr CreateInitialState() override;

 private:
  const Deliverable& deliverable_;
};

class CStateDisconnectedLautenschlaeger : public CStateDisconnected {
 public:
  explicit CStateDisconnectedLautenschlaeger(const Deliverable& deliverable) : deliverable_(deliverable) {}
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;

 private:
  const Deliverable& deliverable_;
};

class CStateConnectedLautenschlaeger : public CStateConnected {
 public:
  explicit CStateConnectedLautenschlaeger(const Deliverable& deliverable) : deliverable_(deliverable) {}
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

 private:
  const Deliverable& deliverable_;
};

class CStateRecordingLautenschlaeger : public CStateRecording {
 public:
  explicit CStateRecordingLautenschlaeger(const Deliverable& deliverable) : deliverable_(deliverable) {}
  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void OnSummary(CToken* token);
  CStatePtr OnMeasurement(CComParser* parser, IUnknown* host, const CTokenLautenschlaegerMeasurement& token);
  // The record has one interval for all of its samples: the step between
  // the first two rows that move forward in time.
  void TakeIntervalFrom(LONG elapsed);
  void AddTextLine(const CTokenLautenschlaegerMeasurement& token);

  const Deliverable& deliverable_;
  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  ULONG highest_stage_ = 0;
  CComVariant start_;
  LONG previous_elapsed_ = -1;  // -1: no row yet
  bool interval_taken_ = false;
};

}  // namespace kelo::parsers::lautenschlaeger

// The state engine of the Euronda status records. Any readable record
// shows the device connected; a running one (a phase with neither fault nor
// error) starts a cycle, and the first record that is not running ends it
// with its result. A cycle succeeds only when it ends with neither fault
// nor error, or with error 39 (not dried) after sterilisation; a fault
// ends it as failed with the fault's text.
#pragma once

#include <string>

#include "parsers/euronda_generic/token_euronda.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/stream/uptime_elapsed.h"

namespace kelo::parsers::euronda {

const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 30000;
inline constexpr int kRecordingTimeoutMs = 600000;

// The stage a phase gives (pre-vacuum, sterilisation, drying).
ULONG StageOfPhase(unsigned phase);
std::string ProgramName(unsigned program);

struct CycleEnd {
  bool succeeded;
  std::string result;
};
// How a cycle ends with the record that is not running.
CycleEnd EndOf(const CTokenEurondaStatus& record);

class CStatesEuronda : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedEuronda : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedEuronda : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingEuronda : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void TakeFirst(const CTokenEurondaStatus& record);
  void TakeCycleCounter(const CTokenEurondaStatus& record);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  bool started_ = false;
  bool has_program_ = false;
  stream::CUptimeElapsed elapsed_;
  LONG last_cycle_counter_ = -1;
};

}  // namespace kelo::parsers::euronda

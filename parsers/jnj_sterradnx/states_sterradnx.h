// The state engine of the Sterrad NX link. One message is one cycle: its
// header connects the parser and starts the cycle, its records give the
// program, times, identity, annotation lines and measurements, its trailer
// ends the cycle. The parser then acknowledges the message ("NE" 0x01) and
// signals the transport (Control hint 1), which it also does on every
// time-out. Each state waits 15 minutes.
//
// A message that never ends whole (its framing cut by a new header or a
// record past its end, or silence) ends its cycle as cancelled, whatever
// result it had carried so far, and is not acknowledged.
#pragma once

#include <string>
#include <vector>

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::sterradnx {

class CTokenSterradNxData;

const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kNxTimeoutMs = 900000;
// Annotation lines one message may add; further ones are dropped.
inline constexpr std::size_t kMaxAnnotationLines = 64;
inline constexpr unsigned char kAcknowledgement[] = {0x4E, 0x45, 0x01};

// The stage code of a phase number: 4 to 22 for phases 1 to 19, else 3.
ULONG StageOfPhase(std::uint32_t phase);

class CStatesSterradNx : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedSterradNx : public CStateDisconnected {
 public:
  int GetTimeout(CComParser*) const override { return kNxTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedSterradNx : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kNxTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingSterradNx : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kNxTimeoutMs; }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  void OnCycleEnd(CComParser* parser, IUnknown* host) override;

 private:
  void TakeRecord(CComParser* parser, const CTokenSterradNxData& record);
  void TakeMeasurement(const CTokenSterradNxData& record);
  // Appends "<label><value>\n"; nothing for an empty value.
  void Annotate(CComParser* parser, UINT label, const std::string& value);
  // Ends the cycle of a message that did not end whole.
  CStatePtr GiveUp(CComParser* parser, IUnknown* host);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  std::time_t first_sample_ = 0;  // 0: not known yet
  bool has_header_ = false;
  bool first_measurement_ = true;
  bool result_ok_ = false;
  std::vector<std::string> annotations_;
};

}  // namespace kelo::parsers::sterradnx

// The state engine of the HMC HG printouts. Any line connects the parser; a
// device-name or model line starts a cycle. While recording, header lines
// write the serial number, the cycle counter and the program, measurement
// lines their stage and three samples, and the status line the result and
// the end of the cycle ("SUCCESS" completes it). Connected never times
// out; a cycle ends cancelled after 60 s without a line.
#pragma once

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hmc {

class CTokenHgInfo;
class CTokenHgData;

// What an HG record holds.
const stream::StreamRecordSpec& HgRecordSpec();

inline constexpr int kHgRecordingTimeoutMs = 60000;

class CStatesHg : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedHg : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedHg : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return -1; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingHg : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kHgRecordingTimeoutMs; }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  CStatePtr OnInformation(CComParser* parser, IUnknown* host, const CTokenHgInfo& token);
  void OnMeasurement(const CTokenHgData& token);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
};

}  // namespace kelo::parsers::hmc

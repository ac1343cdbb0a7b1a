// The state engine of the Mocom link. While it hears nothing the parser
// asks the device for data ("SY" and a line feed) once a second; every
// sound frame shows the device connected. A frame of a running phase
// starts a cycle, each frame of the cycle is one sample a second, and the
// first frame of any other phase ends it with the device's error text as
// the result (complete when the error code is 0).
//
// The layout (Millenium or Futura) is the device module's model word,
// device-information property 15 (1: Futura; else Millenium), read when a
// cycle starts.
#pragma once

#include <cstdint>
#include <string>

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/mocom_generic/token_mc.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::mocom {

const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kPollIntervalMs = 1000;
inline constexpr int kConnectedTimeoutMs = 10000;
inline constexpr int kRecordingTimeoutMs = 600000;
inline constexpr LONG kModelFutura = 1;

bool IsRunningPhase(std::uint32_t phase);
// The state code (process-data property 7) of a phase.
ULONG StateOfPhase(std::uint32_t phase);
// The texts of the module's string table, numbers where it has none.
std::string ProgramName(Family family, std::uint32_t code, std::uint32_t group);
std::string ErrorText(Family family, std::uint32_t code);

class CStatesMc : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedMc : public CStateDisconnected {
 public:
  int GetTimeout(CComParser*) const override { return kPollIntervalMs; }
  // Asks the device again and stays.
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedMc : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingMc : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void TakeRunning(const CTokenMcFrame& frame);
  CStatePtr TakeEnd(CComParser* parser, IUnknown* host, const CTokenMcFrame& frame);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  Family family_ = Family::kMillenium;
  bool has_first_frame_ = false;
  bool has_cycle_number_ = false;
};

}  // namespace kelo::parsers::mocom

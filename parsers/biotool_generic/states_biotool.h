// The state engine of the Biotool records. Any valid record shows the
// device connected; its information record names it. A process record with
// a running status (0xD1 to 0xDF) starts a cycle once the device is named;
// program records name the program, process records give samples and
// stages, and the first status outside the running range ends the cycle
// with that status as its result.
//
// No status says that a program finished well. A cycle counts as complete
// only when it reached the device's "end of program" phase before its
// status left the running range; every other end, and silence, is
// cancelled.
#pragma once

#include <string>

#include "parsers/biotool_generic/token_biotool.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/stream/uptime_elapsed.h"

namespace kelo::parsers::biotool {

const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 30000;
inline constexpr int kRecordingTimeoutMs = 300000;
inline constexpr ULONG kStageRunning = 3;
inline constexpr ULONG kStageEndOfProgram = 13;

// The stage of a phase on a device of the kind (1 Mediaprep, 2 Autoclave,
// 3 water bath); 3 ("running") for any other.
ULONG StageOf(unsigned phase, unsigned device_kind);
// The device kind's word, a blank and the program text (no blank when
// either is empty).
std::string ProgramName(unsigned device_kind, const std::string& program);

class CStatesBiotool : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedBiotool : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedBiotool : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

 private:
  std::string device_id_;
  unsigned device_kind_ = 0;
};

class CStateRecordingBiotool : public CStateRecording {
 public:
  // `device_id` is not empty.
  CStateRecordingBiotool(std::string device_id, unsigned device_kind)
      : device_id_(std::move(device_id)), device_kind_(device_kind) {}

  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void TakeRunning(const CTokenBiotoolProcess& record);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  std::string device_id_;
  unsigned device_kind_;
  bool reached_end_of_program_ = false;
  stream::CUptimeElapsed elapsed_;
};

}  // namespace kelo::parsers::biotool

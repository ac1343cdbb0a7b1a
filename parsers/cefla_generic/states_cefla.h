// The state engine of the Cefla status frames. While no device answers the
// parser sends "SY\n" every 10 s; any frame connects it, and a frame whose
// phase shows a running cycle starts one. While recording, every frame of
// the cycle is one sample at its device time, its phase the stage (named
// in the record's state list), each new notification code one line; a
// frame without a running phase ends the cycle with its result, and a new
// cycle counter in a frame of the same form ends it as cancelled and starts
// the next cycle with the same frame. Ten minutes without a frame cancel the cycle.
//
// What a device can make grow within one record is bounded: the phase
// names learnt into the state list and the notification codes kept; past
// either bound the parser reports once and keeps recording the samples.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::cefla {

class CTokenCeflaInfoGeneric;

const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kPollIntervalMs = 10000;
inline constexpr int kConnectedTimeoutMs = 10000;
inline constexpr int kRecordingTimeoutMs = 600000;
inline constexpr const char kPoll[] = "SY\n";
// Phase names a record's state list learns at most.
inline constexpr std::size_t kMaxStageNames = 64;

class CStatesCefla : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedCefla : public CStateDisconnected {
 public:
  int GetTimeout(CComParser*) const override { return kPollIntervalMs; }
  // Polls and stays, for another period.
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedCefla : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingCefla : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  CStatePtr Finish(CComParser* parser, IUnknown* host, const CTokenCeflaInfoGeneric& frame);
  void Take(CComParser* parser, const CTokenCeflaInfoGeneric& frame);
  void TakeStage(CComParser* parser, const std::string& name);
  void TakeNotification(CComParser* parser, const CTokenCeflaInfoGeneric& frame);
  void SetEnd(const COleDateTime& time);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  std::optional<unsigned long> counter_;
  bool counter_from_long_ = true;
  bool identified_ = false;
  // The device time of the first frame whose clock could be read.
  COleDateTime start_;
  bool has_start_ = false;
  bool special_program_ = false;
  std::set<std::string> codes_;
  std::string error_;
  std::string last_stage_name_;
  std::size_t stage_names_ = 0;
};

}  // namespace kelo::parsers::cefla

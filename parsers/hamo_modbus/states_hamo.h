// The state engine of the Hamo washer lines. A line of any tag connects the
// parser; while connected, an identity line writes the device's identity
// and a status line of an activity other than IDLE starts a cycle. While
// recording, the first status line names the program and gives the job
// number, the LJE of the status line that reports the job over (IDLE)
// says whether the cycle completed,
// temperature lines add a sample at most once a second, an error list goes
// into the record's text and clears the completion, and ENDO ends the
// cycle. Connected falls back to disconnected after 10 s without a line; a
// cycle ends after 10 minutes without one, as ENDO would end it.
#pragma once

#include "parsers/framework/process_up_time.h"
#include "parsers/framework/states.h"
#include "parsers/stream/cycle_recording.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::hamo {

class CTokenHamoStatus;
class CTokenHamoTemp;

const stream::StreamRecordSpec& HamoRecordSpec();

inline constexpr int kHamoConnectedTimeoutMs = 10000;
inline constexpr int kHamoRecordingTimeoutMs = 600000;
inline constexpr ULONG kHamoRunning = 3;
// Hundredths of a second: temperature lines closer than this to the last
// sample are dropped.
inline constexpr ULONG kHamoMinimumSampleStep = 99;

class CStateRecordingHamo;

struct HamoStates {
  static constexpr int kConnectedTimeoutMs = kHamoConnectedTimeoutMs;
  static constexpr int kRecordingTimeoutMs = kHamoRecordingTimeoutMs;
  // A line of any tag.
  static bool Connects(CToken* token);
  // A status of an activity other than IDLE.
  static bool StartsCycle(CToken* token);
  using Recording = CStateRecordingHamo;
  static const stream::StreamRecordSpec& Record() { return HamoRecordSpec(); }
  static constexpr stream::StreamCycleSpec kCycle = {.initial_stage = kHamoRunning, .sample_interval = 1};
};

class CStatesHamo : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedHamo : public stream::CStateDisconnectedStream<HamoStates> {
 public:
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

// Writes the device's identity from an identity line as well.
class CStateConnectedHamo : public stream::CStateConnectedStream<HamoStates> {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingHamo : public stream::CStateCycleRecording<HamoStates> {
 public:
  CStateRecordingHamo() { up_time_.SetMinimumChange(kHamoMinimumSampleStep); }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  void OnStatus(CComParser* parser, const CTokenHamoStatus& token);
  void OnTemperatures(CComParser* parser, const CTokenHamoTemp& token);

  bool first_status_seen_ = false;
  CProcessUpTime up_time_;
};

}  // namespace kelo::parsers::hamo

// The state engine of a Heraeus oven. Every record connects the parser and
// starts a monitoring period: a cycle of the length the device storage sets
// (one hour, one day, seven or 28 days; none: until the host ends it or the
// records stop). The period's first record gives the set point and with the
// device's tolerances the two characteristic lines; a sample is taken when
// the record's up-time has moved on by the spacing of the period, and an
// actual temperature outside the band switches the device alarm on once
// for the period: the device information shows the alarm text and the
// record gets one dated alarm line. The period ends complete at the first
// record after its end, or on the host's request to end the cycle; ten
// minutes without a record end it cancelled.
#pragma once

#include <cstdint>

#include "parsers/framework/state_recording.h"
#include "parsers/heraeus_printout/token_heraeus.h"
#include "parsers/heraeus_printout/tolerance_lines.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/stream/stream_states.h"

namespace kelo::parsers::heraeus {

const stream::StreamRecordSpec& RecordSpec();

// The device storage's settings (each a child storage found by its class).
inline constexpr const char* kClassMiscellaneous = "{3E57F36C-4F69-45E3-9E37-0C868FF05A7F}";
inline constexpr ULONG kPropMonitoringPeriod = 4;
inline constexpr const char* kClassLimits = "{36FC4ACD-6E1C-4CE0-A449-E4EC92757D10}";
inline constexpr const char* kClassLimitTemperature = "{28FEBBC4-8332-4F2E-9E17-A259B0993378}";
inline constexpr ULONG kPropLowerTolerance = 4;
inline constexpr ULONG kPropUpperTolerance = 5;
// Device information: the alarm text, empty while no alarm is on.
inline constexpr ULONG kPropDeviceAlarm = 16;

inline constexpr int kConnectedTimeoutMs = 30000;
inline constexpr int kRecordingTimeoutMs = 600000;
// Samples closer than this on the record's up-time are not taken.
inline constexpr std::uint64_t kMinimumStepHundredths = 49;

struct MonitoringPeriod {
  double days = 0;               // 0: the period has no end of its own
  std::uint64_t spacing_ms = 0;  // least time between two samples
};
// The period of the device setting (1 to 4); any other value: none.
MonitoringPeriod PeriodOfSetting(LONG setting);

class CStateRecordingHeraeus;

struct HeraeusStates {
  static constexpr int kConnectedTimeoutMs = heraeus::kConnectedTimeoutMs;
  static bool Connects(CToken* token) { return token != nullptr; }
  static bool StartsCycle(CToken* token) { return token != nullptr && token->GetKind() == kKindData; }
  using Recording = CStateRecordingHeraeus;
};

using CStatesHeraeus = stream::CStatesStream<HeraeusStates>;

class CStateRecordingHeraeus : public stream::CStateRecordingStream<HeraeusStates> {
 public:
  // Switches an alarm of the ended period off again.
  ~CStateRecordingHeraeus() override;

  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  // A hint of VT_I4 1 ends the period complete; any other request changes nothing.
  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in,
                      VARIANT* out) override;

 private:
  void BeginPeriod(CComParser* parser, const CTokenHeraeusData& token);
  // Whether the record's up-time allows a sample now.
  bool TakesSample(std::uint64_t up_time);
  void SwitchAlarmOn(CComParser* parser);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  bool first_record_ = true;
  double period_end_ = 0;  // a DATE in universal time; 0 while the period has no end
  std::uint64_t spacing_hundredths_ = 0;
  // The samples' time axis: the record's up-time, re-anchored where the
  // protocol was restarted and its up-time began again.
  std::uint64_t last_up_time_ = 0;
  std::uint64_t elapsed_ = 0;
  std::uint64_t next_sample_ = 0;
  bool sampled_ = false;
  ToleranceBand band_;
  CComParser* alarm_parser_ = nullptr;  // not owned; set while the alarm is on
};

}  // namespace kelo::parsers::heraeus

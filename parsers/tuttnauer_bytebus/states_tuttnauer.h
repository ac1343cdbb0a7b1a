// The state engine of the ByteBus records. A link start, a log summary, a
// start record or a new printer report shows the device connected; the
// last three open a cycle. Start, samples and stop records fill it; it
// ends when the log read-out follows a start without a report mark, when
// a second start record arrives (which opens the next cycle), when the
// printed report is complete, or after ten minutes of silence.
//
// A printer report is new when its batch number is above the device's
// cycle counter, or when the device has none yet (no report read so far);
// a report without a batch number never opens a cycle. A cycle that the
// report opened takes its identity (device, batch, program, times, result)
// from the report's lines, over all the records of the report.
#pragma once

#include <optional>
#include <string>

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"
#include "parsers/tuttnauer_bytebus/token_tuttnauer.h"

namespace kelo::parsers::tuttnauer {

const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 10000;
inline constexpr int kRecordingTimeoutMs = 600000;
inline constexpr ULONG kStageRunning = 3;

// Whether a printer report opens a cycle against the device's last cycle
// number (-1: none known).
bool IsNewReport(const PrinterReport& report, LONG last_cycle);

class CStatesTuttnauer : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedTuttnauer : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedTuttnauer : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;
};

class CStateRecordingTuttnauer : public CStateRecording {
 public:
  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;
  void OnCycleEnd(CComParser* parser, IUnknown* host) override;

 private:
  void TakeLogInfo(const LogInfo& info);
  void TakeSamples(const Samples& samples);
  void TakeStart(const StartInfo& info);
  void TakeStop(const StopInfo& info);
  // True when the report is complete.
  bool TakeReport(const PrinterReport& report);
  void TakeReportIdentity(const ReportValues& values, bool first);
  void SetDate(const DeviceDate& date, bool start);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  std::optional<std::string> log_error_;  // the log summary's, added at the end
  unsigned report_mark_ = 0;
  unsigned report_lines_ = 0;
  bool no_data_ = true;
  bool started_ = false;
  bool identity_from_report_ = false;
  bool clock_time_ = false;  // a time of the record is the computer's
};

}  // namespace kelo::parsers::tuttnauer

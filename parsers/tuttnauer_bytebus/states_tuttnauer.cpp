/*
 * Turns the tokens cut from the device's stream into process records, moving between a
 * disconnected, a connected and a recording state. The first two states only judge whether a token
 * concerns them, mostly through OpensCycle; the recording state creates the process and copies
 * each token's values into it. Values arrive in several tokens, so the recording state remembers
 * what opened the cycle, whether a report is still awaited and how many of its lines are in.
 * OnTokenValues dispatches to the Take methods, which use cycle_ unchecked and so need
 * CreateProcess to have succeeded first. What can be written only at the end waits for OnCycleEnd.
 */
#include "parsers/tuttnauer_bytebus/states_tuttnauer.h"

#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/stream/line_units.h"
#include "parsers/tuttnauer_bytebus/parser_strings.h"

namespace kelo::parsers::tuttnauer {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kSensors[] = {
    {"Sensor01", kSensorTemperature}, {"Sensor02", kSensorPressure}, {"Sensor03", kSensorSecond}};

// stream::kSensors is a section flag; the plain kSensors of the last field is the array above,
// which hides it. Dropping the qualifier would change what is named.
constexpr StreamRecordSpec kRecord = {
    .process_data = kPrintedTextRecord.process_data | kText,
    .device_id = true,
    .cycle_counter = true,
    .sections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics,
    .sampling = CStoreSensorsExt::kSamplingInterval,
    .sensors = kSensors};

// A cycle counts as failed until a token says otherwise, so one that ends by silence is recorded
// as not succeeded.
constexpr StreamCycleSpec kCycle = {
    .initial_stage = kStageRunning, .sample_interval = 1, .start_from_data = true, .succeeded = false};

CComVariant DateValue(const COleDateTime& date) {
  CComVariant value;
  value.vt = VT_DATE;
  value.date = date.m_dt;
  return value;
}

// Without a parser the last cycle number is taken as -1, so a report with any batch number opens a
// cycle.
bool OpensCycle(CComParser* parser, const CToken& token) {
  switch (token.GetKind()) {
    case kKindLogInfo:
    case kKindStartInfo: return true;
    case kKindPrinterReport:
      return IsNewReport(static_cast<const CTokenTuttnauerPrinterReport&>(token).Get(),
                         parser != nullptr ? parser->GetLastCycleNumber() : -1);
    default: return false;
  }
}

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

bool IsNewReport(const PrinterReport& report, LONG last_cycle) {
  if (!report.values.batch) return false;
  // The test for -1 must come first: cast to ULONG it is 4294967295, which no batch exceeds.
  // Against a last cycle of 125, batch 125 is not new and batch 126 is.
  return last_cycle == -1 || *report.values.batch > static_cast<ULONG>(last_cycle);
}

CStatePtr CStatesTuttnauer::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedTuttnauer>(); }

// --- disconnected ---------------------------------------------------------------

bool CStateDisconnectedTuttnauer::AcceptToken(CComParser* parser, IUnknown*, CToken* token) {
  // A link start is accepted here but not by the connected state, as it opens no cycle.
  return token != nullptr && (token->GetKind() == kKindLinkStart || OpensCycle(parser, *token));
}

CStatePtr CStateDisconnectedTuttnauer::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedTuttnauer>();
}

// --- connected ------------------------------------------------------------------

bool CStateConnectedTuttnauer::AcceptToken(CComParser* parser, IUnknown*, CToken* token) {
  return token != nullptr && OpensCycle(parser, *token);
}

CStatePtr CStateConnectedTuttnauer::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedTuttnauer>();
}

CStatePtr CStateConnectedTuttnauer::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingTuttnauer>();
}

// --- recording ------------------------------------------------------------------

bool CStateRecordingTuttnauer::CreateProcess(CComParser* parser) {
  // A second call keeps the process that exists, with the values already stored in it.
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingTuttnauer::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedTuttnauer>();
}

void CStateRecordingTuttnauer::SetDate(const DeviceDate& date, bool start) {
  // The flag is never taken back: one date from the computer's clock, start or end, marks the
  // whole record.
  if (date.from_clock) clock_time_ = true;
  const CComVariant value = DateValue(date.value);
  if (start) {
    cycle_->SetStartDateTime(value);
  } else {
    cycle_->SetEndDateTime(value);
  }
}

void CStateRecordingTuttnauer::TakeLogInfo(const LogInfo& info) {
  cycle_->SetProgramName(info.program.c_str(), false);
  if (info.counter) cycle_->SetCycleCounter(*info.counter);
  cycle_->SetSucceeded(info.result.succeeded);
  if (!info.result.text.empty()) cycle_->SetResult(info.result.text.c_str());
  if (info.serial) cycle_->SetDeviceId(info.serial->c_str());
  // Held back for OnCycleEnd. A later summary without an error clears the text of an earlier one.
  log_error_ = info.error;
  SetDate(info.start, true);
  SetDate(info.end, false);
  report_lines_ = 0;
}

void CStateRecordingTuttnauer::TakeSamples(const Samples& samples) {
  for (const CSensorsValueMap& sample : samples) {
    cycle_->AddSample(sample);
    // The stage starts with the newest sample, so the sample must be added before this. Samples
    // that arrive while the stage is already running do not start it again.
    if (cycle_->GetStage() != kStageRunning) cycle_->SetStage(kStageRunning, CProcess::StageStart::kWithNewestSample);
  }
}

void CStateRecordingTuttnauer::TakeStart(const StartInfo& info) {
  cycle_->SetProgramName(info.program.c_str(), false);
  if (info.counter) cycle_->SetCycleCounter(*info.counter);
  if (info.serial) cycle_->SetDeviceId(info.serial->c_str());
  SetDate(info.start, true);
  // A mark other than 0 makes the cycle outlast the log read-out and wait for its printed report.
  report_mark_ = info.mark;
  started_ = true;
}

void CStateRecordingTuttnauer::TakeStop(const StopInfo& info) {
  cycle_->SetSucceeded(info.result.succeeded);
  if (!info.result.text.empty()) cycle_->SetResult(info.result.text.c_str());
  SetDate(info.end, false);
}

void CStateRecordingTuttnauer::TakeReportIdentity(const ReportValues& values, bool first) {
  if (values.serial) cycle_->SetDeviceId(values.serial->c_str());
  if (values.batch) cycle_->SetCycleCounter(*values.batch);
  if (values.program) cycle_->SetProgramName(values.program->c_str(), false);
  if (values.start) cycle_->SetStartDateTime(DateValue(*values.start));
  if (values.end) cycle_->SetEndDateTime(DateValue(*values.end));
  // The first record decides (a report that names the device and no error
  // went well); later records change it only with a line of their own.
  if (first || values.succeeded) cycle_->SetSucceeded(values.succeeded.value_or(false));
}

// Text, result and fault are taken from any report, but identity only when the report was the
// cycle's first data. A report that follows a start record therefore leaves that record's program
// and times alone.
bool CStateRecordingTuttnauer::TakeReport(const PrinterReport& report) {
  cycle_->AddLine(report.text.c_str(), true);
  // OnTokenValues clears no_data_ after this call, so here it still tells whether anything came
  // before.
  const bool first = no_data_;
  if (first) identity_from_report_ = true;
  if (identity_from_report_) TakeReportIdentity(report.values, first);
  if (report.values.result) cycle_->SetResult(report.values.result->c_str());
  if (report.values.error) cycle_->SetFaultText(report.values.error->c_str(), false);
  if (report.values.error_more) cycle_->SetFaultText(report.values.error_more->c_str(), true);
  // A report that lacks either count cannot be followed over several records and is complete at
  // once.
  if (!report.lines_here || !report.lines_in_all) return true;
  // Adds the lines really read, not the number the record states. With 25 in all, records of 10,
  // 10 and 5 lines give 10, 20 and 25, and the third completes the report. The sum is kept to 16
  // bits.
  report_lines_ = (report_lines_ + report.lines_read) & 0xFFFF;
  return report_lines_ >= *report.lines_in_all;
}

CStatePtr CStateRecordingTuttnauer::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr) return {};
  const int kind = token->GetKind();
  CStatePtr answer;
  switch (kind) {
    case kKindLogInfo: TakeLogInfo(static_cast<const CTokenTuttnauerLogInfo&>(*token).Get()); break;
    case kKindLogSamples: TakeSamples(static_cast<const CTokenTuttnauerLog&>(*token).Get()); break;
    case kKindRealtimeSamples: TakeSamples(static_cast<const CTokenTuttnauerRealtime&>(*token).Get()); break;
    case kKindLogRead:
      // A cycle opened by a log summary has no start record and ends here whatever the mark.
      if (report_mark_ == 0 || !started_) answer = EndCycle(parser, host);
      break;
    case kKindStartInfo:
      if (started_) {
        // The next cycle's start: Connected opens it with this record.
        keep_tokens_ = true;
        return EndCycle(parser, host);
      }
      TakeStart(static_cast<const CTokenTuttnauerStartInfo&>(*token).Get());
      break;
    case kKindStopInfo: TakeStop(static_cast<const CTokenTuttnauerStopInfo&>(*token).Get()); break;
    case kKindPrinterReport:
      if (TakeReport(static_cast<const CTokenTuttnauerPrinterReport&>(*token).Get())) answer = EndCycle(parser, host);
      break;
    default: return {};
  }
  no_data_ = false;
  return answer;
}

// Runs after the last token, so these lines follow the samples' and report's text. Without a
// process there is nothing to complete.
void CStateRecordingTuttnauer::OnCycleEnd(CComParser*, IUnknown*) {
  if (!cycle_) return;
  if (log_error_) cycle_->AddLine(log_error_->c_str(), true);
  if (clock_time_) {
    const CComVariant mark = ModuleText(kIdsClockTime);
    cycle_->AddLine(mark, true);
  }
}

}  // namespace kelo::parsers::tuttnauer

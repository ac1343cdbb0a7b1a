/*
 * Turns tokens into one record per cycle through three states that hand the same deliverable on to
 * each other. Only a summary token leads out of the first two, so measurements ahead of it are
 * lost, and each recording state is a new object with fresh cycle fields. While recording, a
 * summary fills in identity and times and leaves the start for later text lines; a measurement
 * adds samples, stage and text and may end the cycle.
 */
#include "parsers/lautenschlaeger/states_lautenschlaeger.h"

#include <cstdio>
#include <string>

#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/com/module_resources.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/lautenschlaeger/token_lautenschlaeger.h"
#include "record_format/sensors.h"

namespace kelo::parsers::lautenschlaeger {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

// The keys must be those the tokens file their samples under, or a reading finds no sensor in the
// record.
constexpr StreamSensor kGenericSensors[] = {{"Sensor01", kGeneric.temperature_key},
                                            {"Sensor02", kGeneric.pressure_key}};
constexpr StreamSensor kDemoSensors[] = {{"Sensor01", kDemo.temperature_key}, {"Sensor02", kDemo.pressure_key}};

// Spelt out: the summary line's keys have the same names.
constexpr ULONG kProcessData = stream::kStart | stream::kEnd | stream::kDuration | stream::kStage |
                               stream::kParameters | stream::kChargeNumber | stream::kProgramName;
constexpr ULONG kSections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics;

constexpr StreamRecordSpec kGenericRecord = {.process_data = kProcessData, .device_id = true, .cycle_counter = true,
                                             .sections = kSections, .sampling = CStoreSensorsExt::kSamplingInterval,
                                             .sensors = kGenericSensors};
constexpr StreamRecordSpec kDemoRecord = {.process_data = kProcessData, .device_id = true, .cycle_counter = true,
                                          .sections = kSections, .sampling = CStoreSensorsExt::kSamplingInterval,
                                          .sensors = kDemoSensors};

// The start date-time comes from the summary line; the rows' elapsed
// seconds replace the interval as soon as two rows show it.
constexpr StreamCycleSpec kCycle = {.initial_stage = kStageRunning, .sample_interval = 1, .start_from_data = true};

bool IsSummary(CToken* token) { return token != nullptr && token->GetKind() == kKindSummary; }

// Cuts each UTF-16 unit to one char, which holds for ASCII texts such as the date format it is
// used on.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

}  // namespace

// Compares addresses, not contents: kDemo is one object across the program, and a copy of it would
// get the generic record.
const StreamRecordSpec& RecordSpecOf(const Deliverable& deliverable) {
  return &deliverable == &kDemo ? kDemoRecord : kGenericRecord;
}

CStatePtr CStatesLautenschlaeger::CreateInitialState() {
  return MakeManagedAs<CState, CStateDisconnectedLautenschlaeger>(deliverable_);
}

bool CStateDisconnectedLautenschlaeger::AcceptToken(CComParser*, IUnknown*, CToken* token) { return IsSummary(token); }

CStatePtr CStateDisconnectedLautenschlaeger::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedLautenschlaeger>(deliverable_);
}

bool CStateConnectedLautenschlaeger::AcceptToken(CComParser*, IUnknown*, CToken* token) { return IsSummary(token); }

CStatePtr CStateConnectedLautenschlaeger::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedLautenschlaeger>(deliverable_);
}

CStatePtr CStateConnectedLautenschlaeger::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingLautenschlaeger>(deliverable_);
}

// A finished cycle leads back to connected, so the next summary line can start another cycle at
// once.
CStatePtr CStateRecordingLautenschlaeger::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedLautenschlaeger>(deliverable_);
}

bool CStateRecordingLautenschlaeger::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, RecordSpecOf(deliverable_), kCycle);
  return static_cast<bool>(cycle_);
}

// An empty result keeps the recording state; only a measurement can return a successor.
CStatePtr CStateRecordingLautenschlaeger::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  switch (token->GetKind()) {
    case kKindSummary: OnSummary(token); return {};
    case kKindMeasurement: return OnMeasurement(parser, host, static_cast<CTokenLautenschlaegerMeasurement&>(*token));
    default: return {};
  }
}

// Writes just the fields the line carries, so a second summary within a cycle overwrites those and
// leaves the others as they were.
void CStateRecordingLautenschlaeger::OnSummary(CToken* token) {
  const CProcessValueMap& values = *token->GetValues();
  if (const VARIANT* counter = values.Find(kCycleNumber)) cycle_->SetCycleCounter(*counter);
  if (const VARIANT* start = values.Find(kStart)) {
    start_ = *start;
    cycle_->SetStartDateTime(*start);
  }
  if (const VARIANT* end = values.Find(kEnd)) cycle_->SetEndDateTime(*end);
  if (const VARIANT* serial = values.Find(kSerialText)) cycle_->SetDeviceId(*serial);
  if (const VARIANT* program = values.Find(kProgramName)) cycle_->SetProgramName(*program, false);
}

// The order matters: the interval is set before the sample that may depend on it, the sample is
// added before the stage that starts with it, and the text line and the outcome are written before
// the cycle is closed.
CStatePtr CStateRecordingLautenschlaeger::OnMeasurement(CComParser* parser, IUnknown* host,
                                                        const CTokenLautenschlaegerMeasurement& token) {
  const LONG elapsed = token.GetInteger(kElapsedSeconds);
  TakeIntervalFrom(elapsed);
  if (deliverable_.samples_at_elapsed_time) {
    // The samples keep their rows (the record has no time line); an elapsed
    // time before the start or past what hundredths in 32 bits hold counts
    // as the unreadable one it is, 0, not as a time wrapped into the cycle.
    cycle_->AddSampleAt(token.Samples(), record_format::sensors::TimeLineEntry(elapsed).value_or(0));
  } else {
    // Placed by count alone: rows at 0, 10 and 40 s take indexes 0, 1 and 2, so with an interval
    // of 10 s the third lies at 20 s.
    cycle_->AddSample(token.Samples());
  }
  const ULONG stage = token.GetStage();
  // Vacuum, sterilisation, vacuum again leaves the record at sterilisation, as the third row's
  // stage is lower.
  if (stage >= highest_stage_) {
    cycle_->SetStage(stage, CProcess::StageStart::kWithNewestSample);
    highest_stage_ = stage;
  }
  // An unreadable status word also reads as 0 and adds no text line.
  if (token.GetInteger(kStatusWord) != 0) AddTextLine(token);
  if (stage != kStageEnd) return {};
  cycle_->SetSucceeded(token.HasPassed());
  return EndCycle(parser, host);
}

// Rows at 0, 10 and 20 s: the first only sets the previous time, the second gives 10 s, the third
// changes nothing. Equal or backward steps give no interval but still move the previous time on,
// so 30, 10, 20 also gives 10 s. A negative previous time counts as no row.
void CStateRecordingLautenschlaeger::TakeIntervalFrom(LONG elapsed) {
  if (!interval_taken_ && previous_elapsed_ >= 0 && elapsed > previous_elapsed_) {
    cycle_->SetSampleInterval(static_cast<ULONG>(elapsed - previous_elapsed_));
    interval_taken_ = true;
  }
  previous_elapsed_ = elapsed;
}

void CStateRecordingLautenschlaeger::AddTextLine(const CTokenLautenschlaegerMeasurement& token) {
  std::string line;
  // Without a start from a summary line the text begins at the dash; with 08:15:00 and 960 s
  // elapsed it begins with 08:31:00.
  if (start_.vt == VT_DATE) {
    const COleDateTime at = COleDateTime(start_.date) + COleDateTimeSpan(0, 0, 0, token.GetInteger(kElapsedSeconds));
    line = at.Format(Narrow(kelo::com::LoadString(IDS_PARSER_FORMAT_START)).c_str()).GetString();
  }
  // A sample the row lacks prints as 0.
  auto sample = [&](const char* key) -> ULONG {
    auto found = token.Samples().Items().find(key);
    return found != token.Samples().Items().end() ? found->second : 0;
  };
  char values[64];
  // Temperatures are held in tenths, so 830 prints as 83.0; the cast to signed comes before the
  // division so that one below zero keeps its sign. The literal is split after \xB0 because the C
  // would otherwise be read as another hex digit.
  std::snprintf(values, sizeof(values), " - %04lu mbar[abs] %5.1f \xB0" "C - ",
                static_cast<unsigned long>(sample(deliverable_.pressure_key)),
                static_cast<LONG>(sample(deliverable_.temperature_key)) / 10.0);
  line += values;
  // Appended outside the fixed buffer, so a long phase word is not cut.
  line += token.GetPhaseWord();
  line += '\n';
  cycle_->AddLine(line.c_str(), false);
}

}  // namespace kelo::parsers::lautenschlaeger

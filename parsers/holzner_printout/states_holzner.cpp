/*
 * Turns the tokens of a Holzner printout into one record per program. A steriliser line opens the
 * cycle, batch and program lines fill in its identity and start, and data lines add samples. Data
 * lines carry only a time of day, so their dates come from the start that the program line sets;
 * that line must therefore come before them. A message that ends the program closes the cycle,
 * with success depending on whether a fault was seen on the way.
 */
#include "parsers/holzner_printout/states_holzner.h"

#include <cstdlib>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetimespan.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/holzner_printout/holzner_printout_family.h"
#include "parsers/holzner_printout/token_holzner.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::holzner {

namespace {

using namespace kelo::parsers::stream;

constexpr ULONG kProcessData = stream::kStart | stream::kEnd | stream::kDuration | stream::kStage |
                               stream::kParameters | stream::kChargeNumber | stream::kProgramName;
constexpr ULONG kSections = stream::kSensors | stream::kStreamData | stream::kStages | stream::kStatistics;
// The time-line sampling goes with AddSampleAtTime in OnDataLine, which hands over a time with
// each sample.
constexpr StreamRecordSpec kRecord = {.process_data = kProcessData, .device_id = true, .cycle_counter = true,
                                      .sections = kSections, .sampling = CStoreSensorsExt::kSamplingTimeLine,
                                      .sensors = kSensors};

// Checks the kind before the cast, so callers need to test only one pointer: null stands for a
// missing token and for one of another kind.
const CTokenHolznerInfo* AsInfo(CToken* token) {
  return token != nullptr && token->GetKind() == kKindInfo ? static_cast<const CTokenHolznerInfo*>(token) : nullptr;
}

// DATE is a plain double; the explicit VT_DATE is what marks the variant as a date.
CComVariant DateValue(const COleDateTime& value) { return CComVariant(static_cast<DATE>(value), VT_DATE); }

// The batch number as a signed decimal: leading blanks, a sign, digits up
// to the first other character; no digits read as 0.
LONG BatchNumberOf(const std::string& text) { return static_cast<LONG>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

const StreamRecordSpec& RecordSpec() { return kRecord; }

// Only a recognised header or message line connects; data lines and other text do not.
bool HolznerStates::Connects(CToken* token) { return AsInfo(token) != nullptr; }

bool HolznerStates::StartsCycle(CToken* token) {
  const CTokenHolznerInfo* info = AsInfo(token);
  return info != nullptr && info->GetInfoKind() == kInfoSteriliser;
}

// Returns an empty state to go on recording; only a message that ends the program can lead to
// another state.
CStatePtr CStateRecordingHolzner::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  if (token->GetKind() == kKindData) {
    OnDataLine(*token);
    return {};
  }
  const CTokenHolznerInfo* info = AsInfo(token);
  // Neither data nor information: the line is kept as text in the record.
  if (info == nullptr) {
    cycle_->AddLine((static_cast<CTokenStream&>(*token).GetText() + "\n").c_str(), false);
    return {};
  }
  const CProcessValueMap& values = info->Values();
  switch (info->GetInfoKind()) {
    case kInfoSteriliser:
      if (const VARIANT* name = values.Find(kDeviceName)) cycle_->SetDeviceId(*name);
      return {};
    case kInfoBatch:
      // The text "-5" leaves the counter untouched, while a text without digits reads as 0 and is
      // stored as 0.
      if (const VARIANT* batch = values.Find(kBatchNumber)) {
        // A negative number is no batch counter.
        if (const LONG number = BatchNumberOf(TextOf(batch)); number >= 0) {
          cycle_->SetCycleCounter(static_cast<ULONG>(number));
        }
      }
      return {};
    case kInfoProgram: OnProgram(*info); return {};
    case kInfoMessage: return OnMessage(parser, host, *info);
  }
  return {};
}

// Sets the start that OnDataLine later uses to date the samples. The program name is stored first,
// so it survives a line without a usable date.
void CStateRecordingHolzner::OnProgram(const CTokenHolznerInfo& token) {
  const CProcessValueMap& values = token.Values();
  if (const VARIANT* program = values.Find(kProgramName)) cycle_->SetProgramName(*program, false);
  // The clock serves as the start until a printed date and time prove usable, so samples can be
  // dated either way.
  start_ = COleDateTime::GetCurrentTime();
  has_start_ = true;
  const VARIANT* date = values.Find(kDate);
  const VARIANT* time = values.Find(kTime);
  // With either part missing or not a date, the clock time stays in start_ and the record's own
  // start is not overwritten.
  if (date == nullptr || time == nullptr || date->vt != VT_DATE || time->vt != VT_DATE) return;
  const COleDateTime day(date->date);
  const COleDateTime at(time->date);
  // Takes the day from one value and the time of day from the other.
  start_ = COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), at.GetHour(), at.GetMinute(), at.GetSecond());
  cycle_->SetStartDateTime(DateValue(start_));
}

// The order matters: a closing message that is itself a fault sets the flag before success is
// decided, and its stage is written before the cycle ends.
CStatePtr CStateRecordingHolzner::OnMessage(CComParser* parser, IUnknown* host, const CTokenHolznerInfo& token) {
  // The flag is not cleared here, so a single fault makes the cycle fail even if later messages
  // are normal.
  if (token.IsFault()) {
    faulted_ = true;
    if (const VARIANT* message = token.Values().Find(kMessage)) cycle_->AddLine(*message, true);
  }
  if (const ULONG stage = token.GetStageCode(); stage != kStageNone) {
    cycle_->OnStageChange(stage);
    cycle_->SetStage(stage, false);
  }
  if (!token.EndsProgram()) return {};
  // The closing message is the only sign that the program ran to its end;
  // a printout that stops before it ends by time-out, cancelled.
  cycle_->SetSucceeded(!faulted_);
  // Without a sample the framework's end (the clock) stands.
  if (has_sample_) cycle_->SetEndDateTime(DateValue(last_sample_));
  return EndCycle(parser, host);
}

// Dates a measurement line and adds its samples; the latest dated line also supplies the end of
// the record.
void CStateRecordingHolzner::OnDataLine(CToken& token) {
  auto& line = static_cast<CTokenStream&>(token);
  // Before the program line there is no day to attach the time to, so the line is kept as text and
  // its samples are not stored.
  if (!has_start_) {
    cycle_->AddLine(line.GetText().c_str(), false);
    return;
  }
  const VARIANT* time = line.Values().Find(kTimeOfDay);
  if (time == nullptr || time->vt != VT_DATE) return;
  const COleDateTime at(time->date);
  // Starts from the day of the program start, with the time of day from the line.
  COleDateTime sampled(start_.GetYear(), start_.GetMonth(), start_.GetDay(), at.GetHour(), at.GetMinute(),
                       at.GetSecond());
  // An invalid date must not reach the comparison below or become the end of the record.
  if (sampled.GetStatus() != COleDateTime::valid) return;
  // With a start at 23:50 on the 1st, a line at 00:10 first becomes 00:10 on the 1st, lies before
  // the start and moves to the 2nd. A line at exactly the start time stays on the same day.
  if (sampled < start_) sampled += COleDateTimeSpan(1, 0, 0, 0);  // the program crossed midnight
  last_sample_ = sampled;
  has_sample_ = true;
  cycle_->AddSampleAtTime(line.Samples(), sampled, start_);
}

}  // namespace kelo::parsers::holzner

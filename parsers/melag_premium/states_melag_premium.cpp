/*
 * Turns the tokens of a printout into calls on one stream process while a cycle is recorded. A
 * begin token leads from the connected to the recording state, whose OnEnter takes the printout
 * kind from the parser's model variant. Later tokens pass through OnTokenValues, which adds the
 * line's text and then hands info lines to OnInfo and data lines to OnDataToken. Both write to
 * cycle_, so CreateProcess has to make it first. Stage names, times of day and the fault flag wait
 * in members until a later token can use them.
 */
#include "parsers/melag_premium/states_melag_premium.h"

#include "parsers/framework/com_parser.h"
#include "parsers/melag_premium/melag_premium_family.h"
#include "parsers/melag_premium/token_melag_premium.h"
#include "parsers/melag_stream/melag_family.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::melag_premium {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::melag_stream;
using namespace kelo::parsers::stream;

constexpr stream::StreamRecordSpec kRecord = melag_stream::RecordSpec(kSensors, true);

bool IsTime(const VARIANT* value) { return value != nullptr && (value->vt == VT_DATE || value->vt == VT_R8); }
// The value must have passed IsTime: for a type other than VT_DATE the double member is read
// unchecked.
double DaysOf(const VARIANT& value) { return value.vt == VT_DATE ? value.date : value.dblVal; }
// A time the time line cannot hold is read as no time at all.
std::optional<ULONG> SampleTimeOf(const VARIANT* value) {
  return IsTime(value) ? SampleTime(DaysOf(*value)) : std::nullopt;
}

// The kept date with the time of day of the value.
CComVariant OnDate(const COleDateTime& date, const VARIANT& time) {
  // Only the time of day is used: 10.25 / 24 gives 10:15:00, which is joined to the year, month
  // and day of the kept date.
  const COleDateTime at(time.date);
  const COleDateTime joined(date.GetYear(), date.GetMonth(), date.GetDay(), at.GetHour(), at.GetMinute(),
                            at.GetSecond());
  return CComVariant(static_cast<DATE>(joined), VT_DATE);
}

}  // namespace

const stream::StreamRecordSpec& RecordSpec() { return kRecord; }

bool CStateConnectedMelag::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return token != nullptr && token->GetKind() == kKindBegin;
}

CStatePtr CStateConnectedMelag::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedMelag>();
}

CStatePtr CStateConnectedMelag::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingMelag>();
}

CStatePtr CStateRecordingMelag::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (entered_ && parser != nullptr) printout_ = parser->GetModelVariant();
  return answer;
}

CStatePtr CStateRecordingMelag::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedMelag>();
}

bool CStateRecordingMelag::CreateProcess(CComParser* parser) {
  // A second call keeps the process that is already there, with its lines and samples.
  if (!cycle_) cycle_ = MakeManaged<stream::CProcessStream>(parser, kRecord, kSterilizerCycle);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingMelag::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  // Runs before the switch, so that the end line and lines of no meaning reach the text too, and
  // before EndCycle.
  cycle_->AddLine(static_cast<CTokenStream&>(*token).GetText().c_str(), false);
  switch (token->GetKind()) {
    case kKindInfo: OnInfo(static_cast<const CTokenMelagInfo&>(*token)); return {};
    case kKindData: OnDataToken(static_cast<CTokenMelagData&>(*token)); return {};
    case kKindStage:
      if (const VARIANT* name = token->GetValues()->Find(kStageName)) pending_stage_ = *name;
      return {};
    case kKindEnd:
      // On this printout success is decided here: a cycle that reaches its end line without a
      // fault line has succeeded. The flag has to be set before EndCycle.
      if (printout_ == kPrintoutTherm && !fault_line_) cycle_->SetSucceeded(true);
      return EndCycle(parser, host);
    default: return {};
  }
}

void CStateRecordingMelag::OnInfo(const CTokenMelagInfo& token) {
  const CProcessValueMap& values = token.Values();
  const VARIANT* value = values.Find(token.GetValueKey());
  // The token reports its key even when the value could not be read, so a case that uses the value
  // checks for null first.
  switch (token.GetValueKey()) {
    case kSerialNumber:
      if (value != nullptr) cycle_->SetDeviceId(*value);
      break;
    case kCycleCounter:
      if (value != nullptr) cycle_->SetCycleCounter(*value);
      break;
    case kDate:
      if (value != nullptr && value->vt == VT_DATE) {
        date_ = COleDateTime(value->date);
        has_date_ = true;
        WriteTimes();
      }
      break;
    case kStartTime:
      if (value != nullptr && value->vt == VT_DATE) {
        start_time_ = *value;
        WriteTimes();
      }
      break;
    case kEndTime:
      if (value != nullptr && value->vt == VT_DATE) {
        end_time_ = *value;
        WriteTimes();
      }
      break;
    case kProgramName:
      if (value != nullptr) cycle_->SetProgramName(*value, false);
      break;
    case kParameters:
      if (printout_ == kPrintoutTherm) {
        if (value != nullptr) cycle_->SetResult(*value);
      } else {
        // A parameters line with no text after its code says they were met.
        const bool fulfilled = value == nullptr;
        cycle_->SetSucceeded(fulfilled);
        cycle_->SetResult(ModuleText(fulfilled ? IDS_PARAMETERS_FULFILLED : IDS_PARAMETERS_NOT_FULFILLED));
      }
      break;
    case kFaultLine: fault_line_ = true; break;
    default: break;
  }
}

void CStateRecordingMelag::OnDataToken(CTokenMelagData& token) {
  const CProcessValueMap& values = token.Values();
  CComVariant first;
  CComVariant second;
  if (const VARIANT* time = values.Find(kFirstTime)) first = *time;
  if (printout_ == kPrintoutTherm) {
    if (const VARIANT* time = values.Find(kSecondTime)) second = *time;
    const VARIANT* previous_first = previous_.Find(kFirstTime);
    const VARIANT* previous_second = previous_.Find(kSecondTime);
    // Both times come from the same division of whole seconds, so equal printed times compare
    // exactly equal. After a line with 1:00 and 1:30, a line with 1:00 and 2:00 is placed at 1:30
    // and 2:00.
    if (IsTime(&first) && IsTime(previous_first) && DaysOf(first) == DaysOf(*previous_first) &&
        IsTime(previous_second)) {
      first = *previous_second;
    }
  }
  bool remember = true;
  if (const std::optional<ULONG> first_at = SampleTimeOf(&first)) {
    // The sample goes in before a stage is set, because the stage starts with the newest sample.
    cycle_->AddSampleAt(token.Samples(), *first_at);
    const ULONG stage = token.GetStage();
    if (stage == 0 && pending_stage_.vt == VT_BSTR) {
      cycle_->SetStageByName(pending_stage_, CProcess::StageStart::kWithNewestSample);
      pending_stage_ = CComVariant();
      remember = false;
    } else if (stage != 0 && stage >= last_stage_) {
      cycle_->SetStage(stage, CProcess::StageStart::kWithNewestSample);
      last_stage_ = stage;
    }
    // The same readings are placed a second time. On the standard printout second stays empty, so
    // nothing more is added.
    if (const std::optional<ULONG> second_at = SampleTimeOf(&second)) cycle_->AddSampleAt(token.Samples(), *second_at);
  }
  // A line that took a pending stage name leaves previous_ as it was, so the next line is compared
  // with the last one remembered before it.
  if (remember) previous_ = values;
}

void CStateRecordingMelag::WriteTimes() {
  // The times of day stay in their members, and the date line calls this method again.
  if (!has_date_) return;
  if (start_time_.vt == VT_DATE) cycle_->SetStartDateTime(OnDate(date_, start_time_));
  if (end_time_.vt == VT_DATE) cycle_->SetEndDateTime(OnDate(date_, end_time_));
}

}  // namespace kelo::parsers::melag_premium

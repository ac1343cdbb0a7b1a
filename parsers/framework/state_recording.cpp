/*
 * Runs one cycle from its start to its end. Each token's values are first applied one by one to
 * the cycle, then its dates and times are followed, the elapsed time is advanced, and samples and
 * stage are stored. Start and end times are gathered in marks and written once enough is known, at
 * the latest by WriteDurations. That call has to come before EndCycle, which closes the cycle and
 * names the next state. The bits in written_ record what has already been written, so that a known
 * start or end is not replaced by a derived one.
 */
#include "parsers/framework/state_recording.h"

#include "platform/com/module_resources.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/store_device.h"

namespace kelo::parsers {

using kelo::corelib::CComVariantExt;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

// Only a missing value counts as empty; a zero or a string of no length is still a value.
bool IsEmpty(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

// Configuration keys 10 and 11 have no slot of their own.
constexpr int kStageHandlingKey = 10;
constexpr int kStageFlagsKey = 11;
constexpr int kDateMarks = 1;      // key 3 bit 0
// Both bits are needed: a setting of 1 collects marks but does not follow the plain date and time
// values, 3 does, and 11 also takes a date on its own.
constexpr int kDateFollow = 3;     // key 3 bits 0 and 1
constexpr int kDateOnly = 8;       // key 3 bit 3
constexpr int kSampleOnUpTime = 1;  // key 7 bit 0
constexpr int kCounterOnly = 8;    // key 7 bit 3

}  // namespace

CStatePtr CStateRecording::OnEnter(CComParser* parser, IUnknown* host, CToken*) {
  // The steps depend on each other: no cycle is created without the link state, and none is
  // started unless it was created. When one fails, NextState is answered at once.
  if (SetLinkState(parser, kLinkRecording) && CreateProcess(parser)) {
    CProcess* cycle = GetProcess();
    if (cycle != nullptr && cycle->Start()) entered_ = true;
  }
  if (!entered_) return NextState(parser, host);
  return {};
}

CStatePtr CStateRecording::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  SetLinkState(parser, kLinkRecording);
  CStatePtr answer;
  if (GetProcess() != nullptr && token != nullptr && token->IsValid()) {
    answer = OnTokenValues(parser, host, token);
    // Tokens are used up here by default. One that arrives without a cycle or is not valid stays
    // unmarked.
    if (!keep_tokens_) token->MarkConsumed();
  }
  return answer;
}

CStatePtr CStateRecording::EndCycle(CComParser* parser, IUnknown* host) {
  OnCycleEnd(parser, host);
  if (CProcess* cycle = GetProcess()) {
    // A cycle of another type than CProcessExt has no success flag and is ended as not succeeded.
    auto* ext = dynamic_cast<CProcessExt*>(cycle);
    cycle->End(ext != nullptr && ext->GetSucceeded(), IsCycleComplete());
  }
  // Parse data of the ended cycle must not carry over into the next state.
  if (parser != nullptr && parser->GetParseData() != nullptr) parser->GetParseData()->Reset();
  return NextState(parser, host);
}

// --- CStateRecordingGeneric ----------------------------------------------------------

CStateRecordingGeneric::CStateRecordingGeneric(CGenericConfig* config) : config_(config) {
  if (config_ && (config_->GetRecordingFlags() & kRecordingIgnoresNopLines) != 0) flags_ |= kStateFlagNopIsIdle;
}

CStateRecordingGeneric::~CStateRecordingGeneric() {
  // kDurationsDone stands for a normal end, because the generic state calls WriteDurations before
  // each EndCycle.
  if ((written_ & kDurationsDone) != 0 || !cycle_) return;
  // Dropped without a normal end (a reset of the parser): the cycle still
  // ends, and exactly once.
  try {
    // An exception that left a destructor would end the program, hence the catch around both
    // calls.
    WriteDurations();
    cycle_->End(false, false);
  } catch (...) {
  }
}

CStatePtr CStateRecordingGeneric::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (entered_ && config_ && (config_->GetSampling() & kCounterOnly) != 0) up_time_.SetCounterOnly(true);
  return answer;
}

int CStateRecordingGeneric::GetTimeout(CComParser* parser) const {
  // The first source that has a value wins: a time-out sent by a token, then the device's wait
  // time once a cycle exists, then the configuration or its default.
  if (own_timeout_ != -1) return own_timeout_;
  if (cycle_ && parser != nullptr) {
    if (CStoreDevice* device = parser->GetStoreDevice()) {
      LONG wait = device->GetDeviceWaitTime();
      // The bound keeps the product inside an int: 0x7FFFFFFF / 1000 is 2147483, so the largest
      // wait taken is 2147482, which gives 2147482000. A wait of 30 gives 30000; zero and negative
      // waits fall through to the configuration.
      if (wait > 0 && wait < 0x7FFFFFFF / 1000) return wait * 1000;
    }
  }
  return config_ ? config_->GetRecordingTimeout() : GenericConfigDefault(gcsRecordingTimeout);
}

CStatePtr CStateRecordingGeneric::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT&,
                                            VARIANT*) {
  // The request ends the cycle only if the configuration allows it and the hint is a VT_I4; the
  // same number in another variant type is ignored.
  if (config_ && (config_->GetRequestHandling() & kRequestEndsCycle) != 0 && hint.vt == VT_I4 &&
      hint.lVal == kHintEndCycle) {
    WriteDurations();
    return EndCycle(parser, host);
  }
  return {};
}

CStatePtr CStateRecordingGeneric::OnTimeout(CComParser* parser, IUnknown* host) {
  // Result, start and end have to reach the cycle before EndCycle closes it.
  WriteDurations();
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingGeneric::NextState(CComParser*, IUnknown*) {
  CStatePtr next = config_ ? config_->CreateConnectedState() : CStatePtr();
  if (!next) next = MakeManagedAs<CState, CStateConnectedGeneric>(config_.Get());
  return next;
}

bool CStateRecordingGeneric::CreateProcess(CComParser* parser) {
  // One state object has one cycle; a second call keeps the existing one.
  if (!cycle_) cycle_ = MakeManaged<CProcessGeneric>(parser, config_.Get());
  return static_cast<bool>(cycle_);
}

void CStateRecordingGeneric::ApplyKind(CComParser* parser, IUnknown* host, int kind, const VARIANT& value,
                                       CStatePtr& answer) {
  bool empty = IsEmpty(value);
  // Without this configuration bit, the date and time kinds below are dropped.
  bool marks = config_ && (config_->GetDateTimeHandling() & kDateMarks) != 0;
  CProcessGeneric* cycle = cycle_.Get();
  switch (kind) {
    case tvkDeviceId: cycle->SetDeviceId(value); break;
    case tvkCycleCounter: cycle->SetCycleCounter(value); break;
    case tvkProgramName: cycle->SetProgramName(value, false); break;
    case tvkSucceeded:
      if (!empty) cycle->SetFlagValue(value);
      break;
    // Held back until the end: WriteDurations passes on the last one received, if the
    // configuration asks for it.
    case tvkResult: result_ = value; break;
    case tvkDateTimeStart:
      if (marks && !empty) {
        // A complete date and time goes to the cycle at once, and the bit keeps later steps from
        // replacing it. The separate date and time kinds below only add marks.
        duration_.AddMark(value, pdmStart | COleDateTimeGeneric::kBoth);
        cycle->SetStartDateTime(value);
        written_ |= kWrittenStart;
      }
      break;
    case tvkDateTimeEnd:
      if (marks && !empty) {
        duration_.AddMark(value, pdmEnd | COleDateTimeGeneric::kBoth);
        cycle->SetEndDateTime(value);
        written_ |= kWrittenEnd;
      }
      break;
    case tvkText: cycle->AddLine(value, true); break;
    case tvkChannelEnable: cycle->SetCalculatedValueV(value, true); break;
    case tvkChannelDisable: cycle->SetCalculatedValueV(value, false); break;
    case tvkDateStart:
      if (marks && !empty) duration_.AddMark(value, pdmStart | COleDateTimeGeneric::kDate);
      break;
    case tvkTimeStart:
      if (marks && !empty) duration_.AddMark(value, pdmStart | COleDateTimeGeneric::kTime);
      break;
    case tvkDateEnd:
      if (marks && !empty) duration_.AddMark(value, pdmEnd | COleDateTimeGeneric::kDate);
      break;
    case tvkTimeEnd:
      if (marks && !empty) duration_.AddMark(value, pdmEnd | COleDateTimeGeneric::kTime);
      break;
    case tvkMarker:
      if (!empty) {
        auto marker = static_cast<LONG>(CComVariantExt(value).GetInt());
        // Marker 1 followed by 0 ends the cycle, while a 0 without an earlier 1 does nothing. The
        // test of answer keeps a cycle from being ended twice in one walk.
        if (marker != 0) {
          markers_.Add(parser, marker);
        } else if (markers_.Has(1) && !answer) {
          WriteDurations();
          answer = EndCycle(parser, host);
        }
      }
      break;
    case tvkProperty:
      if (config_) config_->ApplyParameters(value, cycle);
      break;
    case tvkCounter: cycle->SetCounterFromArray(value); break;
    case tvkFaultText: cycle->SetFaultText(value, false); break;
    case tvkAccessory: cycle->AddAccessoryFromArray(value); break;
    case tvkLoad: cycle->AddLoadFromArray(value); break;
    case tvkTimeout:
      // Takes precedence over the other sources in GetTimeout from now on; a value of -1 brings
      // them back.
      if (!empty) own_timeout_ = CComVariantExt(value).GetInt();
      break;
    case tvkFaultTextAppend: cycle->SetFaultText(value, true); break;
    case tvkSend: SendToDevice(value, host); break;
    case tvkDeleteSensor: cycle->DeleteSensor(value); break;
    case tvkLineOn: cycle->SetLineEnabled(value, true); break;
    case tvkLineOff: cycle->SetLineEnabled(value, false); break;
    default: break;  // applied after the walk, or no meaning while recording
  }
}

// In parts, 1 stands for the date and 2 for the time. The first value fills the start parts still
// missing, and every value is also passed on as an end mark. With times 10:00 and then 10:05, the
// start time stays 10:00 and the end mark receives 10:05.
void CStateRecordingGeneric::ApplyDateTimeValue(const VARIANT& value, unsigned parts) {
  if (IsEmpty(value)) return;
  unsigned known = duration_.GetParts(0);
  if ((parts & 1) != 0 && (known & 1) == 0) duration_.AddMark(value, pdmStart | COleDateTimeGeneric::kDate);
  if ((parts & 2) != 0 && (known & 2) == 0) duration_.AddMark(value, pdmStart | COleDateTimeGeneric::kTime);
  // The cycle's start is written only when both its date and its time are known; until then it
  // stays open for WriteStartFromMarks.
  if ((written_ & kWrittenStart) == 0 && duration_.GetParts(0) == COleDateTimeGeneric::kBoth) {
    cycle_->SetStartDateTime(duration_.GetValue(pdmStart));
    written_ |= kWrittenStart;
  }
  duration_.AddMark(value, pdmEnd | (parts & COleDateTimeGeneric::kBoth));
}

void CStateRecordingGeneric::WriteStartFromMarks() {
  // Even a partial start mark is preferred to the start of the elapsed time.
  CComVariant start = duration_.GetParts(0) != 0 ? duration_.GetValue(pdmStart) : up_time_.GetStart();
  cycle_->SetStartDateTime(start);
  written_ |= kWrittenStart;
}

// Needs a configuration and a cycle; OnTokenValues tests both before the call.
void CStateRecordingGeneric::ApplySamplesAndStage(CTokenGeneric* token) {
  const CProcessValueMap& values = token->ByKind();
  int date_time_handling = config_->GetDateTimeHandling();
  int sampling = config_->GetSampling();
  if (!token->ByName().IsEmpty()) {
    if ((sampling & kSampleOnUpTime) != 0) {
      // The start is settled before the first sample is placed on the time line. The token's own
      // time is used only if no start time is known yet.
      if ((date_time_handling & kDateMarks) != 0 && (written_ & kWrittenStart) == 0) {
        if (values.Has(tvkTime, true) && (duration_.GetParts(0) & COleDateTimeGeneric::kTime) == 0) {
          duration_.AddMark(values.Get(tvkTime), pdmStart | COleDateTimeGeneric::kTime);
        }
        WriteStartFromMarks();
      }
      // A sample whose time the time line cannot hold is placed nowhere.
      if (const std::optional<ULONG> at = up_time_.GetElapsed()) cycle_->AddSampleAt(token->ByName(), *at);
    } else {
      cycle_->AddSample(token->ByName());
    }
  }
  // With this bit set, both stage kinds go through SetStageEx with the flags. Without it, tvkStage
  // and tvkStageExt take separate calls. If a token carries both, tvkStage wins.
  bool stageEx = (config_->GetSetting(kStageHandlingKey) & 1) != 0;
  auto flags = static_cast<unsigned>(config_->GetSetting(kStageFlagsKey));
  // The readings of a line are taken in the stage the same line names.
  CProcess::StageStart start =
      token->ByName().IsEmpty() ? CProcess::StageStart::kAfterNewestSample : CProcess::StageStart::kWithNewestSample;
  if (values.Has(tvkStage, true)) {
    if (stageEx) {
      cycle_->SetStageEx(values.Get(tvkStage), flags);
    } else {
      cycle_->SetStage(values.Get(tvkStage), start);
    }
  } else if (values.Has(tvkStageExt, true)) {
    if (stageEx) {
      cycle_->SetStageEx(values.Get(tvkStageExt), flags);
    } else {
      cycle_->SetStageByName(values.Get(tvkStageExt), start);
    }
  }
}

CStatePtr CStateRecordingGeneric::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  if (generic == nullptr || !cycle_ || !config_) return {};
  const CProcessValueMap& values = generic->ByKind();
  CStatePtr answer;
  // The walk comes first, so marks given explicitly are in place before the plain dates and times
  // below try to fill gaps. It does not stop when a closing marker ends the cycle.
  for (const auto& [kind, value] : values.Items()) ApplyKind(parser, host, kind, value, answer);

  int date_time_handling = config_->GetDateTimeHandling();
  if ((date_time_handling & kDateFollow) == kDateFollow) {
    if (values.Has(tvkTimeSpan, true)) duration_.AddMark(values.Get(tvkTimeSpan), pdmSpan);
    if ((date_time_handling & kDateOnly) != 0 && values.Has(tvkDate, true)) {
      ApplyDateTimeValue(values.Get(tvkDate), 1);
    }
    if (values.Has(tvkTime, true)) ApplyDateTimeValue(values.Get(tvkTime), 2);
    if (values.Has(tvkDateTime, true)) ApplyDateTimeValue(values.Get(tvkDateTime), 3);
  }
  int sampling = config_->GetSampling();
  // Has to run before the samples are stored, because they are placed at the elapsed time this
  // token brings.
  if ((sampling & kSampleOnUpTime) != 0) up_time_.Advance(cycle_.Get(), parser, &values);
  if (sampling != 0 && cycle_->IsRecording()) ApplySamplesAndStage(generic);

  // Tested last, so that the readings in the token that reports the stop still reach the cycle. If
  // a marker already ended it, answer is set and it is not ended again.
  if (!answer && values.Has(tvkRunning, true) && !CComVariantExt(*values.Find(tvkRunning)).GetBool()) {
    WriteDurations();
    answer = EndCycle(parser, host);
  }
  return answer;
}

void CStateRecordingGeneric::WriteDurations() {
  if (!config_ || !cycle_) return;
  if ((config_->GetOptionalProperties() & 8) != 0) cycle_->SetResult(result_);
  if ((config_->GetDateTimeHandling() & kDateMarks) != 0) {
    // Fills only what is still open: a start or end the device gave explicitly is left alone.
    if ((written_ & kWrittenStart) == 0) WriteStartFromMarks();
    if ((written_ & kWrittenEnd) == 0) {
      CComVariant end;
      // The end is taken from the first source available: end marks, then start plus span, then
      // the start of the elapsed time plus that time. If none applies, an empty value is written.
      if (duration_.GetParts(1) != 0) {
        end = duration_.GetValue(pdmEnd);
      } else if (duration_.GetParts(0) != 0 && duration_.HasSpan()) {
        end = duration_.GetValue(pdmEnd | pdmSpan);
        // If the span gives no usable end, the cycle ends where it started.
        if (end.vt == VT_EMPTY) end = duration_.GetValue(pdmStart);
      } else if (up_time_.GetStart().vt == VT_R8) {
        // No end rather than one from a wrapped elapsed time.
        if (const std::optional<ULONG> elapsed = up_time_.GetElapsed()) {
          const double seconds = *elapsed / 100;
          end = CComVariant(up_time_.GetStart().dblVal + seconds / kSecondsPerDay);
        }
      }
      cycle_->SetEndDateTime(end);
      written_ |= kWrittenEnd;
    }
  }
  // Set even when dates are not handled, since the destructor reads it as the sign that the cycle
  // was ended.
  written_ |= kDurationsDone;
}

}  // namespace kelo::parsers

#include "parsers/framework/state_recording.h"

#include "platform/com/module_resources.h"
#include "corelib/variants/com_variant_ext.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/store_device.h"

using namespace kelo::parsers;

namespace {

constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

bool IsEmpty(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

// Configuration keys 10 and 11 have no slot of their own.
constexpr int kStageHandlingKey = 10;
constexpr int kStageFlagsKey = 11;
constexpr int kDateMarks = 1;      // key 3 bit 0
constexpr int kDateFollow = 3;     // key 3 bits 0 and 1
constexpr int kDateOnly = 8;       // key 3 bit 3
constexpr int kSampleOnUpTime = 1;  // key 7 bit 0
constexpr int kCounterOnly = 8;    // key 7 bit 3

}  // namespace

CStatePtr CStateRecording::OnEnter(CComParser* parser, IUnknown* host, CToken*) {
  if (SetLinkState(parser, kLinkRecording) && CreateProcess(parser)) {
    CProcess* cycle = GetProcess();
    if (cycle != nullptr && cycle->Start()) m_entered = true;
  }
  if (!m_entered) return NextState(parser, host);
  return {};
}

CStatePtr CStateRecording::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  SetLinkState(parser, kLinkRecording);
  CStatePtr answer;
  if (GetProcess() != nullptr && token != nullptr && token->IsValid()) {
    answer = OnTokenValues(parser, host, token);
    if (!m_keepTokens) token->MarkConsumed();
  }
  return answer;
}

CStatePtr CStateRecording::EndCycle(CComParser* parser, IUnknown* host) {
  OnCycleEnd(parser, host);
  if (CProcess* cycle = GetProcess()) {
    auto* ext = dynamic_cast<CProcessExt*>(cycle);
    cycle->End(ext != nullptr && ext->GetSucceeded(), IsCycleComplete());
  }
  if (parser != nullptr && parser->GetParseData() != nullptr) parser->GetParseData()->Reset();
  return NextState(parser, host);
}

// --- CStateRecordingGeneric ----------------------------------------------------------

CStateRecordingGeneric::CStateRecordingGeneric(CGenericConfig* config) : m_config(config) {
  if (m_config && (m_config->GetRecordingFlags() & kRecordingIgnoresNopLines) != 0) m_flags |= kStateFlagNopIsIdle;
}

CStateRecordingGeneric::~CStateRecordingGeneric() {
  if ((m_written & kDurationsDone) != 0 || !m_cycle) return;
  // Dropped without a normal end (a reset of the parser): the cycle still
  // ends, and exactly once.
  try {
    WriteDurations();
    m_cycle->End(false, false);
  } catch (...) {
  }
}

CStatePtr CStateRecordingGeneric::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (m_entered && m_config && (m_config->GetSampling() & kCounterOnly) != 0) m_upTime.SetCounterOnly(true);
  return answer;
}

int CStateRecordingGeneric::GetTimeout(CComParser* parser) const {
  if (m_ownTimeout != -1) return m_ownTimeout;
  if (m_cycle && parser != nullptr) {
    if (CStoreDevice* device = parser->GetStoreDevice()) {
      LONG wait = device->GetDeviceWaitTime();
      if (wait > 0 && wait < 0x7FFFFFFF / 1000) return wait * 1000;
    }
  }
  return m_config ? m_config->GetRecordingTimeout() : GenericConfigDefault(gcsRecordingTimeout);
}

CStatePtr CStateRecordingGeneric::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT&,
                                            VARIANT*) {
  if (m_config && (m_config->GetRequestHandling() & kRequestEndsCycle) != 0 && hint.vt == VT_I4 &&
      hint.lVal == kHintEndCycle) {
    WriteDurations();
    return EndCycle(parser, host);
  }
  return {};
}

CStatePtr CStateRecordingGeneric::OnTimeout(CComParser* parser, IUnknown* host) {
  WriteDurations();
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingGeneric::NextState(CComParser*, IUnknown*) {
  CStatePtr next(m_config ? m_config->CreateConnectedState() : nullptr);
  if (!next) next = new CStateConnectedGeneric(m_config.Get());
  return next;
}

bool CStateRecordingGeneric::CreateProcess(CComParser* parser) {
  if (!m_cycle) m_cycle = new CProcessGeneric(parser, m_config.Get());
  return static_cast<bool>(m_cycle);
}

void CStateRecordingGeneric::ApplyKind(CComParser* parser, IUnknown* host, int kind, const VARIANT& value,
                                       CStatePtr& answer) {
  bool empty = IsEmpty(value);
  bool marks = m_config && (m_config->GetDateTimeHandling() & kDateMarks) != 0;
  CProcessGeneric* cycle = m_cycle.Get();
  switch (kind) {
    case tvkDeviceId: cycle->SetDeviceId(value); break;
    case tvkCycleCounter: cycle->SetCycleCounter(value); break;
    case tvkProgramName: cycle->SetProgramName(value, false); break;
    case tvkSucceeded:
      if (!empty) cycle->SetFlagValue(value);
      break;
    case tvkResult: m_result = value; break;
    case tvkDateTimeStart:
      if (marks && !empty) {
        m_duration.AddMark(value, pdmStart | COleDateTimeGeneric::kBoth);
        cycle->SetStartDateTime(value);
        m_written |= kWrittenStart;
      }
      break;
    case tvkDateTimeEnd:
      if (marks && !empty) {
        m_duration.AddMark(value, pdmEnd | COleDateTimeGeneric::kBoth);
        cycle->SetEndDateTime(value);
        m_written |= kWrittenEnd;
      }
      break;
    case tvkText: cycle->AddLine(value, true); break;
    case tvkChannelEnable: cycle->SetCalculatedValueV(value, true); break;
    case tvkChannelDisable: cycle->SetCalculatedValueV(value, false); break;
    case tvkDateStart:
      if (marks && !empty) m_duration.AddMark(value, pdmStart | COleDateTimeGeneric::kDate);
      break;
    case tvkTimeStart:
      if (marks && !empty) m_duration.AddMark(value, pdmStart | COleDateTimeGeneric::kTime);
      break;
    case tvkDateEnd:
      if (marks && !empty) m_duration.AddMark(value, pdmEnd | COleDateTimeGeneric::kDate);
      break;
    case tvkTimeEnd:
      if (marks && !empty) m_duration.AddMark(value, pdmEnd | COleDateTimeGeneric::kTime);
      break;
    case tvkMarker:
      if (!empty) {
        auto marker = static_cast<LONG>(CComVariantExt(value).GetInt());
        if (marker != 0) {
          m_markers.Add(parser, marker);
        } else if (m_markers.Has(1) && !answer) {
          WriteDurations();
          answer = EndCycle(parser, host);
        }
      }
      break;
    case tvkProperty:
      if (m_config) m_config->ApplyParameters(value, cycle);
      break;
    case tvkCounter: cycle->SetCounterFromArray(value); break;
    case tvkFaultText: cycle->SetFaultText(value, false); break;
    case tvkAccessory: cycle->AddAccessoryFromArray(value); break;
    case tvkLoad: cycle->AddLoadFromArray(value); break;
    case tvkTimeout:
      if (!empty) m_ownTimeout = CComVariantExt(value).GetInt();
      break;
    case tvkFaultTextAppend: cycle->SetFaultText(value, true); break;
    case tvkSend: SendToDevice(value, host); break;
    case tvkDeleteSensor: cycle->DeleteSensor(value); break;
    case tvkLineOn: cycle->SetLineEnabled(value, true); break;
    case tvkLineOff: cycle->SetLineEnabled(value, false); break;
    default: break;  // applied after the walk, or no meaning while recording
  }
}

void CStateRecordingGeneric::ApplyDateTimeValue(const VARIANT& value, unsigned parts) {
  if (IsEmpty(value)) return;
  unsigned known = m_duration.GetParts(0);
  if ((parts & 1) != 0 && (known & 1) == 0) m_duration.AddMark(value, pdmStart | COleDateTimeGeneric::kDate);
  if ((parts & 2) != 0 && (known & 2) == 0) m_duration.AddMark(value, pdmStart | COleDateTimeGeneric::kTime);
  if ((m_written & kWrittenStart) == 0 && m_duration.GetParts(0) == COleDateTimeGeneric::kBoth) {
    m_cycle->SetStartDateTime(m_duration.GetValue(pdmStart));
    m_written |= kWrittenStart;
  }
  m_duration.AddMark(value, pdmEnd | (parts & COleDateTimeGeneric::kBoth));
}

void CStateRecordingGeneric::WriteStartFromMarks() {
  CComVariant start = m_duration.GetParts(0) != 0 ? m_duration.GetValue(pdmStart) : m_upTime.GetStart();
  m_cycle->SetStartDateTime(start);
  m_written |= kWrittenStart;
}

void CStateRecordingGeneric::ApplySamplesAndStage(CTokenGeneric* token) {
  const CProcessValueMap& values = token->ByKind();
  int date_time_handling = m_config->GetDateTimeHandling();
  int sampling = m_config->GetSampling();
  if (!token->ByName().IsEmpty()) {
    if ((sampling & kSampleOnUpTime) != 0) {
      if ((date_time_handling & kDateMarks) != 0 && (m_written & kWrittenStart) == 0) {
        if (values.Has(tvkTime, true) && (m_duration.GetParts(0) & COleDateTimeGeneric::kTime) == 0) {
          m_duration.AddMark(values.Get(tvkTime), pdmStart | COleDateTimeGeneric::kTime);
        }
        WriteStartFromMarks();
      }
      m_cycle->AddSampleAt(token->ByName(), m_upTime.GetElapsed());
    } else {
      m_cycle->AddSample(token->ByName());
    }
  }
  bool stageEx = (m_config->GetSetting(kStageHandlingKey) & 1) != 0;
  auto flags = static_cast<unsigned>(m_config->GetSetting(kStageFlagsKey));
  // The readings of a line are taken in the stage the same line names.
  CProcess::StageStart start =
      token->ByName().IsEmpty() ? CProcess::StageStart::kAfterNewestSample : CProcess::StageStart::kWithNewestSample;
  if (values.Has(tvkStage, true)) {
    if (stageEx) {
      m_cycle->SetStageEx(values.Get(tvkStage), flags);
    } else {
      m_cycle->SetStage(values.Get(tvkStage), start);
    }
  } else if (values.Has(tvkStageExt, true)) {
    if (stageEx) {
      m_cycle->SetStageEx(values.Get(tvkStageExt), flags);
    } else {
      m_cycle->SetStageByName(values.Get(tvkStageExt), start);
    }
  }
}

CStatePtr CStateRecordingGeneric::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  if (generic == nullptr || !m_cycle || !m_config) return {};
  const CProcessValueMap& values = generic->ByKind();
  CStatePtr answer;
  for (const auto& [kind, value] : values.Items()) ApplyKind(parser, host, kind, value, answer);

  int date_time_handling = m_config->GetDateTimeHandling();
  if ((date_time_handling & kDateFollow) == kDateFollow) {
    if (values.Has(tvkTimeSpan, true)) m_duration.AddMark(values.Get(tvkTimeSpan), pdmSpan);
    if ((date_time_handling & kDateOnly) != 0 && values.Has(tvkDate, true)) {
      ApplyDateTimeValue(values.Get(tvkDate), 1);
    }
    if (values.Has(tvkTime, true)) ApplyDateTimeValue(values.Get(tvkTime), 2);
    if (values.Has(tvkDateTime, true)) ApplyDateTimeValue(values.Get(tvkDateTime), 3);
  }
  int sampling = m_config->GetSampling();
  if ((sampling & kSampleOnUpTime) != 0) m_upTime.Advance(m_cycle.Get(), parser, &values);
  if (sampling != 0 && m_cycle->IsRecording()) ApplySamplesAndStage(generic);

  if (!answer && values.Has(tvkRunning, true) && !CComVariantExt(*values.Find(tvkRunning)).GetBool()) {
    WriteDurations();
    answer = EndCycle(parser, host);
  }
  return answer;
}

void CStateRecordingGeneric::WriteDurations() {
  if (!m_config || !m_cycle) return;
  if ((m_config->GetOptionalProperties() & 8) != 0) m_cycle->SetResult(m_result);
  if ((m_config->GetDateTimeHandling() & kDateMarks) != 0) {
    if ((m_written & kWrittenStart) == 0) WriteStartFromMarks();
    if ((m_written & kWrittenEnd) == 0) {
      CComVariant end;
      if (m_duration.GetParts(1) != 0) {
        end = m_duration.GetValue(pdmEnd);
      } else if (m_duration.GetParts(0) != 0 && m_duration.HasSpan()) {
        end = m_duration.GetValue(pdmEnd | pdmSpan);
        if (end.vt == VT_EMPTY) end = m_duration.GetValue(pdmStart);
      } else if (m_upTime.GetStart().vt == VT_R8) {
        double seconds = m_upTime.GetElapsed() / 100;
        end = CComVariant(m_upTime.GetStart().dblVal + seconds / kSecondsPerDay);
      }
      m_cycle->SetEndDateTime(end);
      m_written |= kWrittenEnd;
    }
  }
  m_written |= kDurationsDone;
}

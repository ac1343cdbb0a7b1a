#include "parsers/framework/state_recording.h"

#include "com/module_resources.h"
#include "corelib/com_variant_ext.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/store_device.h"

using namespace kelo::parsers;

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
  if (CProcess* cycle = GetProcess()) cycle->End(cycle->GetSucceeded(), IsCycleComplete());
  if (parser != nullptr && parser->GetParseData() != nullptr) parser->GetParseData()->Reset();
  return NextState(parser, host);
}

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

int CStateRecordingGeneric::GetTimeout(CComParser* parser) const {
  if (m_ownTimeout != -1) return m_ownTimeout;
  if (m_cycle && parser != nullptr) {
    if (CStoreDevice* device = parser->GetStoreDevice()) {
      LONG wait = device->GetDeviceWaitTime();
      if (wait != 0 && wait != -1 && wait > 0 && wait < 0x7FFFFFFF / 1000) return wait * 1000;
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

CStatePtr CStateRecordingGeneric::NextState(CComParser*, IUnknown*) {
  CStatePtr next(m_config ? m_config->CreateConnectedState() : nullptr);
  if (!next) next = new CStateConnectedGeneric(m_config.Get());
  return next;
}

bool CStateRecordingGeneric::CreateProcess(CComParser* parser) {
  if (!m_cycle) m_cycle = new CProcessGeneric(parser, m_config.Get());
  return static_cast<bool>(m_cycle);
}

CStatePtr CStateRecordingGeneric::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  if (generic == nullptr || !m_cycle) return {};
  CStatePtr answer;
  for (const auto& [kind, value] : generic->ByKind().Items()) {
    bool empty = value.vt == VT_EMPTY || value.vt == VT_NULL;
    switch (kind) {
      case tvkRunning:
      case tvkNop:
        break;
      case tvkSucceeded:
        if (!empty) m_cycle->SetSucceeded(CComVariantExt(value).GetBool());
        break;
      case tvkResult:
        m_result = value;
        break;
      case tvkText:
        m_cycle->AddLine(value, true);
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
      case tvkTimeout:
        if (!empty) m_ownTimeout = CComVariantExt(value).GetInt();
        break;
      case tvkSend:
        SendToDevice(value, host);
        break;
      default:
        m_cycle->ApplyValue(kind, value);
        break;
    }
  }
  if (!answer && generic->ByKind().Has(tvkRunning, true) &&
      !CComVariantExt(*generic->ByKind().Find(tvkRunning)).GetBool()) {
    WriteDurations();
    answer = EndCycle(parser, host);
  }
  return answer;
}

void CStateRecordingGeneric::WriteDurations() {
  if (!m_config || !m_cycle) return;
  if ((m_config->GetOptionalProperties() & 8) != 0) m_cycle->SetResult(m_result);
  m_written |= kDurationsDone;
}

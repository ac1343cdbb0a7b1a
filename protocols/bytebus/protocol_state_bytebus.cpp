#include "protocols/bytebus/protocol_state_bytebus.h"

#include "oleaut/safearray.h"
#include "oleaut/variant.h"
#include "sys/clock.h"

using namespace kelo::bytebus;

namespace {

// Answer fields read as 0 where the information is too short.
BYTE ByteAt(std::span<const BYTE> info, size_t index) { return info.size() > index ? info[index] : 0; }

WORD WordAt(std::span<const BYTE> info, size_t index) {
  return info.size() > index + 1 ? static_cast<WORD>((info[index] << 8) | info[index + 1]) : 0;
}

bool HasOffset(BYTE command) {
  return command == CProtocolStateByteBus::GetProcessLog || command == CProtocolStateByteBus::GetProcessRealtimeInfo ||
         command == CProtocolStateByteBus::GetProcessPrinterReport;
}

bool IsCommand(BYTE code) { return (code >= 0x80 && code <= 0x83) || (code >= 0x70 && code <= 0x76); }

}  // namespace

CProtocolStateByteBus::CProtocolStateByteBus(LONG mode) : m_mode(mode), m_workingSet(MakeManaged<CWorkingSet>()) {
  SelectInitialCommand();
}

CProtocolState* CProtocolStateByteBus::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(m_receive, input);
  if (m_receive.GetLength() > kMaxReceive) m_receive.Consume(m_receive.GetLength() - kMaxReceive);
  Service(output, result);
  return this;
}

void CProtocolStateByteBus::Service(VARIANT* output, VARIANT* result) {
  if (!m_receive.IsEmpty()) {
    HandleFrame(result);
  } else if (m_workingSet && !m_workingSet->HasPendingHistory() && !m_workingSet->IsQueueEmpty()) {
    if (auto report = m_workingSet->PopReport()) DeliverRecord(result, *report);
  }
  ULONGLONG now = GetTickCount64();
  if (now > m_sendNotBefore) {
    if (now - m_stateEntry > kResponseTimeoutMs) SetState(StateDisconnected, 0);
    SendNext(output);
  } else {
    // The response time-out counts from the end of a delay.
    m_stateEntry = now;
  }
}

void CProtocolStateByteBus::HandleFrame(VARIANT* result) {
  std::span<const BYTE> bytes(m_receive.GetData(), m_receive.GetLength());
  std::optional<FrameBounds> bounds = FindFrame(bytes);
  if (!bounds) return;
  std::optional<Bytes> body = DecodeFrame(bytes, *bounds);
  m_receive.Consume(bounds->end + 2);
  if (!body || body->size() < 2) return;
  BYTE control = (*body)[1];
  if ((control & 3) == 3) return HandleUnnumbered(control);
  if ((control & 3) == 1) return HandleSupervisory(control);
  if ((control & 1) == 0 && body->size() >= 3 && IsCommand((*body)[2])) {
    m_sequence = (control >> 5) & 7;
    OnInformation(std::span<const BYTE>(*body).subspan(2), result);
  }
}

void CProtocolStateByteBus::HandleUnnumbered(BYTE control) {
  switch (control & kUnnumberedMask) {
    case kControlUa & kUnnumberedMask:
      SetState(StateNumber() == StateSnrmSent ? StateConnected : StateDisconnected, 0);
      break;
    case kControlDisc & kUnnumberedMask:
    case kControlSnrm & kUnnumberedMask:
      SetState(StateDisconnected, 0);
      break;
    case kControlFrmr & kUnnumberedMask:
      if (StateNumber() == StateConnected) {
        m_sequence = 0;
        DelaySend(kRetryDelayMs);
      }
      SetState(m_linkState, 0);
      break;
    default:
      break;
  }
}

void CProtocolStateByteBus::HandleSupervisory(BYTE control) {
  switch (control & kSupervisoryMask) {
    case kSupervisoryRr:
    case kSupervisoryRnr:
      SetState(m_linkState, 0);
      break;
    case kSupervisoryRej:
      if (StateNumber() == StateConnected) {
        if (m_pendingCommand == GetProcessReady || m_pendingCommand == GetProcessStart) {
          DelaySend(kRetryDelayMs);
        } else if (m_pendingCommand == GetProcessPrinterHistoryReportCount) {
          m_workingSet->ResetAll();
          SelectInitialCommand();
          SetState(StateDisconnecting, FlagSendReceiveReady);
        }
      }
      SetState(m_linkState, FlagSendReceiveReady);
      break;
    default:
      break;
  }
}

void CProtocolStateByteBus::OnInformation(std::span<const BYTE> info, VARIANT* result) {
  CWorkingSet& ws = *m_workingSet;
  DWORD next_state = StateNumber();
  switch (info[0]) {
    case GetProcessLog:
      ws.AddOffset(WordAt(info, 1));
      DeliverRecord(result, info);
      if (ws.IsComplete()) m_pendingCommand = SetProcessLogReaded;
      break;
    case GetProcessLogInfo:
      ws.SetSize(info.size() >= 54 ? WordAt(info, 52) : info.size() >= 44 ? WordAt(info, 42) : 0);
      DeliverRecord(result, info);
      m_pendingCommand = GetProcessLog;
      break;
    case GetProcessReady:
      if (ByteAt(info, 1) != 0) {
        m_pendingCommand = GetProcessLogInfo;
        ws.ResetProgress();
      } else {
        DelaySend(kRetryDelayMs);
      }
      break;
    case SetProcessLogReaded:
      DeliverRecord(result, info);
      ws.ResetProgress();
      if (ws.HasReport()) {
        m_pendingCommand = GetProcessPrinterReport;
      } else {
        SelectInitialCommand();
        next_state = StateDisconnecting;
      }
      break;
    case GetProcessStart:
      if (info.size() >= 2 && info[1] == 0) {
        ws.ClearOffset();
        if (ws.IsQueueEmpty()) m_pendingCommand = GetProcessStartInfo;
      } else {
        DelaySend(kRetryDelayMs);
      }
      DeliverRecord(result, info);
      break;
    case GetProcessStartInfo:
      ws.SetHasReport(info.size() > 45);
      DeliverRecord(result, info);
      m_pendingCommand = GetProcessRealtimeInfo;
      break;
    case GetProcessRealtimeInfo: {
      WORD length = WordAt(info, 1);
      bool running = info.size() >= 4 && info[3] == 0;
      if (length != 0) ws.AddOffset(length);
      if (length != 0 || !running) DeliverRecord(result, info);
      if (!running) {
        m_pendingCommand = GetProcessStopInfo;
      } else if (length == 0) {
        DelaySend(kRetryDelayMs);
      }
      break;
    }
    case GetProcessStopInfo:
      DeliverRecord(result, info);
      m_pendingCommand = SetProcessLogReaded;
      break;
    case GetProcessPrinterReport:
      if (OnPrinterReport(info, result)) next_state = StateDisconnecting;
      break;
    case GetProcessPrinterHistoryReportCount:
      ws.ResetAll();
      ws.SetPendingHistory(ByteAt(info, 1));
      m_pendingCommand = ws.HasPendingHistory() ? GetProcessPrinterReport : GetProcessStart;
      break;
    case GetProcessPrinterSetNextHistoryReport:
      ws.RestartReport();
      m_pendingCommand = GetProcessPrinterReport;
      break;
    default:
      return;
  }
  SetState(next_state, FlagSendReceiveReady);
}

bool CProtocolStateByteBus::OnPrinterReport(std::span<const BYTE> info, VARIANT* result) {
  CWorkingSet& ws = *m_workingSet;
  WORD count = WordAt(info, 1);
  ws.SetSize(ByteAt(info, 3));
  if (count != 0) {
    ws.AddOffset(count);
    ws.AppendReportPart(info);
  }
  if (ws.IsComplete()) {
    ws.FinishReport();
    ws.DecrementPending();
    if (ws.HasPendingHistory()) {
      m_pendingCommand = GetProcessPrinterSetNextHistoryReport;
    } else {
      if (auto report = ws.PopReport()) DeliverRecord(result, *report);
      SelectInitialCommand();
      return true;
    }
  } else if (count == 0) {
    DelaySend(kRetryDelayMs);
  }
  return false;
}

void CProtocolStateByteBus::SendNext(VARIANT* output) {
  if (!m_workingSet || (m_linkState & FlagAwaitingResponse)) return;
  Bytes body{m_stationAddress};
  if (m_linkState & FlagSendReceiveReady) {
    body.push_back(static_cast<BYTE>(kControlReceiveReady + m_sequence * 32));
    if (SendBody(body, output)) SetState(m_linkState, FlagAwaitingResponse);
    return;
  }
  switch (StateNumber()) {
    case StateDisconnected:
    case StateSnrmSent:
      m_sequence = 0;
      body.push_back(kControlSnrm);
      if (SendBody(body, output)) SetState(StateSnrmSent, FlagAwaitingResponse);
      break;
    case StateDisconnecting:
      body.push_back(kControlDisc);
      if (SendBody(body, output)) SetState(m_linkState, FlagAwaitingResponse);
      break;
    case StateConnected:
      if (BuildRequest(body) && SendBody(body, output)) SetState(m_linkState, FlagAwaitingResponse);
      break;
    default:
      break;
  }
}

bool CProtocolStateByteBus::BuildRequest(Bytes& body) const {
  if (!IsCommand(m_pendingCommand)) return false;
  body.push_back(static_cast<BYTE>(m_sequence * 2 + m_sequence * 32 + kControlInformation));
  body.push_back(m_pendingCommand);
  if (HasOffset(m_pendingCommand)) {
    WORD offset = m_workingSet->GetOffset();
    body.push_back(static_cast<BYTE>(offset >> 8));
    body.push_back(static_cast<BYTE>(offset));
  }
  return true;
}

bool CProtocolStateByteBus::SendBody(const Bytes& body, VARIANT* output) {
  if (output == nullptr) return false;
  Bytes frame = EncodeFrame(body);
  if (frame.empty()) return false;
  VariantClear(output);
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(frame.size()));
  if (array == nullptr) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    SafeArrayDestroy(array);
    return false;
  }
  std::copy(frame.begin(), frame.end(), static_cast<BYTE*>(data));
  SafeArrayUnaccessData(array);
  output->vt = VT_ARRAY | VT_UI1;
  output->parray = array;
  return true;
}

bool CProtocolStateByteBus::DeliverRecord(VARIANT* result, std::span<const BYTE> bytes) {
  if (result == nullptr || bytes.size() > CWorkingSet::kMaxRecordPayload) return false;
  VariantClear(result);
  ULONG total = static_cast<ULONG>(bytes.size() + 6);
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, total);
  if (array == nullptr) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    SafeArrayDestroy(array);
    return false;
  }
  BYTE* out = static_cast<BYTE*>(data);
  const BYTE head[6] = {0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1, 1};
  std::copy(head, head + 6, out);
  std::copy(bytes.begin(), bytes.end(), out + 6);
  SafeArrayUnaccessData(array);
  result->vt = VT_ARRAY | VT_UI1;
  result->parray = array;
  return true;
}

void CProtocolStateByteBus::SelectInitialCommand() {
  if (m_mode == ModeProcessStart) {
    m_pendingCommand = m_workingSet->HasPendingHistory() ? GetProcessPrinterHistoryReportCount : GetProcessStart;
  } else {
    m_pendingCommand = GetProcessReady;
  }
}

void CProtocolStateByteBus::SetState(DWORD state, DWORD flags) {
  m_linkState = flags | (state & kStateMask);
  m_stateEntry = GetTickCount64();
}

void CProtocolStateByteBus::DelaySend(ULONGLONG ms) { m_sendNotBefore = GetTickCount64() + ms; }

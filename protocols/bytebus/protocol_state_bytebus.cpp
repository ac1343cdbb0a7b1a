#include "protocols/bytebus/protocol_state_bytebus.h"

#include "corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

using namespace kelo::bytebus;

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

CManagedObjectPtr<CFrame> CProtocolStateByteBus::ParseFrame() {
  std::span<const BYTE> bytes(m_receive.GetData(), m_receive.GetLength());
  std::optional<FrameBounds> bounds = FindFrame(bytes);
  if (!bounds) return nullptr;
  std::optional<Bytes> body = DecodeFrame(bytes, *bounds);
  m_receive.Consume(bounds->end + 2);
  if (!body) return nullptr;
  return CreateReceivedFrame(*body);
}

void CProtocolStateByteBus::HandleFrame(VARIANT* result) {
  CManagedObjectPtr<CFrame> frame = ParseFrame();
  if (!frame) return;
  if (auto* information = dynamic_cast<const CFrameInformation*>(frame.Get())) {
    m_sequence = information->GetReceiveSequence();
    return OnInformation(*information, result);
  }
  if (dynamic_cast<const CFrameUnnumbered*>(frame.Get()) != nullptr) return HandleUnnumbered(frame->GetControl());
  HandleSupervisory(frame->GetControl());
}

void CProtocolStateByteBus::HandleUnnumbered(BYTE control) {
  switch (control) {
    case kControlUa:
      SetState(StateNumber() == StateSnrmSent ? StateConnected : StateDisconnected, 0);
      break;
    case kControlDisc:
    case kControlSnrm:
      SetState(StateDisconnected, 0);
      break;
    case kControlFrmr:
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
  switch (control) {
    case kControlReceiveReady:
    case kControlReceiveNotReady:
      SetState(m_linkState, 0);
      break;
    case kControlReject:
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

void CProtocolStateByteBus::OnInformation(const CFrameInformation& frame, VARIANT* result) {
  CWorkingSet& ws = *m_workingSet;
  DWORD next_state = StateNumber();
  std::span<const BYTE> info = frame.GetInformation();
  // The answer's own code decides, whatever was asked.
  switch (frame.GetCode()) {
    case GetProcessLog:
      ws.AddOffset(static_cast<const CFrameInformationGetProcessLog&>(frame).GetBlockLength());
      DeliverRecord(result, info);
      if (ws.IsComplete()) m_pendingCommand = SetProcessLogReaded;
      break;
    case GetProcessLogInfo:
      ws.SetSize(static_cast<const CFrameInformationGetProcessLogInfo&>(frame).GetLogSize());
      DeliverRecord(result, info);
      m_pendingCommand = GetProcessLog;
      break;
    case GetProcessReady:
      if (static_cast<const CFrameInformationGetProcessReady&>(frame).IsReady()) {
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
      if (static_cast<const CFrameInformationGetProcessStart&>(frame).IsStarted()) {
        ws.ClearOffset();
        if (ws.IsQueueEmpty()) m_pendingCommand = GetProcessStartInfo;
      } else {
        DelaySend(kRetryDelayMs);
      }
      DeliverRecord(result, info);
      break;
    case GetProcessStartInfo:
      ws.SetHasReport(static_cast<const CFrameInformationGetProcessStartInfo&>(frame).HasReport());
      DeliverRecord(result, info);
      m_pendingCommand = GetProcessRealtimeInfo;
      break;
    case GetProcessRealtimeInfo: {
      const auto& realtime = static_cast<const CFrameInformationGetProcessRealtimeInfo&>(frame);
      WORD length = realtime.GetBlockLength();
      bool running = realtime.IsRunning();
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
      if (OnPrinterReport(static_cast<const CFrameInformationGetProcessPrinterReport&>(frame), result)) {
        next_state = StateDisconnecting;
      }
      break;
    case GetProcessPrinterHistoryReportCount:
      ws.ResetAll();
      ws.SetPendingHistory(
          static_cast<const CFrameInformationGetProcessPrinterHistoryReportCount&>(frame).GetHistoryCount());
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

bool CProtocolStateByteBus::OnPrinterReport(const CFrameInformationGetProcessPrinterReport& frame, VARIANT* result) {
  CWorkingSet& ws = *m_workingSet;
  WORD count = frame.GetItemCount();
  ws.SetSize(frame.GetReportSize());
  if (count != 0) {
    ws.AddOffset(count);
    ws.AppendReportPart(frame.GetInformation());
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
  if (m_linkState & FlagSendReceiveReady) {
    if (SendFrame(CFrameSupervisoryReceiveReady(m_stationAddress, m_sequence), output)) {
      SetState(m_linkState, FlagAwaitingResponse);
    }
    return;
  }
  switch (StateNumber()) {
    case StateDisconnected:
    case StateSnrmSent:
      m_sequence = 0;
      if (SendFrame(CFrameUnnumberedSnrm(m_stationAddress), output)) SetState(StateSnrmSent, FlagAwaitingResponse);
      break;
    case StateDisconnecting:
      if (SendFrame(CFrameUnnumberedDisconnect(m_stationAddress), output)) SetState(m_linkState, FlagAwaitingResponse);
      break;
    case StateConnected: {
      CManagedObjectPtr<CFrameInformation> request =
          CreateRequest(m_pendingCommand, m_stationAddress, m_sequence, m_workingSet->GetOffset());
      if (request && SendFrame(*request, output)) SetState(m_linkState, FlagAwaitingResponse);
      break;
    }
    default:
      break;
  }
}

bool CProtocolStateByteBus::SendFrame(const CFrame& frame, VARIANT* output) {
  if (output == nullptr) return false;
  Bytes encoded = EncodeFrame(frame.GetBody());
  return !encoded.empty() && CComSafeArrayExt::FromBytes(output, encoded.data(), static_cast<ULONG>(encoded.size()));
}

bool CProtocolStateByteBus::DeliverRecord(VARIANT* result, std::span<const BYTE> bytes) {
  if (result == nullptr || bytes.size() > CWorkingSet::kMaxRecordPayload) return false;
  ULONG total = static_cast<ULONG>(bytes.size() + 6);
  const BYTE head[6] = {0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 1, 1};
  return CComSafeArrayExt::FromBytes(result, head, sizeof head, bytes.data(), static_cast<ULONG>(bytes.size()),
                                     nullptr, 0);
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

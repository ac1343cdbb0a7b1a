#include "protocols/bytebus/protocol_state_bytebus.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/sys/clock.h"

namespace kelo::bytebus {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CProtocolStateByteBus::CProtocolStateByteBus(LONG mode) : mode_(mode), working_set_(MakeManaged<CWorkingSet>()) {
  SelectInitialCommand();
}

CProtocolState* CProtocolStateByteBus::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(receive_, input);
  if (receive_.GetLength() > kMaxReceive) receive_.Consume(receive_.GetLength() - kMaxReceive);
  Service(output, result);
  return this;
}

void CProtocolStateByteBus::Service(VARIANT* output, VARIANT* result) {
  if (!receive_.IsEmpty()) {
    HandleFrame(result);
  } else if (working_set_ && !working_set_->HasPendingHistory() && !working_set_->IsQueueEmpty()) {
    if (auto report = working_set_->PopReport()) DeliverRecord(result, *report);
  }
  ULONGLONG now = GetTickCount64();
  if (now > send_not_before_) {
    if (now - state_entry_ > kResponseTimeoutMs) SetState(StateDisconnected, 0);
    SendNext(output);
  } else {
    // The response time-out counts from the end of a delay.
    state_entry_ = now;
  }
}

CManagedObjectPtr<CFrame> CProtocolStateByteBus::ParseFrame() {
  std::span<const BYTE> bytes(receive_.GetData(), receive_.GetLength());
  std::optional<FrameBounds> bounds = FindFrame(bytes);
  if (!bounds) return nullptr;
  std::optional<Bytes> body = DecodeFrame(bytes, *bounds);
  receive_.Consume(bounds->end + 2);
  if (!body) return nullptr;
  return CreateReceivedFrame(*body);
}

void CProtocolStateByteBus::HandleFrame(VARIANT* result) {
  CManagedObjectPtr<CFrame> frame = ParseFrame();
  if (!frame) return;
  if (auto* information = dynamic_cast<const CFrameInformation*>(frame.Get())) {
    sequence_ = information->GetReceiveSequence();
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
        sequence_ = 0;
        DelaySend(kRetryDelayMs);
      }
      SetState(link_state_, 0);
      break;
    default:
      break;
  }
}

void CProtocolStateByteBus::HandleSupervisory(BYTE control) {
  switch (control) {
    case kControlReceiveReady:
    case kControlReceiveNotReady:
      SetState(link_state_, 0);
      break;
    case kControlReject:
      if (StateNumber() == StateConnected) {
        if (pending_command_ == GetProcessReady || pending_command_ == GetProcessStart) {
          DelaySend(kRetryDelayMs);
        } else if (pending_command_ == GetProcessPrinterHistoryReportCount) {
          working_set_->ResetAll();
          SelectInitialCommand();
          SetState(StateDisconnecting, FlagSendReceiveReady);
        }
      }
      SetState(link_state_, FlagSendReceiveReady);
      break;
    default:
      break;
  }
}

void CProtocolStateByteBus::OnInformation(const CFrameInformation& frame, VARIANT* result) {
  CWorkingSet& ws = *working_set_;
  DWORD next_state = StateNumber();
  std::span<const BYTE> info = frame.GetInformation();
  // The answer's own code decides, whatever was asked.
  switch (frame.GetCode()) {
    case GetProcessLog:
      ws.AddOffset(static_cast<const CFrameInformationGetProcessLog&>(frame).GetBlockLength());
      DeliverRecord(result, info);
      if (ws.IsComplete()) pending_command_ = SetProcessLogReaded;
      break;
    case GetProcessLogInfo:
      ws.SetSize(static_cast<const CFrameInformationGetProcessLogInfo&>(frame).GetLogSize());
      DeliverRecord(result, info);
      pending_command_ = GetProcessLog;
      break;
    case GetProcessReady:
      if (static_cast<const CFrameInformationGetProcessReady&>(frame).IsReady()) {
        pending_command_ = GetProcessLogInfo;
        ws.ResetProgress();
      } else {
        DelaySend(kRetryDelayMs);
      }
      break;
    case SetProcessLogReaded:
      DeliverRecord(result, info);
      ws.ResetProgress();
      if (ws.HasReport()) {
        pending_command_ = GetProcessPrinterReport;
      } else {
        SelectInitialCommand();
        next_state = StateDisconnecting;
      }
      break;
    case GetProcessStart:
      if (static_cast<const CFrameInformationGetProcessStart&>(frame).IsStarted()) {
        ws.ClearOffset();
        if (ws.IsQueueEmpty()) pending_command_ = GetProcessStartInfo;
      } else {
        DelaySend(kRetryDelayMs);
      }
      DeliverRecord(result, info);
      break;
    case GetProcessStartInfo:
      ws.SetHasReport(static_cast<const CFrameInformationGetProcessStartInfo&>(frame).HasReport());
      DeliverRecord(result, info);
      pending_command_ = GetProcessRealtimeInfo;
      break;
    case GetProcessRealtimeInfo: {
      const auto& realtime = static_cast<const CFrameInformationGetProcessRealtimeInfo&>(frame);
      WORD length = realtime.GetBlockLength();
      bool running = realtime.IsRunning();
      if (length != 0) ws.AddOffset(length);
      if (length != 0 || !running) DeliverRecord(result, info);
      if (!running) {
        pending_command_ = GetProcessStopInfo;
      } else if (length == 0) {
        DelaySend(kRetryDelayMs);
      }
      break;
    }
    case GetProcessStopInfo:
      DeliverRecord(result, info);
      pending_command_ = SetProcessLogReaded;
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
      pending_command_ = ws.HasPendingHistory() ? GetProcessPrinterReport : GetProcessStart;
      break;
    case GetProcessPrinterSetNextHistoryReport:
      ws.RestartReport();
      pending_command_ = GetProcessPrinterReport;
      break;
    default:
      return;
  }
  SetState(next_state, FlagSendReceiveReady);
}

bool CProtocolStateByteBus::OnPrinterReport(const CFrameInformationGetProcessPrinterReport& frame, VARIANT* result) {
  CWorkingSet& ws = *working_set_;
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
      pending_command_ = GetProcessPrinterSetNextHistoryReport;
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
  if (!working_set_ || (link_state_ & FlagAwaitingResponse)) return;
  if (link_state_ & FlagSendReceiveReady) {
    if (SendFrame(CFrameSupervisoryReceiveReady(station_address_, sequence_), output)) {
      SetState(link_state_, FlagAwaitingResponse);
    }
    return;
  }
  switch (StateNumber()) {
    case StateDisconnected:
    case StateSnrmSent:
      sequence_ = 0;
      if (SendFrame(CFrameUnnumberedSnrm(station_address_), output)) SetState(StateSnrmSent, FlagAwaitingResponse);
      break;
    case StateDisconnecting:
      if (SendFrame(CFrameUnnumberedDisconnect(station_address_), output)) SetState(link_state_, FlagAwaitingResponse);
      break;
    case StateConnected: {
      CManagedObjectPtr<CFrameInformation> request =
          CreateRequest(pending_command_, station_address_, sequence_, working_set_->GetOffset());
      if (request && SendFrame(*request, output)) SetState(link_state_, FlagAwaitingResponse);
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
  if (mode_ == ModeProcessStart) {
    pending_command_ = working_set_->HasPendingHistory() ? GetProcessPrinterHistoryReportCount : GetProcessStart;
  } else {
    pending_command_ = GetProcessReady;
  }
}

void CProtocolStateByteBus::SetState(DWORD state, DWORD flags) {
  link_state_ = flags | (state & kStateMask);
  state_entry_ = GetTickCount64();
}

void CProtocolStateByteBus::DelaySend(ULONGLONG ms) { send_not_before_ = GetTickCount64() + ms; }

}  // namespace kelo::bytebus

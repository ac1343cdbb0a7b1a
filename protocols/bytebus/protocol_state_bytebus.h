// CProtocolStateByteBus: the host side of a ByteBus link. It sets the link
// up with SNRM, asks one command per information frame, acknowledges every
// answer with RR and takes the link down with DISC after each transfer;
// answers go to the parser as records (magic 0xFEED, length, 1, 1, data).
#pragma once

#include <span>

#include "protocols/bytebus/bytebus_frame.h"
#include "protocols/bytebus/frame_information.h"
#include "protocols/bytebus/working_set.h"
#include "protocols/framework/protocol_state.h"

namespace kelo::bytebus {

class CProtocolStateByteBus : public kelo::protocols::CProtocolState {
 public:
  enum Mode : LONG { ModeProcessLog = 0, ModeProcessStart = 1 };
  enum LinkState : DWORD { StateDisconnected = 0, StateSnrmSent = 1, StateDisconnecting = 2, StateConnected = 3 };
  static constexpr DWORD FlagAwaitingResponse = 0x80000000;
  static constexpr DWORD FlagSendReceiveReady = 0x40000000;
  static constexpr DWORD kStateMask = 0x0FFFFFFF;
  static constexpr ULONGLONG kResponseTimeoutMs = 10000;
  static constexpr ULONGLONG kRetryDelayMs = 1000;
  // Bytes that never complete a frame are not kept beyond this; it still
  // holds the longest frame whose information fits one record.
  static constexpr ULONG kMaxReceive = 0xFFF0;

  // Command codes of the information frames.
  enum Command : BYTE {
    GetProcessReady = kByteBusGetProcessReady,
    GetProcessLogInfo = kByteBusGetProcessLogInfo,
    GetProcessLog = kByteBusGetProcessLog,
    SetProcessLogReaded = kByteBusSetProcessLogReaded,
    GetProcessStart = kByteBusGetProcessStart,
    GetProcessStartInfo = kByteBusGetProcessStartInfo,
    GetProcessStopInfo = kByteBusGetProcessStopInfo,
    GetProcessRealtimeInfo = kByteBusGetProcessRealtimeInfo,
    GetProcessPrinterReport = kByteBusGetProcessPrinterReport,
    GetProcessPrinterHistoryReportCount = kByteBusGetProcessPrinterHistoryReportCount,
    GetProcessPrinterSetNextHistoryReport = kByteBusGetProcessPrinterSetNextHistoryReport,
  };

  explicit CProtocolStateByteBus(LONG mode);

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  DWORD GetLinkState() const { return link_state_; }
  BYTE GetPendingCommand() const { return pending_command_; }
  BYTE GetSequence() const { return sequence_; }
  const CWorkingSet& GetWorkingSet() const { return *working_set_; }
  ULONG GetReceiveLength() const { return receive_.GetLength(); }

  // A record of the bytes for the parser; false when they do not fit one.
  static bool DeliverRecord(VARIANT* result, std::span<const BYTE> bytes);

 private:
  void Service(VARIANT* output, VARIANT* result);
  // The frame at the start of the receive buffer, which is consumed through
  // its DLE ETX; none while it is incomplete or when it is not a frame.
  kelo::corelib::CManagedObjectPtr<CFrame> ParseFrame();
  void HandleFrame(VARIANT* result);
  // control: the received frame class's own control byte (frame.h).
  void HandleUnnumbered(BYTE control);
  void HandleSupervisory(BYTE control);
  void OnInformation(const CFrameInformation& frame, VARIANT* result);
  // True when the transfer is over and the link is to be taken down.
  bool OnPrinterReport(const CFrameInformationGetProcessPrinterReport& frame, VARIANT* result);
  void SendNext(VARIANT* output);
  bool SendFrame(const CFrame& frame, VARIANT* output);
  void SelectInitialCommand();

  DWORD StateNumber() const { return link_state_ & kStateMask; }
  void SetState(DWORD state, DWORD flags);
  void DelaySend(ULONGLONG ms);

  kelo::protocols::CBuffer receive_;
  DWORD link_state_ = StateDisconnected;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG state_entry_ = 0;
  ULONGLONG send_not_before_ = 0;
  BYTE station_address_ = 1;
  BYTE sequence_ = 0;
  BYTE pending_command_ = 0;
  LONG mode_;
  kelo::corelib::CManagedObjectPtr<CWorkingSet> working_set_;
};

}  // namespace kelo::bytebus

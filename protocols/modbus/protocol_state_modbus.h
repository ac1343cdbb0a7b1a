// CProtocolStateModBus: the host side of the text command link. It walks a
// fixed command sequence that follows the device's activity (idle, cycle
// running, cycle finished), hands each useful "ACK" answer to the parser as
// one text line (command word, "|", items, "UPTIME <10 ms>}", CR LF), asks
// "CONT" for every 80 bytes of a long answer, and logs all traffic. Asked
// for the device message (hint kProtocolHintDeviceMessage), it says why a
// device that answers only with errors records nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "protocols/framework/protocol_state.h"
#include "platform/corelib/system/uptime.h"
#include "protocols/modbus/refusal_run.h"
#include "protocols/modbus/traffic_log.h"

namespace kelo::modbus {

class CProtocolStateModBus : public kelo::protocols::CProtocolState {
 public:
  enum State : DWORD { StateReady = 0, StateAnswered = 1, StateCommandOut = 2 };
  static constexpr ULONGLONG kAnswerTimeoutMs = 10000;
  static constexpr ULONG kBlockSize = 80;
  // A line longer than this without its CR LF is noise: it is dropped
  // rather than kept growing (the device's own lines are far shorter).
  static constexpr ULONG kMaxLine = 1024 * kBlockSize;
  static constexpr WORD kFirstCommand = 1;

  explicit CProtocolStateModBus(std::unique_ptr<kelo::modbus::CTrafficLog> log = nullptr);

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;
  kelo::protocols::CProtocolState* OnControl(VARIANT* hint, VARIANT* in, VARIANT* out) override;

  DWORD GetDialogueState() const { return state_; }
  WORD GetCommandIndex() const { return command_index_; }
  ULONG GetReceiveLength() const { return receive_.GetLength(); }

  // The command word of an index; empty for the indices without one.
  static std::string_view CommandWord(WORD index);

 private:
  void Step(VARIANT* output, VARIANT* result);
  void HandleLine(std::string_view line, VARIANT* result);
  void HandleAck(const std::string& items, VARIANT* result);
  void SendCommand(std::string_view word, VARIANT* output);
  void PassOn(const std::string& items, VARIANT* result);
  void Pause(ULONGLONG ms);
  void Restart();
  // An error answer: the dialogue starts again.
  void Refused(std::string_view word);
  void SetState(DWORD state);

  kelo::protocols::CBuffer receive_;
  DWORD state_ = StateReady;
  // 64-bit ticks: the time-out and the pauses stay right across the 32-bit tick wrap.
  ULONGLONG state_tick_ = 0;
  ULONGLONG pause_until_ = 0;
  kelo::corelib::CUptime uptime_;
  WORD command_index_ = kFirstCommand;
  LONG block_count_ = -1;
  std::unique_ptr<kelo::modbus::CTrafficLog> log_;
  CRefusalRun refusals_;
};

}  // namespace kelo::modbus

#include "protocols/modbus/protocol_state_modbus.h"

#include <array>

#include "platform/contracts/protocol_interfaces.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"
#include "protocols/framework/device_message.h"
#include "protocols/modbus/command_line.h"
#include "platform/sys/clock.h"

namespace kelo::modbus {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CBuffer;
using kelo::protocols::CProtocolState;
using kelo::protocols::kProtocolHintDeviceMessage;
using kelo::corelib::CComSafeArrayExt;

namespace {

constexpr std::array<std::string_view, 14> kCommands = {
    "SETRMC", "ID", "STCNG", "STATUS", "TEMP", "STCNG", "STATUS", "DLEV", "TLIM", "WLVL", "", "", "GETERR", "ENDO"};
constexpr std::string_view kContinue = "CONT";
constexpr ULONGLONG kIdlePauseMs = 1000, kRunningPauseMs = 300;

bool IsErrorItem(std::string_view key, std::string_view value) {
  return key == "LOGER" || key == "DECER" || key == "TRANSER" || (key == "SYNTX" && value != "NOCONT");
}

}  // namespace

CProtocolStateModBus::CProtocolStateModBus(std::unique_ptr<CTrafficLog> log)
    : state_tick_(GetTickCount64()), log_(log ? std::move(log) : std::make_unique<CTrafficLog>()) {}

std::string_view CProtocolStateModBus::CommandWord(WORD index) {
  return index < kCommands.size() ? kCommands[index] : std::string_view();
}

CProtocolState* CProtocolStateModBus::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  CBuffer chunk;
  if (AppendInputBytes(chunk, input)) {
    log_->Write(std::string_view(reinterpret_cast<const char*>(chunk.GetData()), chunk.GetLength()));
    receive_.AppendFrom(chunk);
  }
  Step(output, result);
  return this;
}

CProtocolState* CProtocolStateModBus::OnControl(VARIANT* hint, VARIANT*, VARIANT* out) {
  CComVariant value;
  if (hint == nullptr || out == nullptr || FAILED(value.ChangeType(VT_I4, hint))) return this;
  if (value.lVal == kProtocolHintDeviceMessage) kelo::protocols::AnswerDeviceMessage(refusals_.Message(), out);
  return this;
}

void CProtocolStateModBus::Step(VARIANT* output, VARIANT* result) {
  // Read on every call, so the up-time sees each wrap of the 32-bit tick.
  uptime_.GetMilliseconds();
  if (!receive_.IsEmpty()) {
    std::string_view text(reinterpret_cast<const char*>(receive_.GetData()), receive_.GetLength());
    size_t end = text.find(kLineEnd);
    if (end == std::string_view::npos) {
      ULONG size = receive_.GetLength();
      if (size > kMaxLine) {
        receive_.Clear();
        block_count_ = -1;
      } else if (size % kBlockSize == 0 && static_cast<LONG>(size / kBlockSize) != block_count_) {
        block_count_ = static_cast<LONG>(size / kBlockSize);
        SendCommand(kContinue, output);
        state_tick_ = GetTickCount64();
      }
    } else {
      block_count_ = -1;
      HandleLine(text.substr(0, end), result);
      receive_.Consume(static_cast<ULONG>(end + kLineEnd.size()));
    }
  }

  ULONGLONG now = GetTickCount64();
  if (now <= pause_until_) {
    state_tick_ = now;
    return;
  }
  if (now - state_tick_ > kAnswerTimeoutMs) {
    receive_.Clear();
    block_count_ = -1;
    SetState(StateReady);
  }
  if (state_ == StateReady || state_ == StateAnswered) {
    SendCommand(CommandWord(command_index_), output);
    SetState(StateCommandOut);
    if (command_index_ == 0) command_index_ = kFirstCommand;
  }
}

void CProtocolStateModBus::HandleLine(std::string_view line, VARIANT* result) {
  std::optional<AnswerLine> answer = ParseAnswerLine(line);
  if (!answer) return;
  if (answer->status == "NACK") return Refused(answer->status);
  if (answer->status != "ACK") return;

  std::string_view items = answer->items;
  while (!items.empty()) {
    size_t end = items.find('}');
    std::string_view item = items.substr(0, end);
    size_t blank = item.find(' ');
    std::string_view key = item.substr(0, blank);
    std::string_view value = blank == std::string_view::npos ? std::string_view() : item.substr(blank + 1);
    if (IsErrorItem(key, value)) return Refused(key);
    if (key == "SYNTX") return refusals_.NoteAnswer();
    if (end == std::string_view::npos) break;
    items.remove_prefix(end + 1);
  }
  refusals_.NoteAnswer();
  HandleAck(answer->items, result);
}

void CProtocolStateModBus::HandleAck(const std::string& items, VARIANT* result) {
  bool idle = GetFieldValue("ACTY", items) == "IDLE";
  bool nothing_changed = FirstItem(items).empty();
  WORD next = command_index_;
  switch (command_index_) {
    case 1:  // ID
      PassOn(items, result);
      next = 2;
      break;
    case 2:  // STCNG while idle
      if (nothing_changed) Pause(kIdlePauseMs);
      next = nothing_changed ? 2 : 3;
      break;
    case 3:  // STATUS while idle
      if (idle) {
        Pause(kIdlePauseMs);
      } else {
        PassOn(items, result);
        next = 4;
      }
      break;
    case 4:  // TEMP
      PassOn(items, result);
      next = 5;
      break;
    case 5:  // STCNG while running
      if (nothing_changed) Pause(kRunningPauseMs);
      next = nothing_changed ? 4 : 6;
      break;
    case 6:  // STATUS while running
      PassOn(items, result);
      if (idle) Pause(kRunningPauseMs);
      next = idle ? 7 : 4;
      break;
    case 7:  // DLEV
    case 8:  // TLIM
      PassOn(items, result);
      next = static_cast<WORD>(command_index_ + 1);
      break;
    case 9:  // WLVL
      PassOn(items, result);
      next = 12;
      break;
    case 12:  // GETERR
      PassOn(items, result);
      next = 13;
      break;
    case 13:  // ENDO
      PassOn(items, result);
      next = kFirstCommand;
      break;
    default:
      return;
  }
  command_index_ = next;
  SetState(StateAnswered);
}

void CProtocolStateModBus::SendCommand(std::string_view word, VARIANT* output) {
  if (word.empty() || output == nullptr) return;
  std::string line = BuildCommandLine(word);
  log_->Write(line);
  // A continuation asked in the same call goes out first.
  CComVariant before(*output);
  CComSafeArrayExt::AppendBytes(output, before, line.data(), static_cast<ULONG>(line.size()));
}

void CProtocolStateModBus::PassOn(const std::string& items, VARIANT* result) {
  if (result == nullptr) return;
  std::string record(CommandWord(command_index_));
  record += "|";
  record += items;
  record += "UPTIME " + std::to_string(uptime_.GetHundredths()) + "}";
  record += kLineEnd;
  CComSafeArrayExt::FromBytes(result, record.data(), static_cast<ULONG>(record.size()));
}

void CProtocolStateModBus::Pause(ULONGLONG ms) { pause_until_ = GetTickCount64() + ms; }

void CProtocolStateModBus::Restart() {
  command_index_ = 0;
  SetState(StateAnswered);
}

void CProtocolStateModBus::Refused(std::string_view word) {
  refusals_.NoteError(word);
  Restart();
}

void CProtocolStateModBus::SetState(DWORD state) {
  state_ = state;
  state_tick_ = GetTickCount64();
}

}  // namespace kelo::modbus

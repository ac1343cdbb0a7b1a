#include "transports/serial/serial.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/base/winerror.h"
#include "platform/corelib/variants/byte_chunk.h"
#include "platform/corelib/system/thread_base.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/events.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/waiting.h"
#include "transports/serial/serial_messages.h"

namespace kelo::serial {

using kelo::protocols::kProtocolHintCts;
using kelo::corelib::SleepPumping;

namespace msg = messages;

namespace {

constexpr LONG kRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                           19200, 38400, 56000, 57600, 115200, 128000, 256000};

DWORD NormalRate(LONG rate) {
  for (LONG r : kRates)
    if (r == rate) return static_cast<DWORD>(rate);
  return 38400;
}

// A driver that rounds a rate by more than this has not given it.
bool RateGiven(DWORD wanted, DWORD got) {
  DWORD diff = wanted > got ? wanted - got : got - wanted;
  return static_cast<ULONGLONG>(diff) * 100 <= static_cast<ULONGLONG>(wanted) * 3;
}

}  // namespace

std::string SerialDevicePath(LPCSTR port) {
  std::string name = port ? port : "";
  if (name.rfind("\\\\.\\", 0) == 0) name.erase(0, 4);
  if (!name.empty() && name.find('/') == std::string::npos) name = "/dev/" + name;
  return name;
}

CSerial::CSerial(std::unique_ptr<ISerialLine> line)
    : line_(line ? std::move(line) : CreateTermiosLine()),
      stop_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CSerial::~CSerial() {
  if (line_->IsOpen()) line_->Close();
  if (stop_event_ != nullptr) CloseHandle(stop_event_);
}

LONG CSerial::Failure(DWORD error, LPCSTR message) {
  last_error_ = static_cast<LONG>(error);
  Trace(message);
  return last_error_;
}

LONG CSerial::Failure(DWORD error, LPCSTR operation, LPCSTR text) {
  CString message(operation);
  message += text;
  return Failure(error, message.GetString());
}

bool CSerial::StopSignalled() const {
  return stop_event_ != nullptr && WaitForSingleObject(stop_event_, 0) == WAIT_OBJECT_0;
}

void CSerial::SignalStop() {
  if (stop_event_ != nullptr) SetEvent(stop_event_);
  line_->Interrupt();
}

void CSerial::OnEvent(LONG, LONG) {}

LONG CSerial::Open(LPCSTR port, DWORD input_queue, DWORD output_queue) {
  Succeed();
  if (IsOpen()) return Failure(ERROR_ALREADY_INITIALIZED, msg::kOpenAlreadyOpened);
  if (stop_event_ == nullptr) return Failure(ERROR_NOT_ENOUGH_MEMORY, msg::kOpenEvents);
  OnEvent(kEventOpenBegins, 0);
  if (!line_->Open(SerialDevicePath(port))) return Failure(line_->LastError(), msg::kOpenUnable);
  if (!line_->SetQueueSizes(input_queue, output_queue)) {
    LONG error = Failure(line_->LastError(), msg::kOpenSetup);
    Close();
    return last_error_ = error;
  }
  close_requested_ = false;
  port_event_mask_ = kDefaultEventMask;
  event_ = 0xFFFFFFFF;
  SetBaudRate(baud_rate_);
  SetParity(parity_);
  SetDataBits(data_bits_);
  SetStopBits(stop_bits_);
  SetHandshaking(handshaking_);
  SetControlLines(control_lines_);
  SetNetworkLayer(network_layer_);
  SetReadTimeout(0);
  OnEvent(kEventOpened, 0);
  return last_error_;
}

LONG CSerial::Close() {
  Succeed();
  if (IsOpen()) {
    OnEvent(kEventClosing, 0);
    line_->Close();
  }
  return 0;
}

bool CSerial::ReadState(LPCSTR operation, LineSettings* settings) {
  if (line_->GetSettings(settings)) return true;
  Failure(line_->LastError(), operation, msg::kStateRead);
  return false;
}

LONG CSerial::WriteState(LPCSTR operation, const LineSettings& settings, LineSettings* applied) {
  LineSettings given;
  if (!line_->SetSettings(settings, &given)) return Failure(line_->LastError(), operation, msg::kStateWrite);
  if (applied != nullptr) *applied = given;
  return last_error_;
}

LONG CSerial::SetBaudRate(LONG rate) {
  Succeed();
  if (!IsOpen()) {
    baud_rate_ = rate;
    return 0;
  }
  LineSettings s;
  if (!ReadState("CSerial::SetBaudRate", &s)) return last_error_;
  s.baudRate = NormalRate(rate);
  LineSettings applied;
  bool given = line_->SetSettings(s, &applied) && RateGiven(s.baudRate, applied.baudRate);
  if (given) return 0;
  if (s.baudRate == 38400) return Failure(line_->LastError(), "CSerial::SetBaudRate", msg::kStateWrite);
  char text[160];
  std::snprintf(text, sizeof text, msg::kBaudRefused, static_cast<unsigned>(s.baudRate));
  Trace(text);
  s.baudRate = 38400;
  return WriteState("CSerial::SetBaudRate", s);
}

LONG CSerial::SetParity(LONG code) {
  Succeed();
  if (!IsOpen()) {
    parity_ = code;
    return 0;
  }
  LineSettings s;
  if (!ReadState("CSerial::SetParity", &s)) return last_error_;
  static constexpr LineParity kParities[] = {LineParity::kNone, LineParity::kOdd, LineParity::kEven,
                                             LineParity::kMark, LineParity::kSpace};
  if (code >= 0 && code <= 4) {
    s.parity = kParities[code];
    s.parityCheck = code != 0;
  } else {
    // 5 and 6 carry the ninth bit of the Sm1 layer: no checking.
    s.parity = code == 5 ? LineParity::kMark : code == 6 ? LineParity::kSpace : LineParity::kNone;
    s.parityCheck = false;
  }
  return WriteState("CSerial::SetParity", s);
}

LONG CSerial::SetDataBits(LONG bits) {
  Succeed();
  if (!IsOpen()) {
    data_bits_ = bits;
    return 0;
  }
  LineSettings s;
  if (!ReadState("CSerial::SetDataBits", &s)) return last_error_;
  s.dataBits = static_cast<BYTE>(bits >= 5 && bits <= 8 ? bits : 8);
  return WriteState("CSerial::SetDataBits", s);
}

LONG CSerial::SetStopBits(LONG code) {
  Succeed();
  if (!IsOpen()) {
    stop_bits_ = code;
    return 0;
  }
  LineSettings s;
  if (!ReadState("CSerial::SetStopBits", &s)) return last_error_;
  s.stopBits = static_cast<BYTE>(code >= 0 && code <= 2 ? code : 0);
  LineSettings applied;
  WriteState("CSerial::SetStopBits", s, &applied);
  if (last_error_ == 0 && s.stopBits == 1 && applied.stopBits != 1) Trace(msg::kStopBitsMapped);
  return last_error_;
}

LONG CSerial::SetHandshaking(LONG mode) {
  Succeed();
  if (!IsOpen()) {
    handshaking_ = mode;
    return 0;
  }
  LineSettings s;
  if (!ReadState("CSerial::SetHandshaking", &s)) return last_error_;
  bool hardware = mode == 1, software = mode == 2;
  s.ctsFlow = s.dsrFlow = hardware;
  s.dtrControl = s.rtsControl = hardware ? LineControl::kHandshake : LineControl::kDisable;
  s.xonXoffIn = s.xonXoffOut = software;
  if (WriteState("CSerial::SetHandshaking", s) != 0) return last_error_;
  if (hardware) Trace(msg::kDsrFlowMissing);
  if ((mode == 0 || mode == 2 || mode == -1) && (control_lines_ == 0 || control_lines_ == -1)) SetControlLines(2);
  return last_error_;
}

LONG CSerial::SetEventChar(BYTE character, BOOL enable) {
  Succeed();
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::SetEventChar", msg::kDeviceNotOpen);
  LineSettings s;
  if (!ReadState("CSerial::SetEventChar", &s)) return last_error_;
  s.eventChar = static_cast<char>(character);
  if (WriteState("CSerial::SetEventChar", s) == 0 && enable) port_event_mask_ |= kLineRxFlag;
  return last_error_;
}

LONG CSerial::SetEventMask(DWORD mask) {
  Succeed();
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::SetEventMask", msg::kDeviceIsNotOpen);
  port_event_mask_ = mask;
  return 0;
}

LONG CSerial::SetReadTimeout(LONG mode) {
  Succeed();
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::SetReadTimeout", msg::kDeviceIsNotOpen);
  if (mode != 0 && mode != 1) return last_error_ = E_INVALIDARG;
  read_mode_ = mode;
  return 0;
}

LONG CSerial::SetControlLines(LONG code) {
  Succeed();
  if (!IsOpen()) {
    control_lines_ = code;
    return 0;
  }
  if (code == 2) {
    if (!line_->SetModemLine(ModemLine::kDtr, true)) Trace(msg::kSetDtr);
    if (!line_->SetModemLine(ModemLine::kRts, true)) Trace(msg::kSetRts);
  } else if (code == 1) {
    if (!line_->SetModemLine(ModemLine::kDtr, false)) Trace(msg::kClrDtr);
    if (!line_->SetModemLine(ModemLine::kRts, false)) Trace(msg::kClrRts);
  }
  return 0;
}

LONG CSerial::SetNetworkLayer(LONG layer) {
  Succeed();
  if (!IsOpen()) {
    network_layer_ = layer;
    return 0;
  }
  if (network_layer_ == kLayerSm1) port_event_mask_ |= kLineTxEmpty;
  return 0;
}

LONG CSerial::GetBaudRate() {
  Succeed();
  LineSettings s;
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::GetBaudRate", msg::kDeviceIsNotOpen), -1;
  if (!line_->GetSettings(&s)) return Failure(line_->LastError(), "CSerial::GetBaudRate", msg::kDcbRead), -1;
  return static_cast<LONG>(s.baudRate);
}

LONG CSerial::GetParity() {
  Succeed();
  LineSettings s;
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::GetParity", msg::kDeviceIsNotOpen), -1;
  if (!line_->GetSettings(&s)) return Failure(line_->LastError(), "CSerial::GetParity", msg::kDcbRead), -1;
  return s.parityCheck ? static_cast<LONG>(s.parity) : 0;
}

LONG CSerial::GetDataBits() {
  Succeed();
  LineSettings s;
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::GetDataBits", msg::kDeviceIsNotOpen), -1;
  if (!line_->GetSettings(&s)) return Failure(line_->LastError(), "CSerial::GetDataBits", msg::kDcbRead), -1;
  return s.dataBits;
}

LONG CSerial::GetStopBits() {
  Succeed();
  LineSettings s;
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::GetStopBits", msg::kDeviceIsNotOpen), -1;
  if (!line_->GetSettings(&s)) return Failure(line_->LastError(), "CSerial::GetStopBits", msg::kDcbRead), -1;
  return s.stopBits;
}

LONG CSerial::GetHandShaking() {
  Succeed();
  LineSettings s;
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::GetHandShaking", msg::kDeviceIsNotOpen), -1;
  if (!line_->GetSettings(&s)) return Failure(line_->LastError(), "CSerial::GetHandShaking", msg::kDcbRead), -1;
  if (s.dtrControl == LineControl::kHandshake && s.rtsControl == LineControl::kHandshake) return 1;
  if (s.xonXoffIn && s.xonXoffOut) return 2;
  return 0;
}

BYTE CSerial::GetEventChar() {
  Succeed();
  LineSettings s;
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::GetEventChar", msg::kDeviceIsNotOpen), 0;
  if (!line_->GetSettings(&s)) return Failure(line_->LastError(), "CSerial::GetEventChar", msg::kDcbRead), 0;
  return static_cast<BYTE>(s.eventChar);
}

DWORD CSerial::GetEventMask() {
  Succeed();
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::GetEventMask", msg::kDeviceIsNotOpen), 0;
  return port_event_mask_;
}

BOOL CSerial::ModemBit(DWORD bit, LPCSTR operation) {
  Succeed();
  DWORD status = 0;
  if (!line_->GetModemStatus(&status)) return Failure(line_->LastError(), operation, msg::kModemStatus), FALSE;
  return (status & bit) ? TRUE : FALSE;
}

LONG CSerial::Purge() {
  Succeed();
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::Purge", msg::kDeviceIsNotOpen);
  if (!line_->Purge()) return Failure(line_->LastError(), msg::kPurge);
  return 0;
}

LONG CSerial::GetLastSerialError() {
  Succeed();
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::GetLastSerialError", msg::kDeviceIsNotOpen), -1;
  DWORD errors = 0;
  if (!line_->ClearErrors(&errors)) return Failure(line_->LastError(), msg::kSerialStatus), -1;
  return static_cast<LONG>(errors);
}

DWORD CSerial::TakeEvent() {
  DWORD event = event_;
  event_ = 0xFFFFFFFF;
  return event;
}

LONG CSerial::Write(const void* bytes, DWORD length, DWORD* written, DWORD timeout) {
  Succeed();
  DWORD count = 0;
  if (written != nullptr) *written = 0;
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::Write", msg::kDeviceIsNotOpen);
  DWORD limit = timeout == INFINITE ? write_timeout_ : timeout;
  LineResult r = line_->Write(bytes, length, &count, limit);
  if (written != nullptr) *written = count;
  switch (r) {
    case LineResult::kDone: return 0;
    case LineResult::kCancelled: return Failure(ERROR_CANCELLED, msg::kWriteCanceled);
    case LineResult::kTimeout: return Failure(ERROR_TIMEOUT, msg::kWriteTimeout);
    case LineResult::kFailed: break;
  }
  return Failure(line_->LastError(), count == 0 ? msg::kWriteUnable : msg::kWriteWait);
}

LONG CSerial::Read(void* buffer, DWORD length, DWORD* read) {
  Succeed();
  DWORD count = 0;
  if (read != nullptr) *read = 0;
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::Read", msg::kDeviceIsNotOpen);
  if (!line_->Read(buffer, length, &count)) return Failure(line_->LastError(), msg::kReadUnable);
  if (read != nullptr) *read = count;
  return 0;
}

LONG CSerial::WaitEvent(DWORD timeout) {
  Succeed();
  if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, "CSerial::WaitEvent", msg::kDeviceIsNotOpen);
  DWORD events = 0;
  switch (line_->WaitEvent(port_event_mask_, timeout, &events)) {
    case LineResult::kDone: event_ = events; return 0;
    case LineResult::kCancelled: return Failure(ERROR_CANCELLED, msg::kWaitCanceled);
    case LineResult::kTimeout: return Failure(ERROR_TIMEOUT, msg::kWaitTimeout);
    case LineResult::kFailed: break;
  }
  return Failure(line_->LastError(), msg::kWaitArrive);
}

LONG CSerial::ThreadProc() {
  for (;;) {
    if (!IsOpen()) return Failure(ERROR_INVALID_HANDLE, msg::kWaitStart);
    DWORD events = 0;
    LineResult r = line_->WaitEvent(port_event_mask_, tick_ms_, &events);
    if (StopSignalled()) return Succeed();
    switch (r) {
      case LineResult::kDone: {
        event_ = events;
        DWORD mask = TakeEvent();
        DWORD errors = 0;
        if (!line_->ClearErrors(&errors)) Failure(line_->LastError(), msg::kClearErrors);
        if (mask != 0) {
          if (protocol_) {
            ProcessProtocol();
          } else {
            OnEvent(static_cast<LONG>(mask), static_cast<LONG>(errors));
          }
        }
        break;
      }
      case LineResult::kTimeout:
        if (protocol_) {
          ProcessProtocol();
        } else {
          OnEvent(kEventTick, 0);
        }
        break;
      case LineResult::kCancelled:
        // Another thread asked for the port to go: this thread closes it.
        if (close_requested_) return last_error_ = ERROR_OPERATION_ABORTED;
        line_->ClearInterrupt();
        break;
      case LineResult::kFailed:
        return Failure(line_->LastError(), msg::kWaitArrive);
    }
  }
}

void CSerial::CreateProtocol() {
  protocol_.Create(std::string_view(protocol_class_.GetString()), protocol_parameters_.Get());
}

void CSerial::OnProtocolData(transports::ArrayChunk chunk) {
  OnData(chunk.Data(), static_cast<DWORD>(chunk.Size()));
}

void CSerial::WriteOutput(const VARIANT& output) {
  corelib::SafeArrayBytes view(output);
  std::span<const BYTE> bytes = view.Bytes();
  if (bytes.empty()) return;
  DWORD count = static_cast<DWORD>(bytes.size());
  DWORD written = 0;
  if (network_layer_ != kLayerSm1 || count < 2) {
    Write(bytes.data(), count, &written, INFINITE);
    return;
  }
  // The address byte goes with the ninth bit set (mark), the data with
  // it clear (space), once the address has left the transmitter.
  SetParity(5);
  Write(bytes.data(), 1, &written, INFINITE);
  if (WaitEvent(write_timeout_) == 0) {
    SleepPumping(2);
    SetParity(6);
    Write(bytes.data() + 1, count - 1, &written, INFINITE);
  } else {
    Write(bytes.data(), count, &written, INFINITE);
  }
}

void CSerial::ProcessProtocol() {
  if (!protocol_) return;
  // Without memory for the read the bytes wait in the line's queue; the
  // protocol still gets its tick.
  transports::ArrayChunk input(kReadChunk);
  DWORD read = 0;
  if (input.Capacity() != 0) Read(input.Data(), kReadChunk, &read);
  input.Resize(read);
  if (network_layer_ == kLayerSendOnCts) {
    VARIANT cts;
    VariantInit(&cts);
    cts.vt = VT_BOOL;
    cts.boolVal = GetCTS() ? VARIANT_TRUE : VARIANT_FALSE;
    protocol_.Control(kProtocolHintCts, cts);
  }
  transports::ProtocolStep step = protocol_.Pass(input);
  WriteOutput(step.output);
  if (step.status) {
    OnEvent(kEventLinkStatus, static_cast<LONG>(*step.status));
  } else if (!step.data.IsEmpty()) {
    OnProtocolData(std::move(step.data));
  }
  protocol_message_.Show(protocol_, [this](LPCSTR text) { return OnProtocolMessage(text); });
}

}  // namespace kelo::serial

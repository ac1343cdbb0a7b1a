// CSerial: the port engine. It keeps the port settings while the port is
// closed and applies them when it opens; it reads without blocking, writes
// and waits with time-outs that a stop request cuts short, runs the event
// loop with its 100 ms tick and the protocol step. It reports only through
// its callbacks: OnEvent, OnData (or OnProtocolData and OnProtocolMessage)
// and Trace.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/contracts/protocol_interfaces.h"
#include "platform/sys/waiting.h"
#include "transports/framework/array_chunk.h"
#include "transports/framework/protocol_message.h"
#include "transports/framework/protocol_stage.h"
#include "transports/serial/serial_line.h"

namespace kelo::serial {

// The device path of a port name: without the "\\.\" prefix, and under
// /dev when the name is a bare device name (ttyUSB0).
std::string SerialDevicePath(LPCSTR port);

class CSerial {
 public:
  // Codes of OnEvent besides a line-event mask.
  enum EventCode : LONG {
    kEventOpenBegins = -5,
    kEventOpened = -4,
    kEventClosing = -3,
    kEventLinkStatus = -2,
    kEventTick = -1,
  };
  enum NetworkLayer : LONG { kLayerNone = 0, kLayerSm1 = 1, kLayerSendOnCts = 2 };
  static constexpr DWORD kDefaultEventMask = kLineRxChar | kLineBreak | kLineError;
  static constexpr DWORD kReadChunk = 4096;

  // A null line is the platform's serial line.
  explicit CSerial(std::unique_ptr<ISerialLine> line = nullptr);
  virtual ~CSerial();
  CSerial(const CSerial&) = delete;
  CSerial& operator=(const CSerial&) = delete;

  LONG Open(LPCSTR port, DWORD input_queue, DWORD output_queue);
  LONG Close();

  LONG SetBaudRate(LONG rate);
  LONG SetParity(LONG code);
  LONG SetDataBits(LONG bits);
  LONG SetStopBits(LONG code);
  LONG SetHandshaking(LONG mode);
  LONG SetEventChar(BYTE character, BOOL enable);
  LONG SetEventMask(DWORD mask);
  LONG SetReadTimeout(LONG mode);
  LONG SetControlLines(LONG code);
  LONG SetNetworkLayer(LONG layer);

  LONG GetBaudRate();
  LONG GetParity();
  LONG GetDataBits();
  LONG GetStopBits();
  LONG GetHandShaking();
  BYTE GetEventChar();
  DWORD GetEventMask();

  // Time-out INFINITE means the write time-out (10000 ms).
  LONG Write(const void* bytes, DWORD length, DWORD* written, DWORD timeout);
  LONG Read(void* buffer, DWORD length, DWORD* read);
  // Waits for the next event of the port's mask into the event member.
  LONG WaitEvent(DWORD timeout);
  // The event loop: runs until the stop event, or ends with the error that
  // broke the line.
  LONG ThreadProc();

  virtual void OnEvent(LONG code, LONG value);
  virtual void OnData(const BYTE* bytes, DWORD length) = 0;
  // What the protocol step passes on for the parser (never empty), in the
  // array the protocol answered; by default its bytes go to OnData.
  virtual void OnProtocolData(transports::ArrayChunk chunk);
  // The protocol's device message after a pass that changed it (ANSI; empty
  // takes it back). False when it could not be written: it comes again after
  // the next pass. By default it goes nowhere.
  virtual bool OnProtocolMessage(LPCSTR text) { return true; }
  virtual void Trace(LPCSTR message) = 0;

  BOOL GetCTS() { return ModemBit(kModemCts, "CSerial::GetCTS"); }
  BOOL GetDSR() { return ModemBit(kModemDsr, "CSerial::GetDSR"); }
  BOOL GetRing() { return ModemBit(kModemRing, "CSerial::GetRing"); }
  BOOL GetRLSD() { return ModemBit(kModemRlsd, "CSerial::GetRLSD"); }
  LONG Purge();
  LONG GetLastSerialError();
  bool IsOpen() const { return line_->IsOpen(); }
  LONG GetLastError() const { return last_error_; }
  DWORD TakeEvent();

  void SetProtocolClass(LPCSTR class_text) { protocol_class_ = class_text; }
  const CString& GetProtocolClass() const { return protocol_class_; }
  void SetProtocolParameters(IDispatch* parameters) { protocol_parameters_ = parameters; }
  void CreateProtocol();
  void ReleaseProtocol() { protocol_.Release(); }
  // A protocol made by the caller instead of by class (hosts and tests).
  void UseProtocol(kelo::protocols::IProtocol* protocol) { protocol_.Use(protocol); }
  kelo::protocols::IProtocol* GetProtocol() const { return protocol_.Get(); }
  // One read of the line passed through the protocol: the read lands in
  // the array the protocol takes as input, its answer for the parser moves
  // on as a chunk (OnProtocolData), and then the protocol is asked for its
  // device message (OnProtocolMessage).
  void ProcessProtocol();

  // The kept settings (what the next Open applies).
  LONG KeptBaudRate() const { return baud_rate_; }
  LONG KeptParity() const { return parity_; }
  LONG KeptDataBits() const { return data_bits_; }
  LONG KeptStopBits() const { return stop_bits_; }
  LONG KeptHandshaking() const { return handshaking_; }
  LONG KeptControlLines() const { return control_lines_; }
  LONG KeptNetworkLayer() const { return network_layer_; }

  // The loop's tick (100 ms); tests shorten it.
  void SetTickInterval(DWORD ms) { tick_ms_ = ms; }

 protected:
  ISerialLine& Line() { return *line_; }
  HANDLE StopEvent() const { return stop_event_; }
  // Asks the event loop to end from any thread: the line's wait wakes.
  void SignalStop();
  bool StopSignalled() const;
  // Set by ClosePortHandle: the loop closes the port itself.
  std::atomic<bool> close_requested_{false};

 private:
  LONG Succeed() { return last_error_ = 0; }
  LONG Failure(DWORD error, LPCSTR message);
  LONG Failure(DWORD error, LPCSTR operation, LPCSTR text);
  bool ReadState(LPCSTR operation, LineSettings* settings);
  LONG WriteState(LPCSTR operation, const LineSettings& settings, LineSettings* applied = nullptr);
  BOOL ModemBit(DWORD bit, LPCSTR operation);
  void WriteOutput(const VARIANT& output);

  std::unique_ptr<ISerialLine> line_;
  LONG last_error_ = 0;
  DWORD event_ = 0xFFFFFFFF;
  DWORD port_event_mask_ = 0;
  HANDLE stop_event_ = nullptr;

  LONG baud_rate_ = 9600;
  LONG parity_ = 0;
  LONG handshaking_ = 0;
  LONG stop_bits_ = 0;
  LONG control_lines_ = 0;
  LONG network_layer_ = 0;
  LONG data_bits_ = 8;
  LONG read_mode_ = 0;

  CString protocol_class_;
  CComPtr<IDispatch> protocol_parameters_;
  transports::ProtocolStage protocol_;
  transports::ProtocolMessage protocol_message_;

  DWORD write_timeout_ = 10000;
  DWORD tick_ms_ = 100;
};

}  // namespace kelo::serial

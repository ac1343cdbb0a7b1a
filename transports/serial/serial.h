// CSerial: the port engine. It keeps the port settings while the port is
// closed and applies them when it opens; it reads without blocking, writes
// and waits with time-outs that a stop request cuts short, runs the event
// loop with its 100 ms tick and the protocol step. It reports only through
// its three callbacks: OnEvent, OnData and Trace.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"
#include "contracts/protocol_interfaces.h"
#include "platform/sys/waiting.h"
#include "transports/serial/serial_line.h"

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

  virtual LONG Open(LPCSTR port, DWORD inputQueue, DWORD outputQueue);
  virtual LONG Close();

  virtual LONG SetBaudRate(LONG rate);
  virtual LONG SetParity(LONG code);
  virtual LONG SetDataBits(LONG bits);
  virtual LONG SetStopBits(LONG code);
  virtual LONG SetHandshaking(LONG mode);
  virtual LONG SetEventChar(BYTE character, BOOL enable);
  virtual LONG SetEventMask(DWORD mask);
  virtual LONG SetReadTimeout(LONG mode);
  virtual LONG SetControlLines(LONG code);
  virtual LONG SetNetworkLayer(LONG layer);

  virtual LONG GetBaudRate();
  virtual LONG GetParity();
  virtual LONG GetDataBits();
  virtual LONG GetStopBits();
  virtual LONG GetHandShaking();
  virtual BYTE GetEventChar();
  virtual DWORD GetEventMask();

  // Time-out INFINITE means the write time-out (10000 ms).
  virtual LONG Write(const void* bytes, DWORD length, DWORD* written, DWORD timeout);
  virtual LONG Read(void* buffer, DWORD length, DWORD* read);
  // Waits for the next event of the port's mask into the event member.
  virtual LONG WaitEvent(DWORD timeout);
  // The event loop: runs until the stop event, or ends with the error that
  // broke the line.
  virtual LONG ThreadProc();

  virtual void OnEvent(LONG code, LONG value);
  virtual void OnData(const BYTE* bytes, DWORD length) = 0;
  virtual void Trace(LPCSTR message) = 0;

  BOOL GetCTS() { return ModemBit(kModemCts, "CSerial::GetCTS"); }
  BOOL GetDSR() { return ModemBit(kModemDsr, "CSerial::GetDSR"); }
  BOOL GetRing() { return ModemBit(kModemRing, "CSerial::GetRing"); }
  BOOL GetRLSD() { return ModemBit(kModemRlsd, "CSerial::GetRLSD"); }
  LONG Purge();
  LONG GetLastSerialError();
  bool IsOpen() const { return m_line->IsOpen(); }
  LONG GetLastError() const { return m_lastError; }
  DWORD TakeEvent();

  void SetProtocolClass(LPCSTR classText) { m_protocolClass = classText; }
  const CString& GetProtocolClass() const { return m_protocolClass; }
  void SetProtocolParameters(IDispatch* parameters) { m_protocolParameters = parameters; }
  void CreateProtocol();
  void ReleaseProtocol() { m_protocol.Release(); }
  // A protocol made by the caller instead of by class (hosts and tests).
  void UseProtocol(IProtocol* protocol) { m_protocol = protocol; }
  IProtocol* GetProtocol() const { return m_protocol.Get(); }
  void ProcessProtocol();

  // The kept settings (what the next Open applies).
  LONG KeptBaudRate() const { return m_baudRate; }
  LONG KeptParity() const { return m_parity; }
  LONG KeptDataBits() const { return m_dataBits; }
  LONG KeptStopBits() const { return m_stopBits; }
  LONG KeptHandshaking() const { return m_handshaking; }
  LONG KeptControlLines() const { return m_controlLines; }
  LONG KeptNetworkLayer() const { return m_networkLayer; }

  // The loop's tick (100 ms); tests shorten it.
  void SetTickInterval(DWORD ms) { m_tickMs = ms; }

 protected:
  ISerialLine& Line() { return *m_line; }
  HANDLE StopEvent() const { return m_stopEvent; }
  // Asks the event loop to end from any thread: the line's wait wakes.
  void SignalStop();
  bool StopSignalled() const;
  // Set by ClosePortHandle: the loop closes the port itself.
  std::atomic<bool> m_closeRequested{false};

 private:
  LONG Succeed() { return m_lastError = 0; }
  LONG Failure(DWORD error, LPCSTR message);
  LONG Failure(DWORD error, LPCSTR operation, LPCSTR text);
  bool ReadState(LPCSTR operation, LineSettings* settings);
  LONG WriteState(LPCSTR operation, const LineSettings& settings, LineSettings* applied = nullptr);
  BOOL ModemBit(DWORD bit, LPCSTR operation);
  void WriteOutput(const VARIANT& output);

  std::unique_ptr<ISerialLine> m_line;
  LONG m_lastError = 0;
  DWORD m_event = 0xFFFFFFFF;
  DWORD m_portEventMask = 0;
  HANDLE m_stopEvent = nullptr;

  LONG m_baudRate = 9600;
  LONG m_parity = 0;
  LONG m_handshaking = 0;
  LONG m_stopBits = 0;
  LONG m_controlLines = 0;
  LONG m_networkLayer = 0;
  LONG m_dataBits = 8;
  LONG m_readMode = 0;

  CString m_protocolClass;
  CComPtr<IDispatch> m_protocolParameters;
  CComPtr<IProtocol> m_protocol;

  DWORD m_writeTimeout = 10000;
  DWORD m_tickMs = 100;
};

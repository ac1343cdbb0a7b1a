// The serial line over a Linux tty: termios2 for the settings (any rate
// through BOTHER, mark and space parity through CMSPAR), modem-control
// ioctls for DTR, RTS and the status lines, poll for the waits, and a pipe
// that lets another thread cut a wait short.
#pragma once

#include "transports/serial/serial_line.h"

struct termios2;

class TermiosLine final : public ISerialLine {
 public:
  TermiosLine();
  ~TermiosLine() override;
  TermiosLine(const TermiosLine&) = delete;
  TermiosLine& operator=(const TermiosLine&) = delete;

  DWORD LastError() const override { return m_error; }
  bool Open(const std::string& device) override;
  void Close() override;
  bool IsOpen() const override { return m_fd >= 0; }
  bool SetQueueSizes(DWORD input, DWORD output) override;
  bool GetSettings(LineSettings* settings) override;
  bool SetSettings(const LineSettings& settings, LineSettings* applied) override;
  bool SetModemLine(ModemLine line, bool on) override;
  bool GetModemStatus(DWORD* status) override;
  bool ClearErrors(DWORD* errors) override;
  bool Purge() override;
  bool Read(void* buffer, DWORD length, DWORD* read) override;
  LineResult Write(const void* bytes, DWORD length, DWORD* written, DWORD timeoutMs) override;
  LineResult WaitEvent(DWORD mask, DWORD timeoutMs, DWORD* events) override;
  void Interrupt() override;
  void ClearInterrupt() override;

  // The termios2 form of settings, and back (what the flags can carry).
  static void Encode(const LineSettings& settings, termios2* tio);
  static LineSettings Decode(const termios2& tio, const LineSettings& base);
  // What a line would run after Encode and Decode: the platform's reading
  // of the settings.
  static LineSettings RoundTrip(const LineSettings& settings);

 private:
  bool Fail(int error_number);
  bool ApplyControl(ModemLine line, LineControl previous, LineControl wanted);
  DWORD PendingLineErrors();
  bool OutputQueueEmpty();
  bool Interrupted();

  int m_fd = -1;
  int m_wake[2] = {-1, -1};
  DWORD m_error = 0;
  LineSettings m_settings;
  bool m_haveCounters = false;
  struct Counters {
    int frame = 0, overrun = 0, parity = 0, brk = 0;
  } m_counters;
  bool m_txPending = false;
  DWORD m_pendingErrors = 0;     // until ClearErrors
  DWORD m_unreportedErrors = 0;  // until a wait reports them
};

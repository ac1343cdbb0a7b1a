// The serial line over a Linux tty: termios2 for the settings (any rate
// through BOTHER, mark and space parity through CMSPAR), modem-control
// ioctls for DTR, RTS and the status lines, poll for the waits, and a pipe
// that lets another thread cut a wait short.
#pragma once

#include "transports/serial/serial_line.h"

struct termios2;

namespace kelo::serial {

class TermiosLine final : public ISerialLine {
 public:
  TermiosLine();
  ~TermiosLine() override;
  TermiosLine(const TermiosLine&) = delete;
  TermiosLine& operator=(const TermiosLine&) = delete;

  DWORD LastError() const override { return error_; }
  bool Open(const std::string& device) override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  bool SetQueueSizes(DWORD input, DWORD output) override;
  bool GetSettings(LineSettings* settings) override;
  bool SetSettings(const LineSettings& settings, LineSettings* applied) override;
  bool SetModemLine(ModemLine line, bool on) override;
  bool GetModemStatus(DWORD* status) override;
  bool ClearErrors(DWORD* errors) override;
  bool Purge() override;
  bool Read(void* buffer, DWORD length, DWORD* read) override;
  LineResult Write(const void* bytes, DWORD length, DWORD* written, DWORD timeout_ms) override;
  LineResult WaitEvent(DWORD mask, DWORD timeout_ms, DWORD* events) override;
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

  int fd_ = -1;
  int wake_[2] = {-1, -1};
  DWORD error_ = 0;
  LineSettings settings_;
  bool have_counters_ = false;
  struct Counters {
    int frame = 0, overrun = 0, parity = 0, brk = 0;
  } counters_;
  bool tx_pending_ = false;
  DWORD pending_errors_ = 0;     // until ClearErrors
  DWORD unreported_errors_ = 0;  // until a wait reports them
};

}  // namespace kelo::serial

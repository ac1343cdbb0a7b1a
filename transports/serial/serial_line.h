// ISerialLine: the serial line as the port engine uses it. The engine keeps
// the Windows-shaped settings and messages; a line turns them into the
// platform's terms. TermiosLine is the real one; tests put their own in.
#pragma once

#include <memory>
#include <string>

#include "platform/base/wintypes.h"

namespace kelo::serial {

enum class LineParity : BYTE { kNone, kOdd, kEven, kMark, kSpace };
enum class LineControl : BYTE { kDisable, kEnable, kHandshake };

// The line state the engine reads, changes and writes back as a whole.
struct LineSettings {
  DWORD baudRate = 9600;
  BYTE dataBits = 8;
  LineParity parity = LineParity::kNone;
  bool parityCheck = false;
  BYTE stopBits = 0;  // 0 one, 1 one and a half, 2 two
  bool ctsFlow = false;
  bool dsrFlow = false;
  LineControl dtrControl = LineControl::kEnable;
  LineControl rtsControl = LineControl::kEnable;
  bool xonXoffOut = false;
  bool xonXoffIn = false;
  char eventChar = 0;

  bool operator==(const LineSettings&) const = default;
};

// Line events, as bits of an event mask.
enum LineEventBits : DWORD {
  kLineRxChar = 0x01,
  kLineRxFlag = 0x02,
  kLineTxEmpty = 0x04,
  kLineBreak = 0x40,
  kLineError = 0x80,
};

// Modem status bits.
enum ModemStatusBits : DWORD { kModemCts = 0x10, kModemDsr = 0x20, kModemRing = 0x40, kModemRlsd = 0x80 };

// Error flags of the line (as ClearCommError reports them).
enum LineErrorBits : DWORD { kLineOverrun = 0x2, kLineParityError = 0x4, kLineFrame = 0x8, kLineBreakSeen = 0x10 };

enum class LineResult { kDone, kTimeout, kCancelled, kFailed };
enum class ModemLine { kDtr, kRts };

class ISerialLine {
 public:
  virtual ~ISerialLine() = default;

  // Every failing call leaves a Win32 error code for LastError.
  virtual DWORD LastError() const = 0;

  virtual bool Open(const std::string& device) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual bool SetQueueSizes(DWORD input, DWORD output) = 0;

  virtual bool GetSettings(LineSettings* settings) = 0;
  // Applies the settings; *applied is what the line really runs (a rate or
  // a stop-bit count the platform cannot give differs from the wish).
  virtual bool SetSettings(const LineSettings& settings, LineSettings* applied) = 0;
  virtual bool SetModemLine(ModemLine line, bool on) = 0;
  virtual bool GetModemStatus(DWORD* status) = 0;
  virtual bool ClearErrors(DWORD* errors) = 0;
  virtual bool Purge() = 0;

  // Never blocks: answers what has arrived, possibly nothing.
  virtual bool Read(void* buffer, DWORD length, DWORD* read) = 0;
  // Writes all bytes within the time-out (0: what fits at once).
  virtual LineResult Write(const void* bytes, DWORD length, DWORD* written, DWORD timeout_ms) = 0;
  // Waits for one of the events of the mask; kCancelled after Interrupt.
  virtual LineResult WaitEvent(DWORD mask, DWORD timeout_ms, DWORD* events) = 0;

  // Wakes the line's current or next wait from any thread; stays raised
  // until ClearInterrupt.
  virtual void Interrupt() = 0;
  virtual void ClearInterrupt() = 0;
};

std::unique_ptr<ISerialLine> CreateTermiosLine();

}  // namespace kelo::serial

// A serial line in memory: it runs the settings through the termios
// translation, records modem-line changes and writes, and serves scripted
// input and events.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/winerror.h"
#include "transports/serial/serial_line.h"
#include "transports/serial/termios_line.h"

namespace kelo::serial {

// The test owns the Shared and the engine owns the line, so a test can script the line and read
// its log while the engine holds it. The Shared must outlive the line, which keeps a reference to
// it.
class FakeLine final : public ISerialLine {
 public:
  struct Shared {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    bool openFails = false;
    bool modemFails = false;
    // Zero turns this off. With 115200, a request for 256000 is reported back as 115200.
    DWORD refuseAbove = 0;  // rates above it come back as this rate
    LineSettings settings;
    std::vector<std::string> log;  // "dtr+", "rts-", "write:<bytes>", "parity:<n>"
    std::string input;
    bool broken = false;
    bool interrupted = false;
    // Set by Write, cleared by the WaitEvent that reports it.
    bool txPending = false;
    DWORD modemStatus = 0;
  };

  explicit FakeLine(Shared& shared) : m(shared) {}

  DWORD LastError() const override { return error_; }
  bool Open(const std::string&) override {
    std::lock_guard<std::mutex> g(m.lock);
    // A refused opening leaves broken and interrupted as they were; a successful one clears both.
    if (m.openFails) return Fail(ERROR_FILE_NOT_FOUND);
    m.open = true;
    m.broken = false;
    m.interrupted = false;
    return true;
  }
  void Close() override {
    std::lock_guard<std::mutex> g(m.lock);
    m.open = false;
  }
  bool IsOpen() const override {
    std::lock_guard<std::mutex> g(m.lock);
    return m.open;
  }
  bool SetQueueSizes(DWORD, DWORD) override { return true; }
  bool GetSettings(LineSettings* s) override {
    std::lock_guard<std::mutex> g(m.lock);
    *s = m.settings;
    return true;
  }
  bool SetSettings(const LineSettings& s, LineSettings* applied) override {
    std::lock_guard<std::mutex> g(m.lock);
    // Compared before settings is overwritten, so setting the same parity again logs nothing.
    if (s.parity != m.settings.parity) m.log.push_back("parity:" + std::to_string(static_cast<int>(s.parity)));
    m.settings = s;
    *applied = TermiosLine::RoundTrip(s);
    // The cap changes just what is reported back; settings keeps the rate as requested.
    if (m.refuseAbove != 0 && s.baudRate > m.refuseAbove) applied->baudRate = m.refuseAbove;
    return true;
  }
  bool SetModemLine(ModemLine line, bool on) override {
    std::lock_guard<std::mutex> g(m.lock);
    if (m.modemFails) return Fail(ERROR_NOT_SUPPORTED);
    m.log.push_back(std::string(line == ModemLine::kDtr ? "dtr" : "rts") + (on ? "+" : "-"));
    return true;
  }
  bool GetModemStatus(DWORD* status) override {
    std::lock_guard<std::mutex> g(m.lock);
    if (m.modemFails) return Fail(ERROR_NOT_SUPPORTED);
    *status = m.modemStatus;
    return true;
  }
  bool ClearErrors(DWORD* errors) override {
    *errors = 0;
    return true;
  }
  bool Purge() override { return true; }
  bool Read(void* buffer, DWORD length, DWORD* read) override {
    // Does not wait: empty input succeeds with a count of 0, and "ab" read into 4 bytes gives 2.
    std::lock_guard<std::mutex> g(m.lock);
    *read = static_cast<DWORD>(std::min<size_t>(length, m.input.size()));
    m.input.copy(static_cast<char*>(buffer), *read);
    m.input.erase(0, *read);
    return true;
  }
  LineResult Write(const void* bytes, DWORD length, DWORD* written, DWORD) override {
    std::lock_guard<std::mutex> g(m.lock);
    // A cancelled write leaves no log entry and does not touch the written count.
    if (m.interrupted) return LineResult::kCancelled;
    m.log.push_back("write:" + std::string(static_cast<const char*>(bytes), length));
    m.txPending = true;
    *written = length;
    return LineResult::kDone;
  }
  LineResult WaitEvent(DWORD mask, DWORD timeoutMs, DWORD* events) override {
    std::unique_lock<std::mutex> g(m.lock);
    *events = 0;
    // Tests state rather than a signal, so input or an interrupt that came before the wait still
    // ends it.
    auto ready = [&] {
      return m.interrupted || m.broken || ((mask & kLineRxChar) && !m.input.empty()) ||
             ((mask & kLineTxEmpty) && m.txPending);
    };
    // An infinite timeout becomes 60 seconds, so a wait that nothing ends still returns kTimeout.
    if (!m.changed.wait_for(g, std::chrono::milliseconds(timeoutMs == 0xFFFFFFFF ? 60000 : timeoutMs), ready))
      return LineResult::kTimeout;
    // The flag stays set, so later waits and writes are cancelled too until ClearInterrupt or a
    // successful Open.
    if (m.interrupted) return LineResult::kCancelled;
    if (m.broken) return Fail(ERROR_DEVICE_NOT_CONNECTED), LineResult::kFailed;
    // Reported once and then cleared, unlike received input, which is reported again until Read
    // drains it.
    if ((mask & kLineTxEmpty) && m.txPending) {
      m.txPending = false;
      *events |= kLineTxEmpty;
    }
    if ((mask & kLineRxChar) && !m.input.empty()) *events |= kLineRxChar;
    return LineResult::kDone;
  }
  void Interrupt() override {
    std::lock_guard<std::mutex> g(m.lock);
    m.interrupted = true;
    m.changed.notify_all();
  }
  void ClearInterrupt() override {
    std::lock_guard<std::mutex> g(m.lock);
    m.interrupted = false;
  }

 private:
  // Returns false so a caller can record the error and fail in one statement. Success does not
  // reset the error.
  bool Fail(DWORD error) {
    error_ = error;
    return false;
  }
  Shared& m;
  DWORD error_ = 0;
};

}  // namespace kelo::serial

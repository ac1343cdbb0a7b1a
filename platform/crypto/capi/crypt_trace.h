// Diagnostic lines of the cryptographic layer. Failures are written as the
// failing function's name followed by " failed with %x" (or as a fixed text
// of the caller) to the process's diagnostic output, never to the user.
//
// Each line is cut at 1023 characters. When OpenSSL has queued reasons for
// a failure, their text is added to the line and the queue is emptied, so a
// later line never carries an older reason. Callers never pass passwords or
// key bytes: the lines may be kept in logs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/base/hresult.h"

namespace kelo::crypto {

void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "<function> failed with <code>\n", the code in hexadecimal.
void TraceFailure(const char* function, HRESULT code);

// Empties OpenSSL's queue of reasons when the caller handles a failure
// that needs no line.
void ClearOpenSslErrors();
// Takes OpenSSL's reasons for a failure off its queue and keeps them for
// the next line of the calling thread, which a caller further up writes.
void KeepOpenSslReasons();

// Where the lines go: standard error unless a sink is set.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Write(std::string_view line) = 0;
};

// Sets the sink (null: standard error) and answers the previous one. The
// sink must outlive its use; it is called from any thread, one line at a
// time.
TraceSink* SetTraceSink(TraceSink* sink);

// Keeps the lines written while it lives (for tests).
class ScopedTraceCapture : public TraceSink {
 public:
  ScopedTraceCapture() : previous_(SetTraceSink(this)) {}
  ~ScopedTraceCapture() override { SetTraceSink(previous_); }
  ScopedTraceCapture(const ScopedTraceCapture&) = delete;
  ScopedTraceCapture& operator=(const ScopedTraceCapture&) = delete;

  void Write(std::string_view line) override;
  std::vector<std::string> lines() const;
  // Whether any line contains the text.
  bool Contains(std::string_view text) const;

 private:
  TraceSink* previous_;
  mutable kelo::Mutex mutex_;
  std::vector<std::string> lines_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::crypto

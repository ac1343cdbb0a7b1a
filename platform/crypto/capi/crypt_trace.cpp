/*
 * Turns a failure into one diagnostic line and hands it to the installed sink, or to standard
 * error when none is set. OpenSSL's error queue belongs to the calling thread, and so do the kept
 * reasons, so a line picks up only what its own thread left behind. Trace drains both and prefers
 * the reasons still queued to the kept ones.
 */
#include "platform/crypto/capi/crypt_trace.h"

#include <openssl/err.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace kelo::crypto {
namespace {

constexpr std::size_t kLineLimit = 1023;

std::atomic<TraceSink*> g_sink{nullptr};
// Reasons of a failure whose line is still to come.
thread_local std::string t_kept_reasons;

std::string TakeOpenSslReasons() {
  std::string reasons;
  while (unsigned long error = ERR_get_error()) {
    char text[256];
    ERR_error_string_n(error, text, sizeof(text));
    if (!reasons.empty()) reasons += "; ";
    reasons += text;
  }
  return reasons;
}

void Emit(std::string line) {
  // The reasons are added after formatting, so the limit has to be applied again here.
  if (line.size() > kLineLimit) line.resize(kLineLimit);
  if (TraceSink* sink = g_sink.load()) {
    sink->Write(line);
    return;
  }
  std::fputs(line.c_str(), stderr);
}

}  // namespace

void Trace(const char* format, ...) {
  char buffer[kLineLimit + 1];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  std::string line(buffer);
  std::string reasons = TakeOpenSslReasons();
  if (reasons.empty()) reasons = std::move(t_kept_reasons);
  t_kept_reasons.clear();
  if (!reasons.empty()) {
    // The line break moves behind the reasons: "f failed with 5\n" with the reason r becomes "f
    // failed with 5 (r)\n".
    const bool ends_line = !line.empty() && line.back() == '\n';
    if (ends_line) line.pop_back();
    line += " (" + reasons + ")";
    if (ends_line) line += '\n';
  }
  Emit(std::move(line));
}

void TraceFailure(const char* function, HRESULT code) {
  Trace("%s failed with %x\n", function, static_cast<unsigned>(code));
}

void ClearOpenSslErrors() { ERR_clear_error(); }

void KeepOpenSslReasons() {
  std::string reasons = TakeOpenSslReasons();
  // An empty queue leaves reasons kept earlier in place for the next line.
  if (!reasons.empty()) t_kept_reasons = std::move(reasons);
}

TraceSink* SetTraceSink(TraceSink* sink) { return g_sink.exchange(sink); }

void ScopedTraceCapture::Write(std::string_view line) {
  kelo::MutexLock lock(mutex_);
  lines_.emplace_back(line);
}

std::vector<std::string> ScopedTraceCapture::lines() const {
  kelo::MutexLock lock(mutex_);
  return lines_;
}

bool ScopedTraceCapture::Contains(std::string_view text) const {
  kelo::MutexLock lock(mutex_);
  for (const std::string& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace kelo::crypto

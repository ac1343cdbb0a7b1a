/*
 * Keeps one process-wide sink for failure lines and hands each line to it, or to standard error
 * while none is set. Setting a sink returns the one it replaces, which is how a scoped capture
 * puts the earlier log back. Nested captures must therefore end in reverse order of their making.
 */
#include "programs/keloassign/core/client_log.h"

#include <cstdio>
#include <utility>

#include "platform/corelib/system/log_file.h"
#include "platform/base/mutex.h"
#include "platform/sys/clock.h"

namespace kelo::assign {

using kelo::corelib::CLogFile;

namespace {

// Receive threads log as well as the GUI thread.
struct ClientLog {
  kelo::Mutex lock;
  ClientLogSink sink KELO_GUARDED_BY(lock);
};

ClientLog& TheLog() {
  static ClientLog log;
  return log;
}

std::string UtcStamp() {
  const ULONGLONG now = kelo::sys::CurrentClock().UtcFileTime();
  // FILETIME carries the 64-bit count as two 32-bit halves, the low one first.
  FILETIME file_time{static_cast<DWORD>(now), static_cast<DWORD>(now >> 32)};
  SYSTEMTIME utc{};
  if (!FileTimeToSystemTime(&file_time, &utc)) return "(no time)";
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u", utc.wYear, utc.wMonth, utc.wDay, utc.wHour,
                utc.wMinute, utc.wSecond);
  return stamp;
}

}  // namespace

ClientLogSink SetClientLog(ClientLogSink sink) {
  ClientLog& log = TheLog();
  kelo::MutexLock hold(log.lock);
  return std::exchange(log.sink, std::move(sink));
}

void LogFailure(std::string_view what, std::string_view reason) {
  const std::string line = std::string(what) + ": " + std::string(reason);
  ClientLog& log = TheLog();
  // Held while the sink runs, so lines from several threads reach it one at a time, and a sink
  // being replaced has finished its current line.
  kelo::MutexLock hold(log.lock);
  if (log.sink)
    log.sink(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

ClientLogSink ClientLogFile(std::filesystem::path path) {
  return [path = std::move(path)](const std::string& line) {
    const std::string stamped = UtcStamp() + " " + line;
    // A log that cannot be written has nowhere better to report it.
    if (!CLogFile::Append(path.c_str(), stamped.c_str(), true)) std::fprintf(stderr, "%s\n", stamped.c_str());
  };
}

struct ScopedClientLogCapture::Held {
  kelo::Mutex lock;
  std::vector<std::string> lines KELO_GUARDED_BY(lock);
};

ScopedClientLogCapture::ScopedClientLogCapture() : held_(std::make_shared<Held>()) {
  // The sink shares ownership of the lines, so they stay valid for as long as any copy of it
  // exists.
  previous_ = SetClientLog([held = held_](const std::string& line) {
    kelo::MutexLock hold(held->lock);
    held->lines.push_back(line);
  });
}

ScopedClientLogCapture::~ScopedClientLogCapture() { SetClientLog(std::move(previous_)); }

std::vector<std::string> ScopedClientLogCapture::Lines() const {
  kelo::MutexLock hold(held_->lock);
  return held_->lines;
}

bool ScopedClientLogCapture::Holds(std::string_view text) const {
  // Searches a copy, so logging threads are not held up meanwhile.
  for (const std::string& line : Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace kelo::assign

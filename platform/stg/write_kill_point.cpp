/*
 * Decides, for each write to a matching file, how many of its bytes may still go out before the
 * process has to die. The setting is parsed once, on first use, and the running counts live in one
 * locked object shared by all matching files. The caller writes the allowed bytes and then calls
 * KillAtWritePoint.
 */
#include "platform/stg/write_kill_point.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/base/mutex.h"

namespace kelo::stg {

namespace {

constexpr const char* kVariable = "KELO_TEST_KILL_AT_WRITE";

struct KillPoint {
  unsigned long long commits = 0;
  unsigned long long bytes = 0;
  std::string path_text;
};

// For "2:100:/a" this gives 2 commits, 100 bytes and the text "/a". The text runs to the end of
// the value, so it may contain colons, but it may not be empty.
std::optional<KillPoint> ReadKillPoint() {
  const char* value = std::getenv(kVariable);
  if (value == nullptr) return std::nullopt;
  KillPoint point;
  char* end = nullptr;
  point.commits = std::strtoull(value, &end, 10);
  if (end == value || *end != ':') return std::nullopt;
  const char* bytes = end + 1;
  point.bytes = std::strtoull(bytes, &end, 10);
  if (end == bytes || *end != ':' || end[1] == '\0') return std::nullopt;
  point.path_text = end + 1;
  return point;
}

const std::optional<KillPoint>& ThePoint() {
  static const std::optional<KillPoint> point = ReadKillPoint();
  return point;
}

// What the files of the kill point have taken so far.
struct Written {
  kelo::Mutex lock;
  unsigned long long commits KELO_GUARDED_BY(lock) = 0;
  unsigned long long bytes KELO_GUARDED_BY(lock) = 0;  // of the commit being written
};

Written& TheWritten() {
  static Written written;
  return written;
}

}  // namespace

std::size_t BytesBeforeWriteKill(const std::string& native_path, std::uint64_t offset, std::size_t size) {
  const std::optional<KillPoint>& point = ThePoint();
  if (!point || native_path.find(point->path_text) == std::string::npos) return size;
  Written& written = TheWritten();
  kelo::MutexLock hold(written.lock);
  // With 100 bytes set and 64 already counted, another write of 64 would pass the point, so 36 are
  // allowed.
  if (written.commits == point->commits && written.bytes + size > point->bytes)
    return static_cast<std::size_t>(point->bytes > written.bytes ? point->bytes - written.bytes : 0);
  written.bytes += size;
  if (offset == 0) {
    ++written.commits;
    written.bytes = 0;
  }
  return size;
}

void KillAtWritePoint() {
  ::kill(::getpid(), SIGKILL);
  // Keeps the function from returning if the signal has not yet taken effect.
  for (;;) ::pause();
}

}  // namespace kelo::stg

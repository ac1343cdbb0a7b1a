#include "kits/companion/link/pramix_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/corelib/system/log_file.h"

namespace kelo::controller::link {

using kelo::corelib::CLogFile;

namespace {

namespace fs = std::filesystem;

// "2026-12-30-17:05:09.042" for lines, "20261230-170509042" for names.
std::string LocalTime(std::chrono::system_clock::time_point now, bool for_lines) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const int millis = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[80];
  std::snprintf(text, sizeof text, for_lines ? "%04d-%02d-%02d-%02d:%02d:%02d.%03d" : "%04d%02d%02d-%02d%02d%02d%03d",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                millis);
  return text;
}

// Made when missing; one that is not this account's own, or that others
// may enter, is not used.
bool PrivateFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid())
    return false;
  return (status.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

std::string RedactPasswords(std::string_view text) {
  constexpr std::string_view kMark = "Password=\"";
  std::string redacted;
  std::size_t from = 0;
  for (std::size_t at = text.find(kMark); at != std::string_view::npos; at = text.find(kMark, from)) {
    const std::size_t value = at + kMark.size();
    const std::size_t end = text.find('"', value);
    redacted.append(text.substr(from, value - from));
    redacted += "***";
    if (end == std::string_view::npos) return redacted;
    from = end;
  }
  redacted.append(text.substr(from));
  return redacted;
}

std::string LinkLogFolder(const std::string& folder) {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  fs::path base = state && *state ? fs::path(state)
                  : home && *home ? fs::path(home) / ".local" / "state"
                                  : fs::temp_directory_path();
  return (base / "kelo" / folder).string();
}

CPramixLog::CPramixLog(std::string id_text) : id_text_(std::move(id_text)) {}

std::string CPramixLog::NewName(const std::string& prefix, std::chrono::system_clock::time_point now) const {
  for (int i = 0; i < 1000; ++i) {
    char head[64];
    std::snprintf(head, sizeof head, "_%05d_", i);
    const fs::path candidate =
        fs::path(folder_) / (prefix + "_" + id_text_ + head + LocalTime(now, false) + ".log");
    std::error_code error;
    if (!fs::exists(candidate, error) && !error) return candidate.string();
  }
  return {};
}

void CPramixLog::Open(std::string& path, const std::string& prefix, std::chrono::system_clock::time_point now) {
  path = NewName(prefix, now);
  if (!path.empty() && !CLogFile::Append(path.c_str(), "", false)) path.clear();
}

void CPramixLog::LogInit(int level, const std::string& folder, const std::string& prefix,
                         std::chrono::system_clock::time_point now) {
  if (level > level_) {
    folder_ = folder;
    const bool usable = PrivateFolder(folder_);
    if (usable) CLogFile::DeleteOldFiles(folder_.c_str(), "log");
    long_path_.clear();
    short_path_.clear();
    if (usable && level >= 2) Open(long_path_, prefix + "_long_", now);
    if (usable) Open(short_path_, prefix, now);
  }
  const int old_level = level_;
  if (level < level_) {
    long_path_.clear();
    if (level == 0) short_path_.clear();
  }
  level_ = level;
  // A log that cannot be written leaves the link working without it.
  if (level > 0) (void)WriteLog({}, {}, "LogInit", "Old: " + std::to_string(old_level) + " new " + std::to_string(level), now);
}

bool CPramixLog::WriteLog(std::string_view id, std::string_view text, std::string_view label, std::string_view tag,
                          std::chrono::system_clock::time_point now) {
  if (level_ <= 0) return true;
  std::string line = LocalTime(now, true) + "   " + std::string(label) + "   " + std::string(id);
  if (!tag.empty()) line += "   " + std::string(tag) + "   ";
  line += CLogFile::kLineEnd;
  bool written = short_path_.empty() || CLogFile::Append(short_path_.c_str(), line.c_str(), false);
  if (level_ >= 2 && !long_path_.empty())
    written = CLogFile::Append(long_path_.c_str(), (line + RedactPasswords(text)).c_str(), true) && written;
  return written;
}

}  // namespace kelo::controller::link

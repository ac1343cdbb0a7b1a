#include "protocols/modbus/traffic_log.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/base/mutex.h"
#include "platform/sys/shell_folders.h"

namespace kelo::modbus {

namespace fs = std::filesystem;

std::string CTrafficLog::DefaultFolder() {
  std::string base = kelo::sys::SpecialFolderPath(CSIDL_APPDATA);
  return base.empty() ? std::string() : base + "/Quorvane/Kelo/Log";
}

CTrafficLog::CTrafficLog(std::string folder, ULONG max_size) : folder_(std::move(folder)), max_size_(max_size) {}

std::string CTrafficLog::GetPath() const {
  return folder_.empty() ? std::string() : folder_ + "/" + std::string(kFileName);
}

void CTrafficLog::Write(std::string_view bytes) {
  if (folder_.empty() || bytes.empty() || max_size_ == 0) return;
  // Every ModBus device of the process writes this one file: size check,
  // rotation and append must not interleave between them.
  static kelo::Mutex lock;
  kelo::MutexLock hold(lock);
  try {
    fs::path path(GetPath());
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (!ec && size + bytes.size() > max_size_) {
      fs::path saved = path;
      saved.replace_extension("sav");
      fs::rename(path, saved, ec);
    }
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return;
    // A chunk larger than the whole log keeps only its end.
    if (bytes.size() > max_size_) bytes.remove_prefix(bytes.size() - max_size_);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
  } catch (...) {
  }
}

}  // namespace kelo::modbus

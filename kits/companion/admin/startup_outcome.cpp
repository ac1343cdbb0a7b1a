#include "kits/companion/admin/startup_outcome.h"

#include "platform/corelib/system/log_file.h"

namespace kelo::controller_admin {

using kelo::corelib::CLogFile;

std::string NoticeLogLine(const ServiceNotice& notice, const std::tm& local_time) {
  char stamp[64];
  if (std::strftime(stamp, sizeof stamp, "%d.%m.%Y %X", &local_time) == 0) stamp[0] = '\0';
  std::string line = std::string(stamp) + ": " + notice.text;
  if (notice.failed) line += " (" + std::to_string(notice.number) + ")";
  return line;
}

bool LogNotice(const std::filesystem::path& data_path, const ServiceNotice& notice, const std::tm& local_time) {
  if (data_path.empty()) return false;
  return CLogFile::Append((data_path / "svr.log").c_str(), NoticeLogLine(notice, local_time).c_str(), true);
}

int ExitCodeOf(const ServiceNotice& notice) { return notice.failed ? 1 : 0; }

}  // namespace kelo::controller_admin

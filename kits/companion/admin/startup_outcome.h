// What the start-up tool does with a command's notice besides showing it:
// its line in the controller's log and its exit code.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "kits/companion/admin/service_control.h"

namespace kelo::controller_admin {

// "%d.%m.%Y %X: " and the text, with the number of a failure.
std::string NoticeLogLine(const ServiceNotice& notice, const std::tm& local_time);

// Appends the line to "svr.log" in the data folder; false when it could not.
bool LogNotice(const std::filesystem::path& data_path, const ServiceNotice& notice, const std::tm& local_time);

// 0 for a notice of success, 1 for a failure, so that the caller of the
// tool can tell them apart.
int ExitCodeOf(const ServiceNotice& notice);

}  // namespace kelo::controller_admin

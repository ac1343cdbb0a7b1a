// The start-up's tidying of the message logs: a log older than a month is
// removed, so that the log folder does not grow without end.
#pragma once

#include <filesystem>
#include <string>

namespace kelo::frame {

// A log older than this many whole days goes.
inline constexpr int kLogKeepDays = 29;

// Removes every regular file directly in `folder` whose name ends in
// `extension` (without regard to case) and whose last change lies more than
// kLogKeepDays whole days before `now`. Folders, links and other files stay;
// a file that cannot be removed stays too. Answers how many went.
int DeleteOldLogFiles(const std::filesystem::path& folder, const std::string& extension,
                      std::filesystem::file_time_type now);

}  // namespace kelo::frame

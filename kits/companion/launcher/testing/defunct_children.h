// The children of a process that have ended and wait to be reaped, as the
// system lists them: for the tests of what reaps the programs started.
#pragma once

#include <sys/types.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kelo::app::testing {

inline std::vector<pid_t> DefunctChildren(pid_t parent) {
  std::vector<pid_t> defunct;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator("/proc", error); !error && it != std::filesystem::end(it);
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    // "pid (name) state ppid …", the name in parentheses may hold blanks; a
    // process that ended meanwhile reads as nothing.
    std::ifstream file(it->path() / "stat");
    std::string stat;
    std::getline(file, stat);
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    std::string state;
    pid_t ppid = 0;
    fields >> state >> ppid;
    if (state == "Z" && ppid == parent) defunct.push_back(std::stoi(name));
  }
  return defunct;
}

}  // namespace kelo::app::testing

// The children of a process as the system lists them, those that have
// ended and wait to be reaped among them: for the tests of what reaps the
// programs started.
#pragma once

#include <sys/types.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kelo::app::testing {

struct Child {
  pid_t pid = 0;
  bool defunct = false;  // ended, not reaped yet
};

inline std::vector<Child> ChildrenOf(pid_t parent) {
  std::vector<Child> children;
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
    if (ppid == parent) children.push_back({std::stoi(name), state == "Z"});
  }
  return children;
}

inline std::vector<pid_t> DefunctChildren(pid_t parent) {
  std::vector<pid_t> defunct;
  for (const Child& child : ChildrenOf(parent))
    if (child.defunct) defunct.push_back(child.pid);
  return defunct;
}

// Whether any of the processes is still a child of the parent, running or
// ended and not reaped.
inline bool AnyStillChildOf(pid_t parent, const std::vector<pid_t>& pids) {
  for (const Child& child : ChildrenOf(parent))
    for (pid_t pid : pids)
      if (child.pid == pid) return true;
  return false;
}

}  // namespace kelo::app::testing

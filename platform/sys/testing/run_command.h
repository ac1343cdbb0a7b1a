// RunCommand: a shell command run to its end for a test that checks a file
// with a real tool (a PDF checker, a text extractor); its standard output
// and error together, and its exit status (-1 when it did not exit).
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

namespace kelo::sys::testing {

struct CommandResult {
  int status = -1;
  std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, count);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A path as one word of a shell command.
inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace kelo::sys::testing

// What the cryptography tests share: a folder of their own, the real peers
// (openssl, certtool, python3) run as commands, and byte helpers.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto::test {

// A new folder under the temporary folder, removed with everything in it
// when the object goes, also when the test fails.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct CommandResult {
  int status = -1;     // the exit status; -1 when the command did not run
  std::string output;  // standard output and standard error
};

// Runs a shell command; `input` is written to its standard input.
CommandResult RunCommand(const std::string& command, std::span<const BYTE> input = {});

std::vector<BYTE> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::span<const BYTE> bytes);
std::vector<BYTE> Bytes(std::string_view text);
std::string Hex(std::span<const BYTE> bytes);
std::vector<BYTE> FromHex(std::string_view hex);
std::vector<BYTE> Reversed(std::span<const BYTE> bytes);

}  // namespace kelo::crypto::test

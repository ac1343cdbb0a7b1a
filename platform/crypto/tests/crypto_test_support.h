// What the cryptography tests share: a folder of their own, the real peers
// (openssl, certtool, python3) run as commands, and byte helpers. The test
// program's installation (installation_keys.h) is a folder of its own for
// the whole run.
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

// Sets an environment variable while it lives, then restores it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  bool had_value_ = false;
  std::string old_value_;
};

// A self-signed certificate with a new key, made by openssl: <name>.key.pem,
// <name>.pem and <name>.der in the folder. `options` are further options
// of `openssl req` (such as "-sha1" or "-newkey rsa:2048").
void MakeOpenSslCertificate(const TempFolder& folder, const std::string& name, const std::string& options = "");
// <name>.pfx of <name>.key.pem and <name>.pem under the password; `options`
// are further options of `openssl pkcs12 -export` (such as "-legacy").
void MakeOpenSslPfx(const TempFolder& folder, const std::string& name, const std::string& password,
                    const std::string& options = "");

// A path quoted for the shell.
std::string Quote(const std::string& path);

std::vector<BYTE> ReadBytes(const std::string& path);
// The permission bits of a file; 0 when there is none.
unsigned FileMode(const std::string& path);
void WriteBytes(const std::string& path, std::span<const BYTE> bytes);
std::vector<BYTE> Bytes(std::string_view text);
std::string Hex(std::span<const BYTE> bytes);
std::vector<BYTE> FromHex(std::string_view hex);
std::vector<BYTE> Reversed(std::span<const BYTE> bytes);

}  // namespace kelo::crypto::test

/*
 * Gives the tests throwaway folders, temporary environment settings, shell commands with captured
 * output, and conversions between bytes, text and files. RunCommand carries input and output
 * through files in a folder of its own, and the two OpenSSL helpers build their command lines on
 * it and on Quote. MakeOpenSslPfx reads the files MakeOpenSslCertificate wrote under the same
 * name, so that one must run first. Linking this code in also registers a global environment that
 * points KELO_REGISTRY_DIR at a fresh folder for the whole run.
 */
#include "platform/crypto/tests/crypto_test_support.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace kelo::crypto::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelo-crypto-XXXXXX").string();
  // mkdtemp writes the final name over the six X characters in place, so the pattern must be a
  // writable string and is copied to path_ only afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The overload with an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the program.
  std::filesystem::remove_all(path_, error);
}

namespace {

// The installation's secrets (installation_keys.h) of these tests are
// their own: a folder of the program's, never the build's or the machine's.
class OwnInstallation : public ::testing::Environment {
 public:
  void SetUp() override {
    // The folder comes first because its path is the value of the variable.
    folder_ = std::make_unique<TempFolder>();
    setting_ = std::make_unique<ScopedEnvironment>("KELO_REGISTRY_DIR", folder_->path());
  }
  void TearDown() override {
    // The reverse order of SetUp: the variable gets its old value back before the folder it names
    // is removed.
    setting_.reset();
    folder_.reset();
  }

 private:
  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<ScopedEnvironment> setting_;
};

// The variable exists for its initializer, which registers the environment before main runs the
// tests. GoogleTest owns the object from then on, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const kOwnInstallation =
    ::testing::AddGlobalTestEnvironment(new OwnInstallation);

}  // namespace

CommandResult RunCommand(const std::string& command, std::span<const BYTE> input) {
  TempFolder folder;
  const std::string in = folder.File("stdin"), out = folder.File("stdout");
  WriteBytes(in, input);
  CommandResult result;
  // The parentheses make the redirections hold for a whole list such as "a && b", not just its
  // last command. Standard error is joined after standard output has been sent to the file, so
  // both land there.
  const std::string line = "(" + command + ") <" + Quote(in) + " >" + Quote(out) + " 2>&1";
  const int status = std::system(line.c_str());
  // system returns a wait status, not an exit code. A shell ended by a signal leaves the status at
  // -1.
  if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  std::vector<BYTE> bytes = ReadBytes(out);
  result.output.assign(bytes.begin(), bytes.end());
  return result;
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  // The old value is copied before setenv, which may invalidate the pointer from getenv. The flag
  // tells a variable that was empty from one that was not set, since the destructor must remove
  // the latter.
  if (const char* old = std::getenv(name)) {
    had_value_ = true;
    old_value_ = old;
  }
  ::setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (had_value_) ::setenv(name_.c_str(), old_value_.c_str(), 1);
  else ::unsetenv(name_.c_str());
}

std::string Quote(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added,
    // and the quoting opened again: a'b becomes 'a'\''b'.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

void MakeOpenSslCertificate(const TempFolder& folder, const std::string& name, const std::string& options) {
  const std::string base = folder.File(name);
  // The default key size is added only when the options bring no -newkey of their own.
  const std::string key_option = options.find("-newkey") == std::string::npos ? " -newkey rsa:3072" : "";
  CommandResult made = RunCommand("openssl req -x509 -nodes -days 30 -subj /CN=" + name + key_option + " " + options +
                                  " -keyout " + Quote(base + ".key.pem") + " -out " + Quote(base + ".pem") +
                                  " && openssl x509 -in " + Quote(base + ".pem") + " -outform DER -out " +
                                  Quote(base + ".der"));
  // ASSERT leaves only this function; the caller runs on with the failure recorded.
  ASSERT_EQ(made.status, 0) << made.output;
}

void MakeOpenSslPfx(const TempFolder& folder, const std::string& name, const std::string& password,
                    const std::string& options) {
  const std::string base = folder.File(name);
  CommandResult made = RunCommand("openssl pkcs12 -export " + options + " -passout " + Quote("pass:" + password) +
                                  " -inkey " + Quote(base + ".key.pem") + " -in " + Quote(base + ".pem") + " -out " +
                                  Quote(base + ".pfx"));
  ASSERT_EQ(made.status, 0) << made.output;
}

std::vector<BYTE> ReadBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty vector, just like an empty file.
  std::ifstream file(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

unsigned FileMode(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 0777) : 0;
}

void WriteBytes(const std::string& path, std::span<const BYTE> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<BYTE> Bytes(std::string_view text) { return std::vector<BYTE>(text.begin(), text.end()); }

std::string Hex(std::span<const BYTE> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (BYTE b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

std::vector<BYTE> FromHex(std::string_view hex) {
  std::vector<BYTE> bytes;
  // Setting bit 0x20 lowers a letter: 'F' (0x46) becomes 'f' (0x66), giving 15. Nothing checks the
  // characters, so callers must pass hex digits only.
  auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  // The bound drops an odd last digit: "abc" gives the single byte AB.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<BYTE>(digit(hex[i]) << 4 | digit(hex[i + 1])));
  return bytes;
}

std::vector<BYTE> Reversed(std::span<const BYTE> bytes) { return std::vector<BYTE>(bytes.rbegin(), bytes.rend()); }

}  // namespace kelo::crypto::test

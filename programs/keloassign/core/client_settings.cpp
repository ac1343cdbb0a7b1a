#include "programs/keloassign/core/client_settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "programs/keloassign/core/client_log.h"
#include "platform/corelib/system/profile_file.h"

namespace kelo::assign {

using kelo::corelib::CProfileFile;

namespace {

constexpr char kHostSection[] = "KVDDS_HOST";
constexpr char kServiceSection[] = "KVDDS_SERVICE";
// The web service's section that installers of earlier versions wrote
// into the client's file; rewrites keep it.
constexpr char kWebServiceSection[] = "MYKELO";
// The controller's section of the web service in its "server.ini".
constexpr char kServerWebServiceSection[] = "WS_INFO";

// The keyed lines before the file's first heading, which the profile file
// does not look up.
std::optional<std::string> TopLevelValue(const std::filesystem::path& path, const std::string& key) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const std::string trimmed = CProfileFile::Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[') return std::nullopt;
    const std::size_t eq = trimmed.find('=');
    if (eq == std::string::npos) continue;
    if (CProfileFile::EqualNoCase(CProfileFile::Trim(trimmed.substr(0, eq)), key))
      return CProfileFile::Trim(trimmed.substr(eq + 1));
  }
  return std::nullopt;
}

// A section name, or empty for the top level.
std::optional<std::string> Lookup(const CProfileFile& file, const std::filesystem::path& path,
                                  const std::string& section, const std::string& key) {
  if (section.empty()) return TopLevelValue(path, key);
  return file.GetValue(section, key);
}

int PortOf(const std::optional<std::string>& text) {
  if (!text) return 0;
  int port = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), port);
  if (error != std::errc() || end != text->data() + text->size()) return 0;
  return port;
}

}  // namespace

std::filesystem::path ClientIniPath(const std::string& data_folder) {
  std::string folder = data_folder;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  const std::filesystem::path shared = std::filesystem::path(folder) / "conf";
  std::error_code error;
  if (!folder.empty() && std::filesystem::is_directory(shared, error) && ::access(shared.c_str(), W_OK) == 0)
    return shared / kClientIniName;
  std::filesystem::path own;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
    own = config;
  else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    own = std::filesystem::path(home) / ".config";
  else
    own = std::filesystem::temp_directory_path(error);
  own = own / "kelo" / "keloassign";
  std::filesystem::create_directories(own, error);
  return own / kClientIniName;
}

namespace {

// A copy of the settings file beside it, with the file's mode (a new one
// gets the mode the process would give the file), on which a rewrite's
// edits run; Commit replaces the file with it in one rename, so that a
// reader sees the old values or the new ones, never a mix. Removed when
// not committed.
class ReplacementCopy {
 public:
  explicit ReplacementCopy(const std::filesystem::path& path)
      : path_(path), copy_(path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()))) {
    // One left by a process of the same number that ended mid-rewrite.
    ::unlink(copy_.c_str());
    const int fd = ::open(copy_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return;
    made_ = true;
    struct stat original {};
    bool ok = true;
    if (::stat(path_.c_str(), &original) == 0) {
      ok = ::fchmod(fd, original.st_mode & 07777) == 0 && CopyInto(fd);
    }
    ok = ::close(fd) == 0 && ok;
    ready_ = ok;
  }
  ~ReplacementCopy() {
    if (made_ && !committed_) ::unlink(copy_.c_str());
  }
  ReplacementCopy(const ReplacementCopy&) = delete;
  ReplacementCopy& operator=(const ReplacementCopy&) = delete;

  bool ready() const { return ready_; }
  const std::filesystem::path& path() const { return copy_; }
  bool Commit() {
    committed_ = ::rename(copy_.c_str(), path_.c_str()) == 0;
    return committed_;
  }

 private:
  bool CopyInto(int fd) const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string content = bytes.str();
    for (std::size_t written = 0; written < content.size();) {
      const ssize_t wrote = ::write(fd, content.data() + written, content.size() - written);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return false;
      written += static_cast<std::size_t>(wrote);
    }
    return ::fsync(fd) == 0;
  }

  std::filesystem::path path_;
  std::filesystem::path copy_;
  bool made_ = false;
  bool ready_ = false;
  bool committed_ = false;
};

IniWriteResult RewriteClientIni(const std::filesystem::path& path, const ConnectionValues& values) {
  std::vector<std::string> host;
  if (!values.controller_address.empty()) host.push_back("KVDDS_REMOTE=" + values.controller_address);
  if (!values.local_address.empty()) host.push_back("KVDDS_LOCAL=" + values.local_address);
  std::vector<std::string> service;
  if (values.tcp_port != 0) service.push_back("TCP=" + std::to_string(values.tcp_port));
  if (values.udp_port != 0) service.push_back("UDP=" + std::to_string(values.udp_port));

  // A file of another shape is replaced, not merged into; the web service's
  // section is the installer's and stays.
  std::error_code error;
  // A file this account may not write is left as it is, though the folder
  // would let the rename replace it.
  if (std::filesystem::exists(path, error) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    return {false, kIniOpenFailed};
  ReplacementCopy copy(path);
  if (!copy.ready()) return {false, kIniOpenFailed};
  CProfileFile file(copy.path().string());
  for (const std::string& section : file.GetSectionNames()) {
    if (!CProfileFile::EqualNoCase(section, kHostSection) && !CProfileFile::EqualNoCase(section, kServiceSection) &&
        !CProfileFile::EqualNoCase(section, kWebServiceSection))
      file.DeleteSection(section);
  }
  if (!file.WriteSection(kHostSection, host)) return {false, kIniOpenFailed};
  if (!file.WriteSection(kServiceSection, service)) return {false, kIniWriteFailed};
  if (!copy.Commit()) return {false, kIniWriteFailed};
  return {true, {}};
}

IniReadResult ReadClientIniValues(const std::filesystem::path& path, ConnectionValues& values) {
  IniReadResult read;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return read;
  if (!std::ifstream(path, std::ios::binary)) {
    read.messages.push_back(kIniOpenFailed);
    return read;
  }
  const CProfileFile file(path.string());
  const std::string host = file.HasSection(kHostSection) ? kHostSection : "";
  const std::string service = file.HasSection(kServiceSection) ? kServiceSection : host;

  const std::optional<std::string> remote = Lookup(file, path, host, "KVDDS_REMOTE");
  if (remote) {
    read.result = 0;
    if (remote->empty())
      read.messages.push_back(kIniEmptyEntry);
    else
      values.controller_address = *remote;
  }
  if (const std::optional<std::string> local = Lookup(file, path, host, "KVDDS_LOCAL")) {
    if (local->empty())
      read.messages.push_back(kIniEmptyEntry);
    else
      values.local_address = *local;
  }
  if (const int tcp = PortOf(Lookup(file, path, service, "TCP")); tcp != 0) values.tcp_port = tcp;
  if (const int udp = PortOf(Lookup(file, path, service, "UDP")); udp != 0) values.udp_port = udp;
  return read;
}

}  // namespace

IniWriteResult WriteClientIni(const std::filesystem::path& path, const ConnectionValues& values) {
  IniWriteResult result = RewriteClientIni(path, values);
  if (!result.written) LogFailure("settings file " + path.string(), result.message);
  return result;
}

IniReadResult ReadClientIni(const std::filesystem::path& path, ConnectionValues& values) {
  IniReadResult read = ReadClientIniValues(path, values);
  for (const std::string& message : read.messages) LogFailure("settings file " + path.string(), message);
  return read;
}

WebServiceValues ReadWebServiceValues(const std::string& data_folder) {
  WebServiceValues values;
  std::string folder = data_folder;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  if (folder.empty()) return values;
  const CProfileFile file((std::filesystem::path(folder) / "conf" / "server.ini").string());
  if (const std::optional<std::string> host = file.GetValue(kServerWebServiceSection, "WS_HOST")) values.host = *host;
  if (const int port = PortOf(file.GetValue(kServerWebServiceSection, "WS_PORT")); port > 0 && port < 65536)
    values.port = port;
  if (const std::optional<std::string> ca = file.GetValue(kServerWebServiceSection, "WS_CA_FILE"))
    values.certificate_authority = *ca;
  return values;
}

}  // namespace kelo::assign

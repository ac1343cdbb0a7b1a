// The client's connection values and their file "vddsclient.ini":
// "[KVDDS_HOST]" with KVDDS_REMOTE and KVDDS_LOCAL, "[KVDDS_SERVICE]" with
// TCP and UDP, CRLF lines; empty addresses and zero ports are not written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelo::assign {

inline constexpr char kClientIniName[] = "vddsclient.ini";

struct ConnectionValues {
  std::string controller_address;
  std::string local_address;
  int tcp_port = 3000;
  int udp_port = 7777;
};

// The messages the caller shows for a settings file.
inline constexpr char kIniOpenFailed[] = "Error: Can't open configuration file!";
inline constexpr char kIniWriteFailed[] = "Error: Can't write to configuration file!";
inline constexpr char kIniEmptyEntry[] = "Error: incorrect configuration file entry";

// data folder/conf/vddsclient.ini (with '\\' read as '/') when that folder
// exists and may be written, else the user's own
// $XDG_CONFIG_HOME/kelo/keloassign/ (or ~/.config/...), made on demand, so a
// workstation whose shared folder is read-only still keeps its values.
std::filesystem::path ClientIniPath(const std::string& data_folder);

struct IniWriteResult {
  bool written = false;
  std::string message;  // empty when written
};

// Rewrites the file whole: the rewrite is made on a temporary file beside
// it, which then replaces the file in one rename, so a reader sees the old
// values or the new ones, never a part of the rewrite.
IniWriteResult WriteClientIni(const std::filesystem::path& path, const ConnectionValues& values);

struct IniReadResult {
  // 0 when the file held KVDDS_REMOTE (even empty), 1 otherwise.
  int result = 1;
  // Messages for the user, in the order they arose.
  std::vector<std::string> messages;
};

// Non-empty addresses and non-zero ports of the file replace `values`. Keys
// are looked up in [KVDDS_HOST] when the file has it, else at the top level;
// the ports in [KVDDS_SERVICE] when present, else where the addresses were.
IniReadResult ReadClientIni(const std::filesystem::path& path, ConnectionValues& values);

// Where the web service of MyKelo mode answers, read where the controller
// reads it: "server.ini" in "conf" of the data folder, its [WS_INFO] keys
// WS_HOST, WS_PORT and WS_CA_FILE (a PEM file of the authorities its
// certificate may come from; empty: the system's).
struct WebServiceValues {
  std::string host;
  int port = 443;
  std::string certificate_authority;
};
WebServiceValues ReadWebServiceValues(const std::string& data_folder);

}  // namespace kelo::assign

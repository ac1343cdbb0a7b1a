// The settings of "server.ini" and its two scrambled side files, written by
// the administration program and only read here.
//
// "server.ini" is in Windows-1252, CR LF lines, sections in square brackets
// and "key=value" lines. A value loses enclosing double quotes; a backslash
// starts an escape (\\ \n \r \t \"), and a backslash before any other
// character is dropped with that character, which is why the writers double
// the backslashes of paths. A section that is missing leaves the lookup in
// the section before it (the lines before any section at first).
//
// The side files hold one text, sealed with the installation's key
// (platform/crypto/secret_seal.h). Files of earlier versions hold it
// scrambled with a built-in key and written as UTF-8 (or in the form a
// byte-order mark names); they are still read, and sealed when next
// written. A text that decodes to a zero character or a lone surrogate is
// refused, and so is a file that anyone but its owner (and its group, for
// reading) may open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::controller {

struct ServerSettings {
  std::string host;  // UTF-8; may be empty
  int tcp_port = 3000;
  int udp_port = 7777;
  // As read: a path written with single backslashes has lost each of them
  // with the character after it.
  std::string gdt_path;
  std::string gdt_prefix = "KELOGDT";
  int copy_process_doc = 0;
  std::string db_host = "localhost";
  int db_port = 3306;
  int rovu_active = 0;
  int backup_active = 0;
  std::string backup_dir;
  std::string record_folder;
  // The client packages below the program folder, by language.
  std::string package_de = "keloassign-client-de.deb";
  std::string package_en = "keloassign-client-en.deb";
  std::string ws_sys_user;
  std::string ws_credential;        // from "MyKeloCred", web-portal mode only
  // The portal's web service, web-portal mode only: its HTTPS host and
  // port, the CA file its certificate is checked by (empty: the system's)
  // and the API key (from "MyKeloApiKey"; there is no built-in one).
  std::string ws_host;
  int ws_port = 443;
  std::string ws_ca_file;
  std::string ws_api_key;
  std::string rovu_connection_text;  // from "RovuConnParam"
};

// Status bits a load sets or clears (see status_word.h).
struct StatusChange {
  std::uint32_t set = 0;
  std::uint32_t cleared = 0;
  void Set(std::uint32_t bits) {
    set |= bits;
    cleared &= ~bits;
  }
  void Clear(std::uint32_t bits) {
    cleared |= bits;
    set &= ~bits;
  }
  std::uint32_t Apply(std::uint32_t word) const { return (word & ~cleared) | set; }
};

// The keys of "server.ini" applied to `settings` by the reading rules;
// `bytes` is the whole file.
void ApplyServerIni(std::string_view bytes, bool web_portal_mode, ServerSettings& settings, StatusChange& status);

// The same operation scrambles and descrambles; an empty key means the
// default key.
std::u16string ScrambleText(std::u16string_view text, std::u16string_view key);
std::u16string_view CredentialKey();
std::u16string_view DefaultKey();

// The text of a side file's bytes, UTF-8: opened with the installation's
// key when sealed, else descrambled with `key`; none when the bytes are no
// text of either form (a sealed text that does not open under this
// installation's key among them) or the text holds a zero character or a
// lone surrogate.
std::optional<std::string> DecodeSideFile(std::string_view bytes, std::u16string_view key);
// A side file's bytes: the text sealed with the installation's key; none
// when that key cannot be read or made.
std::optional<std::string> SealSideFile(std::string_view utf8_text);

// A data or configuration file under the data folder: `folder`/data/`name`,
// else `folder`/conf/`name` (the name before any "#" is what must exist).
// Empty when neither exists or the name would leave those folders.
std::filesystem::path FindDataFile(const std::string& name, const std::filesystem::path& folder);

// A file the controller may read a secret or setting from: a regular file
// that no one but its owner may write and only owner and group may read.
bool HasPrivateMode(const std::filesystem::path& path);

enum class LoadResult { kRead, kNotFound, kUnreadable };

struct LoadOutcome {
  LoadResult result = LoadResult::kNotFound;
  StatusChange status;
  // Log lines of what failed, without time stamp.
  std::vector<std::string> errors;
};

// Reads "server.ini" and the side files under the data folder into
// `settings`. The values read stay also when a side file then fails.
LoadOutcome LoadServerSettings(const std::filesystem::path& data_path, bool web_portal_mode,
                               ServerSettings& settings);

// The usable IPv4 addresses of `addresses` (dotted), in their order: all but
// 127.0.0.1 and 0.0.0.0, compared as whole addresses.
std::vector<std::string> UsableHostAddresses(const std::vector<std::string>& addresses);
// The IPv4 addresses of the machine's interfaces, in the system's order.
std::vector<std::string> LocalIpv4Addresses();

}  // namespace kelo::controller

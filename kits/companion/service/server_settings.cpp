/*
 * Turns the bytes of "server.ini" and its side files into a ServerSettings and a StatusChange.
 * LoadServerSettings drives the path: it finds and reads the ini file, hands the bytes to
 * ApplyServerIni, then passes each side file it needs through DecodeSideFile. ApplyServerIni
 * parses the text once and looks keys up in a current section that carries over between lookups,
 * so the order of its steps is part of the result. Reading and decoding report failure as an empty
 * optional, which LoadServerSettings turns into a status bit and a log line. The address functions
 * share no state with the rest.
 */
#include "kits/companion/service/server_settings.h"

#include <ifaddrs.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "kits/companion/service/status_word.h"
#include "kits/companion/service/text_catalog.h"
#include "platform/crypto/secret_seal.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

namespace fs = std::filesystem;

// The same texts as the administration program's.
constexpr char16_t kCredentialKey[] = u"q7Vu5PbN2oHh9YfU6eGe4D";
constexpr char16_t kDefaultKey[] = u"Fh3kQ9zT2wLx7mRb5nVc8pJd4sYg6Ae";
// std::size counts the closing zero, hence the minus one. A scrambled file can be read only with
// the key that wrote it, so a key of another length stops the build here.
static_assert(std::size(kCredentialKey) - 1 == 22 && std::size(kDefaultKey) - 1 == 31);
// The first bytes of the installation key's sealed form (secret_seal.h).
constexpr char kSealedMarker[] = "KPS1";

// The keys stay in file order with duplicates kept; IniLookup::Find then takes the first of them.
struct IniSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> keys;
};

// The result is a view into the caller's text. The casts matter: std::isspace is undefined for a
// negative char, which a byte of a non-ASCII character can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The sizes are compared first because std::equal with three iterators reads as much of `b` as `a`
// is long.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The closing quote goes only if there was an opening one: "x" in quotes gives x, while x" keeps
// its quote. A lone quote gives an empty value.
std::string UnescapeValue(std::string_view value) {
  if (value.size() >= 1 && value.front() == '"') {
    value.remove_prefix(1);
    if (!value.empty() && value.back() == '"') value.remove_suffix(1);
  }
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    // A backslash at the very end has no character to escape and is dropped.
    if (++i == value.size()) break;
    switch (value[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      default: break;  // dropped with the backslash
    }
  }
  return out;
}

// The first section is unnamed and holds the keys before any header, so the list is never empty;
// IniLookup's constructor relies on that. Cutting at LF leaves the CR for Trim to remove.
std::vector<IniSection> ParseIni(std::string_view utf8) {
  std::vector<IniSection> sections(1);
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = Trim(utf8.substr(0, end));
    utf8 = end == std::string_view::npos ? std::string_view() : utf8.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // For "[GDT]" the bracket is at 4, so 3 characters from index 1 are the name. Without a
      // closing bracket the rest of the line is the name.
      sections.push_back({std::string(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // Trimming comes before unquoting, so blanks inside the quotes survive. The first "=" splits
    // the line, so a value may itself contain "=".
    sections.back().keys.emplace_back(std::string(Trim(line.substr(0, equals))),
                                      UnescapeValue(Trim(line.substr(equals + 1))));
  }
  return sections;
}

// Keeps a reference to the parsed sections and a pointer into them, so the vector must outlive the
// lookup and stay unchanged.
class IniLookup {
 public:
  explicit IniLookup(const std::vector<IniSection>& sections) : sections_(sections), current_(&sections.front()) {}
  // The first section of that name wins; a later one with the same name is not reached. Without a
  // match the current section stays.
  void Enter(std::string_view name) {
    for (const IniSection& section : sections_)
      if (SameName(section.name, name)) {
        current_ = &section;
        return;
      }
  }
  // The pointer leads into the parsed sections. Null means the key is absent, which callers treat
  // differently from an empty value.
  const std::string* Find(std::string_view key) const {
    for (const auto& [name, value] : current_->keys)
      if (SameName(name, key)) return &value;
    return nullptr;
  }

 private:
  const std::vector<IniSection>& sections_;
  const IniSection* current_;
};

// The whole value must be a decimal int: "3100" is taken, while "31x", "+5", an empty value and
// one too large for int give none.
std::optional<int> ReadNumber(const std::string* value) {
  if (value == nullptr) return std::nullopt;
  int number = 0;
  const char* end = value->data() + value->size();
  const auto [stop, error] = std::from_chars(value->data(), end, number);
  if (error != std::errc() || stop != end || value->empty()) return std::nullopt;
  return number;
}

// Absent and empty both keep what the member held before.
void TakeText(const std::string* value, std::string& member) {
  if (value != nullptr && !value->empty()) member = *value;
}

// 0 or 1 taken; another number keeps the value; absent or no number: 0.
void TakeSwitch(const std::string* value, int& member) {
  const std::optional<int> number = ReadNumber(value);
  if (!number) {
    member = 0;
  } else if (*number == 0 || *number == 1) {
    member = *number;
  }
}

// 0, an absent key and a value that is no number all keep the previous port.
void TakePort(const std::string* value, int& member) {
  const std::optional<int> number = ReadNumber(value);
  if (number && *number != 0) member = *number;
}

// A high surrogate needs a low one right after it, a low one a high one right before it. 0xD83D
// 0xDE00 is a pair; either unit alone is refused.
bool IsLoneSurrogateAt(std::u16string_view text, std::size_t i) {
  const char16_t unit = text[i];
  if (unit >= 0xD800 && unit <= 0xDBFF)
    return i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
  if (unit >= 0xDC00 && unit <= 0xDFFF) return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
  return false;
}

std::optional<std::u16string> StrictUtf8ToUtf16(std::string_view bytes) {
  // MultiByteToWideChar returns 0 for an empty input as it does for a failure, so the empty text
  // is answered beforehand.
  if (bytes.empty()) return std::u16string();
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                       nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::u16string text(static_cast<std::size_t>(size), u'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
  return text;
}

// Gives the units as stored, still scrambled. Surrogates are not checked here, since scrambling
// can turn an ordinary unit into one and back.
std::optional<std::u16string> SideFileUnits(std::string_view bytes) {
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  const bool little = starts("\xFF\xFE");
  if (little || starts("\xFE\xFF")) {
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      const auto first = static_cast<unsigned char>(bytes[i]);
      const auto second = static_cast<unsigned char>(bytes[i + 1]);
      // After the mark FF FE the bytes 41 00 give 0x0041; after FE FF the same unit is stored as
      // 00 41.
      text += static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
    }
    return text;
  }
  if (starts("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return StrictUtf8ToUtf16(bytes);
}

// The sealed form begins with its marker; the scrambled form never does, as
// a text scrambled into it would hold a control character among its first
// three under either key, which no secret does. A
// sealed file that does not open is refused, never read as scrambled.
bool IsSealedSideFile(std::string_view bytes) { return bytes.substr(0, std::size(kSealedMarker) - 1) == kSealedMarker; }

// A file that is no regular file (a folder in its place) cannot be read.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
  // fread returns 0 both at the end and on an error, so the stream must be asked which it was,
  // before it is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace

std::u16string_view CredentialKey() { return kCredentialKey; }
std::u16string_view DefaultKey() { return kDefaultKey; }

// Members whose keys are missing mostly keep what `settings` held on entry. As a missing section
// leaves the lookup where it was, moving an Enter call or adding one can change which section
// later keys are read from.
void ApplyServerIni(std::string_view bytes, bool web_portal_mode, ServerSettings& settings, StatusChange& status) {
  const std::vector<IniSection> sections = ParseIni(kelo::text::Utf16ToUtf8(kelo::text::ToUtf16(bytes, kelo::text::kCodePageWindows1252)));
  IniLookup ini(sections);
  ini.Enter("SRV_ADDR");
  // HOST is taken even when empty and still clears the bit, whereas an empty PATH below does
  // neither.
  if (const std::string* host = ini.Find("HOST")) {
    settings.host = *host;
    status.Clear(kSettingMissing);
  }
  ini.Enter("SERVICE");
  TakePort(ini.Find("TCP"), settings.tcp_port);
  TakePort(ini.Find("UDP"), settings.udp_port);
  ini.Enter("GDT");
  if (const std::string* path = ini.Find("PATH"); path != nullptr && !path->empty()) {
    settings.gdt_path = *path;
    status.Clear(kSettingMissing);
  }
  // An absent PREFIX goes back to the default, but an empty one keeps the earlier prefix.
  const std::string* prefix = ini.Find("PREFIX");
  if (prefix == nullptr) {
    settings.gdt_prefix = "KELOGDT";
  } else {
    TakeText(prefix, settings.gdt_prefix);
  }
  TakeSwitch(ini.Find("COPY_PROCESS_DOC"), settings.copy_process_doc);
  ini.Enter("DBCONN");
  TakeText(ini.Find("DBHOST"), settings.db_host);
  // Unlike the TakePort ports, the database port also accepts 0.
  if (const std::optional<int> port = ReadNumber(ini.Find("DBPORT"))) settings.db_port = *port;
  ini.Enter("ROVU");
  TakeSwitch(ini.Find("ENABLED"), settings.rovu_active);
  ini.Enter("BACKUP");
  TakeSwitch(ini.Find("ACTIVE"), settings.backup_active);
  TakeText(ini.Find("BACKUP_DIR"), settings.backup_dir);
  ini.Enter("RECORDFOLDER");
  TakeText(ini.Find("UNC"), settings.record_folder);
  ini.Enter("CLIENT_UPDATE");
  TakeText(ini.Find("PACKAGE_DE"), settings.package_de);
  TakeText(ini.Find("PACKAGE_EN"), settings.package_en);
  if (web_portal_mode) {
    ini.Enter("WS_INFO");
    TakeText(ini.Find("WS_SYS_USER"), settings.ws_sys_user);
    TakeText(ini.Find("WS_HOST"), settings.ws_host);
    TakePort(ini.Find("WS_PORT"), settings.ws_port);
    TakeText(ini.Find("WS_CA_FILE"), settings.ws_ca_file);
  }
}

// XOR undoes itself, so a second pass with the same key restores the text. The key repeats: with
// "ab", units 0 and 2 both meet 'a'. Replacing an empty key also keeps the modulo from dividing by
// zero.
std::u16string ScrambleText(std::u16string_view text, std::u16string_view key) {
  if (key.empty()) key = kDefaultKey;
  std::u16string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ key[i % key.size()]);
  return out;
}

// `key` matters for the scrambled form alone. Empty input is no failure: it decodes to an empty
// text.
std::optional<std::string> DecodeSideFile(std::string_view bytes, std::u16string_view key) {
  std::optional<std::u16string> text;
  if (IsSealedSideFile(bytes)) {
    const std::optional<std::string> opened =
        kelo::crypto::UnprotectSecret(std::vector<BYTE>(bytes.begin(), bytes.end()), kelo::crypto::SealKey::kInstallation);
    if (opened) text = StrictUtf8ToUtf16(*opened);
  } else if (const std::optional<std::u16string> units = SideFileUnits(bytes)) {
    text = ScrambleText(*units, key);
  }
  if (!text) return std::nullopt;
  // Checked after descrambling, because only the plain units show it: a stored unit equal to its
  // key unit becomes zero.
  for (std::size_t i = 0; i < text->size(); ++i)
    if ((*text)[i] == u'\0' || IsLoneSurrogateAt(*text, i)) return std::nullopt;
  return kelo::text::Utf16ToUtf8(*text);
}

std::optional<std::string> SealSideFile(std::string_view utf8_text) {
  const std::optional<std::vector<BYTE>> sealed =
      kelo::crypto::ProtectSecret(std::string(utf8_text), kelo::crypto::SealKey::kInstallation);
  if (!sealed) return std::nullopt;
  return std::string(sealed->begin(), sealed->end());
}

fs::path FindDataFile(const std::string& name, const fs::path& folder) {
  if (folder.empty() || name.empty()) return {};
  // "server.ini#2" is looked up as "server.ini", yet the returned path keeps the "#2". The folder
  // "data" is tried before "conf".
  const std::string tested = name.substr(0, name.find('#'));
  if (tested.empty() || tested.find('/') != std::string::npos || tested == "." || tested == "..") return {};
  for (const char* subfolder : {"data", "conf"}) {
    std::error_code error;
    if (fs::exists(folder / subfolder / tested, error)) return folder / subfolder / name;
  }
  return {};
}

bool HasPrivateMode(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // 0600 and 0640 leave no forbidden bit; 0644 leaves the read bit for others and is refused.
  return (info.st_mode & (S_IWGRP | S_IXGRP | S_IRWXO)) == 0;
}

// Each early return hands back what was gathered so far; kNotFound is the outcome's initial
// result.
LoadOutcome LoadServerSettings(const fs::path& data_path, bool web_portal_mode, ServerSettings& settings) {
  LoadOutcome outcome;
  // Set before the search, so the database defaults hold even when there is no ini file.
  settings.db_host = "localhost";
  settings.db_port = 3306;
  const fs::path ini_path = FindDataFile("server.ini", data_path);
  if (ini_path.empty()) return outcome;
  const std::optional<std::string> ini = ReadWholeFile(ini_path);
  if (!ini) {
    outcome.result = LoadResult::kUnreadable;
    outcome.status.Set(kSettingsFileFailed);
    outcome.errors.push_back(Tr("Error: Can't open configuration file!"));
    return outcome;
  }
  ApplyServerIni(*ini, web_portal_mode, settings, outcome.status);
  outcome.result = LoadResult::kRead;
  // Returns true to go on, which includes an absent file: its member then stays as it was. On
  // failure it replaces the kRead set above with kUnreadable, and the callers below end the load.
  const auto read_side_file = [&](const char* name, std::u16string_view key, std::string& member) {
    const fs::path path = data_path / "conf" / name;
    std::error_code error;
    if (!fs::exists(path, error)) return true;
    // The mode is tested before the content is read, so a file with too open a mode fails just
    // like one that cannot be decoded.
    const std::optional<std::string> bytes = HasPrivateMode(path) ? ReadWholeFile(path) : std::nullopt;
    const std::optional<std::string> text = bytes ? DecodeSideFile(*bytes, key) : std::nullopt;
    if (!text) {
      outcome.result = LoadResult::kUnreadable;
      outcome.status.Set(kSettingsFileFailed);
      outcome.errors.push_back(TrFormat("Error: Can't open settings file: %s", {path.string()}));
      return false;
    }
    member = *text;
    return true;
  };
  if (web_portal_mode && !read_side_file("MyKeloCred", kCredentialKey, settings.ws_credential)) return outcome;
  if (web_portal_mode && !read_side_file("MyKeloApiKey", kCredentialKey, settings.ws_api_key)) return outcome;
  if (!read_side_file("RovuConnParam", kDefaultKey, settings.rovu_connection_text)) return outcome;
  std::error_code missing;
  // A file present here has been decoded, since a failure returned above. Without the file the bit
  // is left alone.
  if (fs::exists(data_path / "conf" / "RovuConnParam", missing)) outcome.status.Clear(kErpConnectionFailed);
  {
    std::error_code error;
    const bool backup_ready =
        settings.backup_active != 0 && !settings.backup_dir.empty() && fs::is_directory(settings.backup_dir, error);
    if (backup_ready) {
      outcome.status.Clear(kSettingMissing);
    } else {
      outcome.status.Set(kSettingMissing);
    }
  }
  return outcome;
}

std::vector<std::string> UsableHostAddresses(const std::vector<std::string>& addresses) {
  std::vector<std::string> usable;
  for (const std::string& address : addresses)
    if (address != "127.0.0.1" && address != "0.0.0.0") usable.push_back(address);
  return usable;
}

std::vector<std::string> LocalIpv4Addresses() {
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // An interface may have no address at all, and the cast to sockaddr_in below holds for AF_INET
    // entries only.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) addresses.emplace_back(text);
  }
  ::freeifaddrs(list);
  return addresses;
}

}  // namespace kelo::controller

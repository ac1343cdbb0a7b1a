#include "programs/releasedialog/app/release_start.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "kits/companion/service/server_settings.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"
#include "platform/ui/translation.h"

namespace kelo::release {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// An open key, closed with the object.
class OpenKey {
 public:
  OpenKey(HKEY root, std::string_view path, bool create = false) {
    const std::u16string wide = text::Utf8ToUtf16(path);
    const auto* name = wide.c_str();
    status_ = create ? RegCreateKeyExW(root, name, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr)
                     : RegOpenKeyExW(root, name, 0, KEY_READ, &key_);
  }
  ~OpenKey() {
    if (status_ == ERROR_SUCCESS) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  bool is_open() const { return status_ == ERROR_SUCCESS; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
  LONG status_ = ERROR_FILE_NOT_FOUND;
};

std::optional<std::string> ReadText(const OpenKey& key, std::string_view name) {
  if (!key.is_open()) return std::nullopt;
  const std::u16string wide = text::Utf8ToUtf16(name);
  const auto* value_name = wide.c_str();
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key.get(), value_name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  std::u16string value(size / sizeof(char16_t) + 1, u'\0');
  if (RegQueryValueExW(key.get(), value_name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  value.resize(std::char_traits<char16_t>::length(value.c_str()));
  return text::Utf16ToUtf8(value);
}

std::optional<long> ReadNumber(const OpenKey& key, std::string_view name) {
  if (!key.is_open()) return std::nullopt;
  const std::u16string wide = text::Utf8ToUtf16(name);
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueExW(key.get(), wide.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return std::nullopt;
  return static_cast<long>(value);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

struct PathMessages {
  const char* missing;
  const char* empty;
  const char* absent;
};

// A required installation path; false when it is unusable.
bool ReadPath(const OpenKey& key, const char* name, const PathMessages& texts, std::string& path,
              std::vector<std::string>& messages) {
  const std::optional<std::string> value = ReadText(key, name);
  const char* failure = !value ? texts.missing : value->empty() ? texts.empty : !IsFolder(*value) ? texts.absent : nullptr;
  if (failure != nullptr) {
    messages.emplace_back(kelo::ui::TrUtf8(failure));
    return false;
  }
  path = *value;
  return true;
}

// The label program's folder: a setting of its own, else the chart view
// module's. Not having one only means no labels; only a named folder that
// is unusable is told of.
void ReadLabelFolder(const OpenKey& installation, ReleaseSettings& settings) {
  std::optional<std::string> module = ReadText(installation, kLabelFolderValue);
  bool is_folder = module.has_value();
  if (!module) {
    const OpenKey chart(HKEY_CLASSES_ROOT, kChartViewModuleKey);
    if (!chart.is_open()) return;
    module = ReadText(chart, "");
  }
  const char* failure = nullptr;
  std::string folder;
  if (!module) {
    failure = "REGISTRY ERROR: Missing KeloLabel application path entry, can't can't print barcodes";
  } else if (module->empty()) {
    failure = "ERROR: KeloLabel Application path is empty, can't print barcodes";
  } else {
    folder = is_folder ? *module : fs::path(*module).parent_path().string();
    if (!IsFolder(folder)) failure = "ERROR: KeloLabel Application path does not exist, can't print barcodes";
  }
  if (failure != nullptr) {
    settings.messages.emplace_back(kelo::ui::TrUtf8(failure));
    return;
  }
  settings.label_folder = folder;
}

}  // namespace

std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined += argument + ":";
  const std::size_t end = joined.find_last_not_of(" \t\r\n");
  joined.erase(end == std::string::npos ? 0 : end + 1);
  return joined;
}

ReleaseEndpoint SplitCommandLine(std::string_view joined) {
  ReleaseEndpoint endpoint;
  std::string* const fields[] = {&endpoint.item, &endpoint.host, &endpoint.service, &endpoint.topic,
                                 &endpoint.language};
  std::size_t field = 0;
  while (!joined.empty() && field < std::size(fields)) {
    const std::size_t colon = joined.find(':');
    const std::string_view text = joined.substr(0, colon);
    if (!text.empty() && Lower(text) != "none") *fields[field] = std::string(text);
    ++field;
    if (colon == std::string_view::npos) break;
    joined.remove_prefix(colon + 1);
  }
  return endpoint;
}

wxLanguage LanguageOfCode(std::string_view code) {
  struct Entry {
    const char* code;
    wxLanguage language;
  };
  static constexpr Entry kLanguages[] = {
      {"de", wxLANGUAGE_GERMAN},     {"fr", wxLANGUAGE_FRENCH},     {"it", wxLANGUAGE_ITALIAN},
      {"nl", wxLANGUAGE_DUTCH},      {"sv", wxLANGUAGE_SWEDISH},    {"da", wxLANGUAGE_DANISH},
      {"fi", wxLANGUAGE_FINNISH},    {"no", wxLANGUAGE_NORWEGIAN_BOKMAL}, {"pt", wxLANGUAGE_PORTUGUESE},
      {"es", wxLANGUAGE_SPANISH},    {"ru", wxLANGUAGE_RUSSIAN},    {"tr", wxLANGUAGE_TURKISH},
      {"cs", wxLANGUAGE_CZECH},      {"sl", wxLANGUAGE_SLOVENIAN},  {"pl", wxLANGUAGE_POLISH},
      {"hu", wxLANGUAGE_HUNGARIAN},  {"sk", wxLANGUAGE_SLOVAK},     {"uk", wxLANGUAGE_UKRAINIAN},
      {"el", wxLANGUAGE_GREEK},      {"hr", wxLANGUAGE_CROATIAN},   {"ja", wxLANGUAGE_JAPANESE},
      {"zh", wxLANGUAGE_CHINESE},    {"ko", wxLANGUAGE_KOREAN},     {"ar", wxLANGUAGE_ARABIC},
  };
  const std::string lower = Lower(code);
  for (const Entry& entry : kLanguages)
    if (lower == entry.code) return entry.language;
  return wxLANGUAGE_ENGLISH;
}

ReleaseSettings ReadSettings() {
  ReleaseSettings settings;
  const OpenKey installation(HKEY_LOCAL_MACHINE, kInstallationKey);
  if (!installation.is_open()) {
    settings.messages.emplace_back(kelo::ui::TrUtf8("REGISTRY ERROR: can't load configuration"));
    settings.fatal = true;
  }
  if (!ReadPath(installation, "BaseAppPath",
                {"REGISTRY ERROR: Missing application path entry, can't load configuration",
                 "ERROR: Application path is empty, can't load configuration",
                 "ERROR: Application path does not exist, can't load configuration"},
                settings.application_path, settings.messages))
    settings.fatal = true;
  if (!ReadPath(installation, "BaseDataPath",
                {"REGISTRY ERROR: Missing database path entry, can't load configuration",
                 "ERROR: Database path is empty, can't load configuration",
                 "ERROR: Database path does not exist, can't load configuration"},
                settings.data_path, settings.messages))
    settings.fatal = true;
  settings.release_instrument = ReadNumber(installation, "RdgReleaseInstrument").value_or(0);
  ReadLabelFolder(installation, settings);
  const OpenKey clearing(HKEY_CURRENT_USER, kClearingKey);
  settings.last_user = ReadText(clearing, "RecordLu").value_or("");
  return settings;
}

long ReadDcomLogLevel() {
  const OpenKey logging(HKEY_CURRENT_USER, kDcomLoggingKey, true);
  if (const std::optional<long> level = ReadNumber(logging, "LoggingEnabled")) return *level;
  if (logging.is_open()) {
    const DWORD none = 0;
    RegSetValueExW(logging.get(), u"LoggingEnabled", 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&none), sizeof none);
  }
  return 0;
}

bool WriteLastUser(std::string_view user) {
  const OpenKey clearing(HKEY_CURRENT_USER, kClearingKey, true);
  if (!clearing.is_open()) return false;
  const std::u16string wide = text::Utf8ToUtf16(user);
  return RegSetValueExW(clearing.get(), u"RecordLu", 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(wide.c_str()),
                        static_cast<DWORD>((wide.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

DatabaseServer ReadDatabaseServer(const std::string& data_path, bool& unreadable) {
  unreadable = false;
  DatabaseServer server;
  const fs::path file = fs::path(data_path) / "conf" / "server.ini";
  std::error_code error;
  if (data_path.empty() || !fs::exists(file, error)) return server;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  if (!in || !(bytes << in.rdbuf())) {
    unreadable = true;
    return server;
  }
  controller::ServerSettings settings;
  controller::StatusChange status;
  controller::ApplyServerIni(bytes.str(), false, settings, status);
  if (!settings.db_host.empty()) server.host = settings.db_host;
  server.port = settings.db_port;
  return server;
}

}  // namespace kelo::release

/*
 * Reads the controller's folders and portal mode from the machine registry, chooses and loads its
 * language, and builds a few short texts for its tray and notices. ReadRegistrySettings sees the
 * registry and the message boxes through interfaces alone; CMachineRegistryValues is the real
 * source and opens the key anew for each question, so no handle is kept between calls. For the
 * language, MessagesLocaleName finds the locale, LanguageCode reduces it to a code, and
 * InitLanguage loads that code's catalog. The settings signal is written and parsed here with one
 * shared prefix, so both sides agree.
 */
#include "kits/companion/service/controller_startup.h"

#include <charconv>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "kits/companion/service/text_catalog.h"
#include "platform/registry/registry.h"

namespace kelo::controller {
namespace {

constexpr char kRegistryCaption[] = "Registry error";

// One folder entry: the name of its registry value and the text for each fault. The texts are kept
// untranslated and go through Tr only when shown.
struct PathTexts {
  const char* value;
  const char* missing;
  const char* empty;
  const char* absent;
};

constexpr PathTexts kAppPath{"BaseAppPath", "REGISTRY ERROR: Missing application path entry, can't load configuration",
                             "ERROR: Application path is empty, can't load configuration",
                             "ERROR: Application path does not exist, can't load configuration"};
constexpr PathTexts kDataPath{"BaseDataPath", "REGISTRY ERROR: Missing database path entry, can't load configuration",
                              "ERROR: Database path is empty, can't load configuration",
                              "ERROR: Database path does not exist, can't load configuration"};

// Shows at most one box per entry, for the first fault found. A value of the wrong type comes back
// as none and so counts as missing.
std::optional<std::filesystem::path> ReadFolder(const IRegistryValues& registry, const PathTexts& texts,
                                                IControllerUi& ui) {
  const std::optional<std::string> value = registry.Text(texts.value);
  const char* fault = nullptr;
  // With an error code, is_directory does not throw; a path that cannot be examined, or that is a
  // file, is reported as absent.
  std::error_code error;
  if (!value) {
    fault = texts.missing;
  } else if (value->empty()) {
    fault = texts.empty;
  } else if (!std::filesystem::is_directory(*value, error)) {
    fault = texts.absent;
  }
  if (fault == nullptr) return std::filesystem::path(*value);
  ui.ShowMessageBox(Tr(fault), Tr(kRegistryCaption));
  return std::nullopt;
}

// Holds the key open for one scope. Copying is barred because two owners would close the same
// handle twice.
class OpenKey {
 public:
  OpenKey() { opened_ = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key_) == ERROR_SUCCESS; }
  ~OpenKey() {
    if (opened_) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  bool opened() const { return opened_; }
  HKEY key() const { return key_; }

 private:
  HKEY key_ = nullptr;
  bool opened_ = false;
};

}  // namespace

bool CMachineRegistryValues::KeyExists() const { return OpenKey().opened(); }

std::optional<std::string> CMachineRegistryValues::Text(const char* name) const {
  OpenKey key;
  DWORD type = 0;
  DWORD size = 0;
  // The first query fetches only type and size, so that the buffer can be made to fit.
  if (!key.opened() || RegQueryValueExA(key.key(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  // A registry string may be stored without its final zero. The extra byte ends it: four stored
  // characters get five bytes, and the second query is told of four.
  std::vector<char> data(size + 1, '\0');
  // A value that has grown since the first query no longer fits and gives none.
  if (RegQueryValueExA(key.key(), name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::string(data.data());
}

std::optional<std::uint32_t> CMachineRegistryValues::Number(const char* name) const {
  OpenKey key;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  // A value longer than four bytes fails the query; one that fits but is not a DWORD is refused by
  // its type.
  if (!key.opened() || RegQueryValueExA(key.key(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                           ERROR_SUCCESS ||
      type != REG_DWORD)
    return std::nullopt;
  return value;
}

std::optional<RegistryPaths> ReadRegistrySettings(const IRegistryValues& registry, IControllerUi& ui) {
  RegistryPaths paths;
  bool complete = registry.KeyExists();
  if (!complete) {
    ui.ShowMessageBox(Tr("REGISTRY ERROR: can't load configuration"), Tr(kRegistryCaption));
  } else {
    const std::optional<std::filesystem::path> app = ReadFolder(registry, kAppPath, ui);
    const std::optional<std::filesystem::path> data = ReadFolder(registry, kDataPath, ui);
    // Judged only after both reads, so two bad folders give three boxes in one start: one each and
    // the closing one.
    complete = app && data;
    if (app) paths.app_path = *app;
    if (data) paths.data_path = *data;
    // A missing value compares unequal to 1, so it leaves the mode off, as does any other number.
    paths.web_portal_mode = registry.Number("MyKeloActive") == 1u;
  }
  if (!complete) {
    ui.ShowMessageBox(Tr("ERROR: Program can't be started!\nRegistry entries are incorrect"), Tr(kRegistryCaption));
    return std::nullopt;
  }
  return paths;
}

namespace {
// The blank belongs to the prefix: "signal7" is no signal.
constexpr std::string_view kSignalPrefix = "signal ";
}  // namespace

std::string SettingsSignalHandOver(int code) { return std::string(kSignalPrefix) + std::to_string(code); }

std::optional<int> ParseSettingsSignal(std::string_view command_line) {
  if (command_line.substr(0, kSignalPrefix.size()) != kSignalPrefix) return std::nullopt;
  const std::string_view digits = command_line.substr(kSignalPrefix.size());
  int code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  // The number must fill the whole rest: "signal 23" gives 23, while "signal 7x", a second blank,
  // no digits or a number too large for int give none.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return code;
}

std::string MessagesLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty is passed over like an unset one.
    if (value != nullptr && *value != '\0') return value;
  }
  return std::string();
}

std::string LanguageCode(std::string_view locale_name) {
  // The third character keeps out other languages: "de_CH.UTF-8" is German, "den_CA" is not. The
  // size is tested first, so "de" alone is never read past its end.
  const bool german = locale_name.substr(0, 2) == "de" &&
                      (locale_name.size() == 2 || locale_name[2] == '_' || locale_name[2] == '.' || locale_name[2] == '@');
  return german ? "DE" : "EN";
}

bool InitLanguage(const std::vector<std::filesystem::path>& lang_folders, std::string_view language_code,
                  IControllerUi& ui, std::string* reason) {
  if (LoadCatalog(lang_folders, language_code, reason)) return true;
  // Not passed through Tr, as no catalog could be loaded.
  ui.ShowMessageBox("Unable to init language!", "Language initialisation error");
  return false;
}

// Untranslated, status 0 with host "srv" and port 80 gives "Ready", a line break and "Kelo
// Controller [Host:srv,Port:80]".
std::string TooltipText(std::uint32_t status, const std::string& host, int port) {
  return (status == 0 ? Tr("Ready") + "\n" : std::string()) + Tr("Kelo Controller [") + Tr("Host:") + host +
         Tr(",Port:") + std::to_string(port) + "]";
}

std::string NoticeErrorLine(int code) {
  return code == 0 ? std::string() : Tr("Error( ") + std::to_string(code) + " )";
}

}  // namespace kelo::controller

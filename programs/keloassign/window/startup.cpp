#include "programs/keloassign/window/startup.h"

#include <system_error>

#include "platform/registry/registry.h"

namespace kelo::assign {
namespace {

class OpenKey {
 public:
  OpenKey(HKEY root, const char* path, REGSAM access) {
    opened_ = RegOpenKeyExA(root, path, 0, access, &key_) == ERROR_SUCCESS;
  }
  ~OpenKey() {
    if (opened_) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  bool opened() const { return opened_; }
  std::optional<std::string> Text(const char* name) const {
    DWORD type = 0;
    DWORD size = 0;
    if (!opened_ || RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    if (type == REG_DWORD) {
      DWORD number = 0;
      size = sizeof number;
      if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS)
        return std::nullopt;
      return std::to_string(number);
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    std::string data(size + 1, '\0');
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
      return std::nullopt;
    return std::string(data.c_str());
  }
  bool SetNumber(const char* name, DWORD number) const {
    return RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number) ==
           ERROR_SUCCESS;
  }
  bool SetText(const char* name, const std::string& text) const {
    return RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
  }

 private:
  HKEY key_ = nullptr;
  bool opened_ = false;
};

std::optional<std::filesystem::path> ReadHandOver() {
  const OpenKey key(HKEY_CURRENT_USER, kHandOverKey, KEY_ALL_ACCESS);
  if (!key.opened()) return std::nullopt;
  const std::optional<std::string> update = key.Text("Update");
  if (!update) return std::nullopt;
  std::optional<std::filesystem::path> patient;
  if (*update == "1") {
    if (std::optional<std::string> data = key.Text("PatData"); data && !data->empty()) patient = *data;
    // A reset that fails would hand the same file to every later start.
    const bool reset = key.SetNumber("Update", 0) && key.SetText("PatData", "");
    if (!reset) return std::nullopt;
  }
  return patient;
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}


}  // namespace

bool WriteHandOver(const std::filesystem::path& patient_file) {
  HKEY created = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kHandOverKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(created);
  const OpenKey key(HKEY_CURRENT_USER, kHandOverKey, KEY_ALL_ACCESS);
  return key.opened() && key.SetNumber("Update", 1) && key.SetText("PatData", patient_file.string());
}

BasePathRead ReadBasePath(bool key_exists, const InstallationValue& value,
                          const std::function<bool(const std::string&)>& folder_exists) {
  BasePathRead read;
  const auto fail = [&read](const char* text) {
    read.messages.push_back({text, kRegistryErrorTitle});
    read.messages.push_back({kCantStartText, kRegistryErrorTitle});
    return read;
  };
  if (!key_exists) return fail("REGISTRY ERROR: can't load configuration");
  const std::optional<std::string> base = value("BaseAppPath");
  if (!base) return fail("REGISTRY ERROR: Missing application path entry, can't load configuration");
  if (base->empty()) return fail("ERROR: Application path is empty, can't load configuration");
  if (!folder_exists(*base)) return fail("ERROR: Application path does not exist, can't load configuration");
  read.base_path = base->back() == '\\' || base->back() == '/' ? base->substr(0, base->size() - 1) : *base;
  return read;
}

BasePathRead ReadBasePathFromRegistry() {
  const OpenKey key(HKEY_LOCAL_MACHINE, kInstallationKey, KEY_READ);
  return ReadBasePath(
      key.opened(), [&key](const char* name) { return key.Text(name); },
      [](const std::string& folder) {
        std::error_code error;
        return std::filesystem::is_directory(folder, error);
      });
}

LanguageSetup SetUpLanguage(const std::filesystem::path& catalog_folder, int system_language) {
  return kelo::ui::SetUpCatalogLanguage(kelo::ui::CatalogFolders(catalog_folder), kCatalogName, system_language);
}

std::optional<std::filesystem::path> ChoosePatientFile(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1) {
    if (!IsRegularFile(arguments.front())) return std::nullopt;
    return std::filesystem::path(arguments.front());
  }
  return ReadHandOver();
}

KindRead DetectPatientKind(std::string_view first_bytes) {
  std::string_view line = first_bytes.substr(0, kKindProbeLength);
  line = line.substr(0, line.find('\n'));
  if (line.find("6302") != std::string_view::npos) return {PatientKind::kGdt, true};
  if (line.find("[PATIENT]") != std::string_view::npos) return {PatientKind::kVdds, true};
  return {PatientKind::kVdds, false};
}

LoadedPatient LoadPatientFile(const std::filesystem::path& path, PatientLanguage language) {
  LoadedPatient loaded;
  loaded.path = path;
  const std::optional<std::string> bytes = ReadPatientFileBytes(path);
  if (!bytes) {
    loaded.messages.push_back({"Error: Can't open VDDS data file: " + path.string(), "Error"});
    return loaded;
  }
  const KindRead kind = DetectPatientKind(*bytes);
  if (!kind.known) loaded.messages.push_back({kUnknownFormatText, "Message"});
  loaded.kind = kind.kind;
  if (kind.kind == PatientKind::kGdt) {
    loaded.lines = ReadGdtPatient(*bytes, language);
    loaded.present = true;
    return loaded;
  }
  PatientFileRead read = ReadVddsPatient(*bytes, path, language);
  if (!read.message.empty()) loaded.messages.push_back({read.message, "Error"});
  loaded.present = read.read;
  if (read.read) loaded.lines = std::move(read.lines);
  return loaded;
}

}  // namespace kelo::assign

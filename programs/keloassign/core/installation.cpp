#include "programs/keloassign/core/installation.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "kits/companion/wire/request_codes.h"
#include "platform/registry/registry.h"

namespace kelo::assign {
namespace {

constexpr char kRegistryTitle[] = "Registry error";

class MachineKey {
 public:
  MachineKey() { opened_ = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kInstallationKey, 0, KEY_READ, &key_) == ERROR_SUCCESS; }
  ~MachineKey() {
    if (opened_) RegCloseKey(key_);
  }
  MachineKey(const MachineKey&) = delete;
  MachineKey& operator=(const MachineKey&) = delete;

  bool opened() const { return opened_; }
  std::optional<std::string> Text(const char* name) const {
    DWORD type = 0;
    DWORD size = 0;
    if (!opened_ || RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      return std::nullopt;
    std::string data(size + 1, '\0');
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
      return std::nullopt;
    return std::string(data.c_str());
  }

 private:
  HKEY key_ = nullptr;
  bool opened_ = false;
};

}  // namespace

std::string ClientVersion() {
  // The version is plain ASCII.
  const std::u16string_view version = kelo::controller::kVersionText;
  return std::string(version.begin(), version.end());
}

InstallationRead ReadInstallation(bool key_exists, const InstallationValue& value,
                                  const std::function<bool(const std::string&)>& folder_exists) {
  InstallationRead read;
  if (!key_exists) {
    read.result = 1;
    read.messages.push_back({"REGISTRY ERROR: Can't load configuration!", kRegistryTitle});
    return read;
  }
  const std::optional<std::string> app = value("BaseAppPath");
  if (!app) {
    read.result = 1;
    read.messages.push_back({"REGISTRY ERROR: Missing program path entry, can't load configuration", kRegistryTitle});
  } else if (app->empty()) {
    read.result = 1;
    read.messages.push_back({"ERROR: Program path entry is empty, can't load configuration", kRegistryTitle});
  } else if (!folder_exists(*app)) {
    read.result = 1;
    read.messages.push_back({"ERROR: Program path does not exist, can't load configuration", kRegistryTitle});
  } else {
    read.values.app_folder = app->back() == '\\' ? app->substr(0, app->size() - 1) : *app;
  }

  const std::optional<std::string> data = value("BaseDataPath");
  if (!data)
    read.messages.push_back(
        {"REGISTRY ERROR: No configuration file path entry, can't load configuration!", kRegistryTitle});
  else if (data->empty())
    read.messages.push_back({"ERROR: Configuration file path entry is empty, can't load configuration!", kRegistryTitle});
  else if (!folder_exists(*data))
    read.messages.push_back({"ERROR: Configuration file path does NOT exist, can't load configuration!", "File error"});
  else
    read.values.data_folder = *data;

  if (const std::optional<std::string> version = value("Version"); version && !version->empty())
    read.values.version = *version;
  read.values.my_kelo = value("MyKeloActive") == std::optional<std::string>("1");
  return read;
}

InstallationRead ReadInstallationFromRegistry() {
  const MachineKey key;
  return ReadInstallation(
      key.opened(), [&key](const char* name) { return key.Text(name); },
      [](const std::string& folder) {
        std::error_code error;
        return std::filesystem::is_directory(folder, error);
      });
}

}  // namespace kelo::assign

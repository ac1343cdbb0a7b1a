// The installation values the installer records under the client's machine
// key, read once at start.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelo::assign {

inline constexpr char kInstallationKey[] = "SOFTWARE\\Quorvane\\KeloAssign Client";
// The client's own version where the installation records none: the one
// the controller built from the same source offers, so that a client and
// its controller of one release agree in the update check.
std::string ClientVersion();

struct Installation {
  std::string app_folder;
  std::string data_folder;
  // What the update check compares with the controller's offer.
  std::string version = ClientVersion();
  bool my_kelo = false;
};

struct InstallationRead {
  // 0 usable, 1 when the application folder is unusable.
  int result = 0;
  Installation values;
  struct Message {
    std::string text;
    std::string title;
  };
  std::vector<Message> messages;
};

// One value of the key; none when missing.
using InstallationValue = std::function<std::optional<std::string>(const char* name)>;

// `key_exists` false answers result 1 at once. `folder_exists` tests a
// folder as the value names it.
InstallationRead ReadInstallation(bool key_exists, const InstallationValue& value,
                                  const std::function<bool(const std::string&)>& folder_exists);
// The same over the machine registry and the file system.
InstallationRead ReadInstallationFromRegistry();

}  // namespace kelo::assign

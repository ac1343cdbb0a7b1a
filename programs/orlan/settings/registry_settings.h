// The settings dialog's registry values: the expiry warning of the user's
// Software\Quorvane\Orlan\Application, the label program's printer (the
// same value the label program reads) and the address of the login server.
// Every value is checked before any is written.
#pragma once

#include <optional>
#include <string>

namespace kelo::orlan::settings {

inline constexpr int kMinWarningDays = 1;
inline constexpr int kMaxWarningDays = 180;
inline constexpr char kDefaultAuthHost[] = "127.0.0.1";
inline constexpr char kDefaultAuthPort[] = "3000";

struct RegistrySettings {
  // As typed; "7" when none is stored.
  std::string warning_days = "7";
  bool warn_at_start = false;
  std::string printer = "<NONE>";
  std::string auth_host = kDefaultAuthHost;
  std::string auth_port = kDefaultAuthPort;

  bool operator==(const RegistrySettings&) const = default;
};

RegistrySettings ReadRegistrySettings();

// The message key of the first value that cannot be stored; none when all
// can: the warning days a whole number 1-180, the port one of 1-65535.
std::optional<std::string> CheckRegistrySettings(const RegistrySettings& values);

// Writes every value, creating the keys; empty on success, else what failed.
std::string WriteRegistrySettings(const RegistrySettings& values);

inline constexpr char kBadWarningDays[] =
    "Only values between 1 and 180 are allowed for instrument expiration warning time";
inline constexpr char kBadAuthPort[] = "Only values between 1 and 65535 are allowed for the port";

}  // namespace kelo::orlan::settings

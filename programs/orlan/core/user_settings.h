// The assignment program's per-user settings under the user's key
// Software\Quorvane\Orlan: the controller's address for the login and the
// ODBC server with its account, whose password is kept sealed with the
// user's key (never as text, never in the program).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kits/companion/odbc/odbc_connection.h"
#include "platform/base/wintypes.h"

namespace kelo::orlan {

inline constexpr char kUserSettingsKey[] = "Software\\Quorvane\\Orlan";

// A text value of the machine's key; none when missing or no text.
std::optional<std::string> ReadMachineText(const std::string& path, const char* name);
// A text value of the sub-key; none when missing or of another type.
std::optional<std::string> ReadUserText(const std::string& subkey, const char* name);
// A port as a number value or as decimal text; none outside 1-65535.
std::optional<int> ReadUserPort(const std::string& subkey, const char* name);
// A number value of the sub-key; none when missing or of another type.
std::optional<DWORD> ReadUserNumber(const std::string& subkey, const char* name);
std::optional<std::vector<BYTE>> ReadUserBytes(const std::string& subkey, const char* name);

// "ODBC": "ServerIP", "Port", "User" and the sealed "Password" over the
// connection's defaults; user and password stay empty when not set (or
// when the password does not open under this user's key).
kelo::controller::odbc::OdbcSettings ReadOdbcSettings();

}  // namespace kelo::orlan

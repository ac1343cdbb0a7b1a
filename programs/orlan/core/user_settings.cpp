#include "programs/orlan/core/user_settings.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/crypto/secret_seal.h"
#include "platform/registry/registry.h"

namespace kelo::orlan {
namespace {

struct RawValue {
  DWORD type = 0;
  std::vector<BYTE> data;
};

std::optional<RawValue> ReadRaw(HKEY root, const std::string& path, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  RawValue value;
  DWORD size = 0;
  LONG result = RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size);
  if (result == ERROR_SUCCESS) {
    value.data.resize(size);
    result = RegQueryValueExA(key, name, nullptr, &value.type, value.data.data(), &size);
    value.data.resize(size);
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  return value;
}

std::optional<RawValue> ReadRaw(const std::string& subkey, const char* name) {
  return ReadRaw(HKEY_CURRENT_USER, std::string(kUserSettingsKey) + "\\" + subkey, name);
}

}  // namespace

std::optional<std::string> ReadMachineText(const std::string& path, const char* name) {
  const std::optional<RawValue> value = ReadRaw(HKEY_LOCAL_MACHINE, path, name);
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
  const std::string text(value->data.begin(), value->data.end());
  return std::string(text.c_str());
}

std::optional<std::string> ReadUserText(const std::string& subkey, const char* name) {
  const std::optional<RawValue> value = ReadRaw(subkey, name);
  if (!value || value->type != REG_SZ) return std::nullopt;
  const std::string text(value->data.begin(), value->data.end());
  return std::string(text.c_str());
}

std::optional<int> ReadUserPort(const std::string& subkey, const char* name) {
  const std::optional<RawValue> value = ReadRaw(subkey, name);
  if (!value) return std::nullopt;
  std::uint32_t number = 0;
  if (value->type == REG_DWORD && value->data.size() >= sizeof number) {
    std::memcpy(&number, value->data.data(), sizeof number);
  } else if (value->type == REG_SZ) {
    const std::string text(reinterpret_cast<const char*>(value->data.data()), value->data.size());
    const std::string digits(text.c_str());
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ptr != digits.data() + digits.size())
      return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (number < 1 || number > 65535) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<DWORD> ReadUserNumber(const std::string& subkey, const char* name) {
  const std::optional<RawValue> value = ReadRaw(subkey, name);
  DWORD number = 0;
  if (!value || value->type != REG_DWORD || value->data.size() < sizeof number) return std::nullopt;
  std::memcpy(&number, value->data.data(), sizeof number);
  return number;
}

std::optional<std::vector<BYTE>> ReadUserBytes(const std::string& subkey, const char* name) {
  std::optional<RawValue> value = ReadRaw(subkey, name);
  if (!value || value->type != REG_BINARY) return std::nullopt;
  return std::move(value->data);
}

kelo::controller::odbc::OdbcSettings ReadOdbcSettings() {
  kelo::controller::odbc::OdbcSettings settings;
  if (auto server = ReadUserText("ODBC", "ServerIP"); server && !server->empty()) settings.server = *server;
  if (auto port = ReadUserPort("ODBC", "Port")) settings.port = *port;
  if (auto user = ReadUserText("ODBC", "User")) settings.user = *user;
  if (auto sealed = ReadUserBytes("ODBC", "Password")) {
    if (auto password = kelo::crypto::UnprotectSecret(*sealed)) settings.password = *password;
  }
  return settings;
}

}  // namespace kelo::orlan

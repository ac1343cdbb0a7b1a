#include "engines/internet/reg_internet.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engines/internet/internet_texts.h"
#include "engines/internet/settings_key.h"
#include "platform/crypto/secret_seal.h"
#include "platform/text/code_page.h"

namespace kelo::internet {

namespace {

struct Value {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

std::optional<Value> Query(HKEY key, std::u16string_view name) {
  const std::u16string text(name);
  Value value;
  DWORD size = 0;
  if (RegQueryValueExW(key, text.c_str(), nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) return {};
  value.data.resize(size);
  if (size && RegQueryValueExW(key, text.c_str(), nullptr, &value.type, value.data.data(), &size) != ERROR_SUCCESS)
    return {};
  value.data.resize(size);
  return value;
}

// A text value in UTF-8, without its terminator; empty for any other type.
std::string Text(HKEY key, std::u16string_view name) {
  std::optional<Value> value = Query(key, name);
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return {};
  std::u16string text(value->data.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(value->data[2 * i] | (value->data[2 * i + 1] << 8));
  if (auto end = text.find(u'\0'); end != std::u16string::npos) text.resize(end);
  return kelo::text::Utf16ToUtf8(text);
}

void TextOrDefault(HKEY key, std::u16string_view name, std::string& out) {
  if (std::string text = Text(key, name); !text.empty()) out = std::move(text);
}

void MillisecondsOrDefault(HKEY key, std::u16string_view name, unsigned& out) {
  const std::string text = Text(key, name);
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size() && value > 0) out = value;
}

// Only the protected form is taken: a password stored as plain text is
// not used.
std::string Password(HKEY key) {
  std::optional<Value> value = Query(key, kValuePassword);
  if (!value || value->type != REG_BINARY || value->data.empty()) return {};
  return kelo::crypto::UnprotectSecret(value->data).value_or(std::string());
}

}  // namespace

InternetSettings CRegInternet::Read() {
  InternetSettings settings;
  settings.scheme = kDefaultScheme;
  settings.host = kDefaultHost;
  settings.path = kDefaultPath;
  settings.connect_timeout_ms = kDefaultConnectTimeoutMs;
  settings.receive_timeout_ms = kDefaultReceiveTimeoutMs;
  HKEY key = OpenSettingsKey(kSettingsSubKey);
  if (!key) return settings;
  TextOrDefault(key, kValueScheme, settings.scheme);
  TextOrDefault(key, kValueHost, settings.host);
  TextOrDefault(key, kValuePort, settings.port);
  TextOrDefault(key, kValuePath, settings.path);
  TextOrDefault(key, kValueUserName, settings.user_name);
  TextOrDefault(key, kValueCertificateAuthority, settings.certificate_authority);
  MillisecondsOrDefault(key, kValueConnectTimeout, settings.connect_timeout_ms);
  MillisecondsOrDefault(key, kValueReceiveTimeout, settings.receive_timeout_ms);
  settings.password = Password(key);
  RegCloseKey(key);
  return settings;
}

}  // namespace kelo::internet

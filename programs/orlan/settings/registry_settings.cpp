/*
 * Loads the dialog's five values from the current user's registry, checks the two numeric ones and
 * stores all five. A read starts from the defaults of RegistrySettings and replaces a text only
 * when a usable one is found, so a missing entry is no error. Checking and writing are separate
 * steps: WriteRegistrySettings refuses nothing, so its caller must run CheckRegistrySettings
 * first. The values lie under two keys, one for the application and one for the label program.
 */
#include "programs/orlan/settings/registry_settings.h"

#include <charconv>

#include "programs/orlan/core/user_settings.h"
#include "programs/orlan/warnings/expiry_query.h"
#include "kits/companion/label/label_settings.h"
#include "platform/registry/registry.h"

namespace kelo::orlan::settings {
namespace {

constexpr char kAuthHostValue[] = "AuthHost";
constexpr char kAuthPortValue[] = "AuthPort";
constexpr char kPrinterValue[] = "Printer";

// from_chars stops at the first character that does not fit, so the whole text counts only if
// parsing reached its end: "7" passes, while "7 days", " 7" and "+7" do not. A number too large
// for int is reported through ec, and both limits are included in the range.
std::optional<int> StrictNumber(const std::string& text, int low, int high) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, number);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end || number < low || number > high) {
    return std::nullopt;
  }
  return number;
}

std::optional<std::string> ReadText(const std::string& path, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  std::optional<std::string> text;
  // Called without a buffer, the query only reports type and size; the second call then fills a
  // buffer of that size. A value of another type than REG_SZ counts as absent.
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    std::string data(size, '\0');
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS) {
      // The reported size normally includes the terminating null; copying up to the first null
      // keeps it out of the text.
      text = std::string(data.c_str());
    }
  }
  RegCloseKey(key);
  return text;
}

// Owns one key handle for its lifetime. A key that cannot be opened does not stop construction;
// each later write returns the failure as text instead. Copying is ruled out because two objects
// would close the same handle.
class WritableKey {
 public:
  explicit WritableKey(const std::string& path)
      : path_(path),
        opened_(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                                nullptr) == ERROR_SUCCESS) {}
  ~WritableKey() {
    if (opened_) RegCloseKey(key_);
  }
  WritableKey(const WritableKey&) = delete;
  WritableKey& operator=(const WritableKey&) = delete;

  std::string Text(const char* name, const std::string& value) {
    // The terminating null is part of a REG_SZ value, so "7" is stored as two bytes.
    return Set(name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
  }
  std::string Number(const char* name, DWORD value) {
    return Set(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  }

 private:
  std::string Set(const char* name, DWORD type, const BYTE* data, DWORD size) {
    if (!opened_) return "cannot open " + path_;
    if (RegSetValueExA(key_, name, 0, type, data, size) != ERROR_SUCCESS) return "cannot write " + path_ + "\\" + name;
    return {};
  }

  std::string path_;
  // Must stay declared before opened_: members are initialised in this order, and the call that
  // sets opened_ stores the handle here. The other way round, nullptr would overwrite it.
  HKEY key_ = nullptr;
  bool opened_;
};

std::string ApplicationKey() { return std::string(kUserSettingsKey) + "\\" + warnings::kApplicationSubkey; }

}  // namespace

RegistrySettings ReadRegistrySettings() {
  RegistrySettings values;
  if (auto days = ReadUserText(warnings::kApplicationSubkey, warnings::kWarningDaysValue); days && !days->empty()) {
    values.warning_days = *days;
  }
  values.warn_at_start = warnings::WarningAtStart();
  if (auto printer = ReadText(kelo::label::kLabelSettingsKey, kPrinterValue); printer && !printer->empty()) {
    values.printer = *printer;
  }
  if (auto host = ReadUserText(warnings::kApplicationSubkey, kAuthHostValue); host && !host->empty()) {
    values.auth_host = *host;
  }
  if (auto port = ReadUserPort(warnings::kApplicationSubkey, kAuthPortValue)) values.auth_port = std::to_string(*port);
  return values;
}

std::optional<std::string> CheckRegistrySettings(const RegistrySettings& values) {
  if (!StrictNumber(values.warning_days, kMinWarningDays, kMaxWarningDays)) return std::string(kBadWarningDays);
  if (!StrictNumber(values.auth_port, 1, 65535)) return std::string(kBadAuthPort);
  return std::nullopt;
}

std::string WriteRegistrySettings(const RegistrySettings& values) {
  WritableKey application(ApplicationKey());
  WritableKey label(kelo::label::kLabelSettingsKey);
  // The entries run in the order written and all of them are tried, even after one has failed; the
  // caller gets the first failure.
  const std::string failures[] = {
      application.Text(warnings::kWarningDaysValue, values.warning_days),
      application.Number(warnings::kWarningAtStartValue, values.warn_at_start ? 1 : 0),
      label.Text(kPrinterValue, values.printer),
      application.Text(kAuthHostValue, values.auth_host),
      application.Number(kAuthPortValue, static_cast<DWORD>(StrictNumber(values.auth_port, 1, 65535).value_or(0))),
  };
  for (const std::string& failure : failures) {
    if (!failure.empty()) return failure;
  }
  return {};
}

}  // namespace kelo::orlan::settings

/*
 * Works out the code page for narrow text from two sources: the process locale gives a default for
 * both pages of the choice, and a registry value replaces it when it reads as a number that
 * IsValidCodePage accepts. Looking up, parsing and choosing are separate steps, so a value that
 * cannot be read falls back quietly, while one that was read but cannot be used also leaves a
 * message. The choice is then installed for the whole process, and the startup function prints the
 * message.
 */
#include "platform/registry/ansi_code_page_setting.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/text/code_page.h"
#include "platform/text/installation_code_page.h"

namespace kelo::registry {
namespace {

constexpr const char16_t* kSettingsKey = u"SOFTWARE\\Quorvane\\Kelo";
constexpr const char16_t* kAnsiCodePageValue = u"AnsiCodePage";
constexpr const char* kSettingName = "AnsiCodePage (HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\Kelo)";

struct StoredValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// Queries twice: the first call has no buffer and yields the size, the second fills the buffer. A
// missing key, a missing value and a failed query come back alike as nullopt, which the caller
// takes as no setting.
std::optional<StoredValue> ReadSetting() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  StoredValue value;
  DWORD size = 0;
  LONG status = RegQueryValueExW(key, kAnsiCodePageValue, nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.data.resize(size);
    status = RegQueryValueExW(key, kAnsiCodePageValue, nullptr, &value.type, value.data.data(), &size);
    // The second query may deliver fewer bytes than the first announced; the data must not keep
    // the surplus zeros.
    value.data.resize(size);
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// The number the value holds: a REG_DWORD, or a REG_SZ of decimal digits.
std::optional<UINT> NumberOf(const StoredValue& value) {
  if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD)) {
    DWORD number;
    std::memcpy(&number, value.data.data(), sizeof number);
    return number;
  }
  if (value.type != REG_SZ || value.data.size() % 2 != 0) return std::nullopt;
  std::u16string wide(value.data.size() / 2, u'\0');
  std::memcpy(wide.data(), value.data.data(), value.data.size());
  while (!wide.empty() && wide.back() == u'\0') wide.pop_back();
  const std::string text = kelo::text::Utf16ToUtf8(wide);
  UINT number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The digits must fill the whole text: "1250" gives 1250, while "1250x" stops at the x and is
  // refused, as is a number too large for UINT.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

}  // namespace

AnsiCodePageChoice ChooseAnsiCodePage() {
  AnsiCodePageChoice choice;
  const std::string locale = kelo::text::ProcessLocaleName();
  choice.codePage = kelo::text::AnsiCodePageOfLocale(locale);
  choice.singleBytePage = kelo::text::SingleByteCodePageOfLocale(locale);
  const std::optional<StoredValue> setting = ReadSetting();
  if (!setting) return choice;
  const std::optional<UINT> number = NumberOf(*setting);
  if (number && IsValidCodePage(*number)) {
    choice.codePage = *number;
    if (!kelo::text::IsMultiByteCodePage(*number)) choice.singleBytePage = *number;
    return choice;
  }
  // A number that was read but is not valid is quoted in parentheses; text that gave no number has
  // nothing to quote.
  choice.problem = std::string("The setting ") + kSettingName + " names no code page this installation can use" +
                   (number ? " (" + std::to_string(*number) + ")" : std::string()) + "; code page " +
                   std::to_string(choice.codePage) + " of the locale is used.";
  return choice;
}

AnsiCodePageChoice UseInstallationAnsiCodePage() {
  AnsiCodePageChoice choice = ChooseAnsiCodePage();
  kelo::text::SetAnsiCodePage(choice.codePage);
  kelo::text::SetSingleByteAnsiCodePage(choice.singleBytePage);
  return choice;
}

void StartInInstallationAnsiCodePage(const char* program) {
  const AnsiCodePageChoice choice = UseInstallationAnsiCodePage();
  if (!choice.problem.empty()) std::fprintf(stderr, "%s: %s\n", program, choice.problem.c_str());
}

}  // namespace kelo::registry

// The start of the controller before its core runs: the registry's paths
// (with the message boxes of each fault), the language, the single instance.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/service/controller_ui.h"

namespace kelo::controller {

// The registry key of the controller's settings, below HKEY_LOCAL_MACHINE.
inline constexpr char kSettingsKey[] = "SOFTWARE\\Quorvane\\KeloAssign plus";
// The name the single-instance check publishes under.
inline constexpr char kInstanceName[] = "KeloServerServiceApp";

// The values of the settings key.
class IRegistryValues {
 public:
  virtual ~IRegistryValues() = default;
  virtual bool KeyExists() const = 0;
  virtual std::optional<std::string> Text(const char* name) const = 0;
  virtual std::optional<std::uint32_t> Number(const char* name) const = 0;
};

// The machine registry's settings key.
class CMachineRegistryValues : public IRegistryValues {
 public:
  bool KeyExists() const override;
  std::optional<std::string> Text(const char* name) const override;
  std::optional<std::uint32_t> Number(const char* name) const override;
};

struct RegistryPaths {
  std::filesystem::path app_path;
  std::filesystem::path data_path;
  bool web_portal_mode = false;
};

// Each faulty entry shows its box and the reading goes on; any fault ends
// with the box that the program cannot start, and none comes back.
std::optional<RegistryPaths> ReadRegistrySettings(const IRegistryValues& registry, IControllerUi& ui);

// The settings signal of the administration program: on this system it
// travels as the command line of the single-instance hand-over, "signal "
// and the decimal code (7 network, 9 backup, 23 web-portal account; 5 and 6
// are sent too and ignored). "kelocontroller -signal <code>" hands it over
// and returns once the running controller has handled it.
std::string SettingsSignalHandOver(int code);
// The code of a hand-over's command line; none for any other command line.
std::optional<int> ParseSettingsSignal(std::string_view command_line);

// The locale the user's environment names for messages: LC_ALL, else
// LC_MESSAGES, else LANG; whether or not the system has it installed.
std::string MessagesLocaleName();

// "DE" for German and its regional variants, "EN" for every other language
// (a locale name as "de_CH.UTF-8").
std::string LanguageCode(std::string_view locale_name);

// The language's catalog from the first of the "lang" folders that holds
// one. A failure shows its box, gives its reason, and the controller goes on
// in English.
bool InitLanguage(const std::vector<std::filesystem::path>& lang_folders, std::string_view language_code,
                  IControllerUi& ui, std::string* reason);

// The tray tooltip: "Ready" and a line break only while the status word is 0.
std::string TooltipText(std::uint32_t status, const std::string& host, int port);

// The lines of a notice's message: one when it is narrower than 124 pixels,
// else the text before its last blank (empty without one) and the rest.
struct NoticeLines {
  std::string first;
  std::string second;
  bool two_lines = false;
};
template <class MeasureWidth>
NoticeLines BreakNoticeText(const std::string& text, MeasureWidth&& width) {
  if (width(text) < 124) return {text, {}, false};
  const std::size_t blank = text.rfind(' ');
  if (blank == std::string::npos) return {std::string(), text, true};
  return {text.substr(0, blank), text.substr(blank + 1), true};
}
// The error line under a notice's message; empty for code 0.
std::string NoticeErrorLine(int code);

}  // namespace kelo::controller

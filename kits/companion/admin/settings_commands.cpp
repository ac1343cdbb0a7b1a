#include "kits/companion/admin/settings_commands.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "kits/companion/odbc/odbc_connection.h"

namespace kelo::controller_admin {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::string SingleBackslashes(std::string_view doubled) {
  std::string out;
  for (std::size_t i = 0; i < doubled.size(); ++i) {
    out += doubled[i];
    if (doubled[i] == '\\' && i + 1 < doubled.size() && doubled[i + 1] == '\\') ++i;
  }
  return out;
}

bool AskPort(ISettingsPrompt& prompt, const char* what, int& port) {
  const std::string text = std::string("Please fill in the server ") + what + " port";
  const std::string caption = std::string("Fill in the server ") + what + " port ...";
  const long answer = prompt.AskNumber(text, caption, port, 1, 65535);
  if (answer < 1 || answer > 65535) return false;
  port = static_cast<int>(answer);
  return true;
}

// The text after the first "=" of an item.
std::string ValueOf(std::string_view item) {
  const std::size_t equals = item.find('=');
  return equals == std::string_view::npos ? std::string() : std::string(item.substr(equals + 1));
}

}  // namespace

bool AskServerAddress(ISettingsPrompt& prompt, SettingsMirror& mirror) {
  const std::string answer =
      prompt.AskText("Please fill in the server address", "Fill in the server address ...", mirror.host);
  if (answer.empty()) return false;
  mirror.host = answer;
  return true;
}

bool AskTcpPort(ISettingsPrompt& prompt, SettingsMirror& mirror) { return AskPort(prompt, "TCP", mirror.tcp_port); }

bool AskUdpPort(ISettingsPrompt& prompt, SettingsMirror& mirror) { return AskPort(prompt, "UDP", mirror.udp_port); }

bool AskGdtPath(ISettingsPrompt& prompt, SettingsMirror& mirror) {
  const std::string offered = SingleBackslashes(mirror.gdt_path);
  for (;;) {
    const std::string answer =
        prompt.AskText("Please fill in the GDT server path", "Fill in the GDT server path ...", offered);
    if (answer.empty()) return false;
    if (IsFolder(answer)) {
      mirror.gdt_path = DoubleBackslashes(answer);
      return true;
    }
    prompt.Tell("Can't find path!\nPlease fill in a correct path.", "GDT Path not found", true);
  }
}

bool AskGdtPrefix(ISettingsPrompt& prompt, SettingsMirror& mirror) {
  std::string answer = prompt.AskText("Please fill in the GDT file prefix", "Fill in the GDT file prefix ...",
                                      mirror.gdt_prefix);
  if (answer.empty()) return false;
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  mirror.gdt_prefix = answer;
  return true;
}

bool AskRecordFolder(ISettingsPrompt& prompt, SettingsMirror& mirror) {
  for (;;) {
    const std::string answer = prompt.AskText("Please fill in the path to the mounted KeloDesk data folder",
                                              "Fill in UNC Path ...", mirror.record_folder);
    if (answer.empty()) return false;
    if (fs::path(answer).is_absolute() && IsFolder(answer)) {
      mirror.record_folder = answer;
      return true;
    }
    prompt.Tell("Please fill in the path of a mounted folder that exists.", "Message", false);
  }
}

bool AskRovuConnection(ISettingsPrompt& prompt, SettingsMirror& mirror) {
  const std::string answer = prompt.AskText(
      "Please fill in the connection string to the RoVu database\nE.g. DSN=ROVU;Uid=MyUID;Pwd=TcJRF;",
      "Set RoVu connection string ...", MaskedConnection(mirror.rovu_connection_text));
  if (answer.empty() || answer.find('*') != std::string::npos) return false;
  mirror.rovu_connection_text = answer;
  return true;
}

std::string MaskedConnection(std::string_view stored) {
  if (stored.empty()) return {};
  const std::size_t last_equals = stored.rfind('=');
  return std::string(stored.substr(0, last_equals == std::string_view::npos ? stored.size() : last_equals)) + "=****;";
}

RovuAccount AccountOf(std::string_view typed) {
  // A last item without its ";" is still the password.
  const std::string ended = !typed.empty() && typed.back() != ';' ? std::string(typed) + ";" : std::string(typed);
  const std::string_view connection = ended;
  const std::size_t first = connection.find(';');
  const std::size_t second = first == std::string_view::npos ? first : connection.find(';', first + 1);
  const std::size_t last = connection.rfind(';');
  RovuAccount account;
  account.data_source = ValueOf(connection.substr(0, first));
  if (first != std::string_view::npos) account.user = ValueOf(connection.substr(first + 1, second - first - 1));
  if (last != std::string_view::npos) {
    const std::string_view before_last = connection.substr(0, last);
    const std::size_t equals = before_last.rfind('=');
    if (equals != std::string_view::npos) account.password = std::string(before_last.substr(equals + 1));
  }
  return account;
}

std::string DataSourceConnectionString(const RovuAccount& account) {
  using kelo::controller::odbc::OdbcValue;
  return "DSN=" + OdbcValue(account.data_source) + ";UID=" + OdbcValue(account.user) + ";PWD=" +
         OdbcValue(account.password) + ";";
}

}  // namespace kelo::controller_admin

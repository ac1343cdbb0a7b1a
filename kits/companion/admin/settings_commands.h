// The answers the settings commands take, behind the entry dialogs: each
// command asks through the prompt, refuses what the controller could not
// use and leaves the mirror unchanged on an empty or cancelled answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kits/companion/admin/settings_mirror.h"

namespace kelo::controller_admin {

class ISettingsPrompt {
 public:
  virtual ~ISettingsPrompt() = default;
  // The empty text when cancelled.
  virtual std::string AskText(const std::string& message, const std::string& caption,
                              const std::string& default_value) = 0;
  // -1 when cancelled.
  virtual long AskNumber(const std::string& prompt, const std::string& caption, long current, long minimum,
                         long maximum) = 0;
  virtual void Tell(const std::string& text, const std::string& caption, bool error) = 0;
};

// Each returns whether the mirror changed, so that the caller saves and
// notifies only then.
bool AskServerAddress(ISettingsPrompt& prompt, SettingsMirror& mirror);
bool AskTcpPort(ISettingsPrompt& prompt, SettingsMirror& mirror);
bool AskUdpPort(ISettingsPrompt& prompt, SettingsMirror& mirror);
// Asked again while the answer names no folder.
bool AskGdtPath(ISettingsPrompt& prompt, SettingsMirror& mirror);
bool AskGdtPrefix(ISettingsPrompt& prompt, SettingsMirror& mirror);
// The record folder is a mounted share here: an absolute path to a folder
// that exists, asked again otherwise.
bool AskRecordFolder(ISettingsPrompt& prompt, SettingsMirror& mirror);
// The stored string is offered with its password masked; an answer with a
// "*" in it keeps the stored string, so the password survives unless the
// administrator typed a new one.
bool AskRovuConnection(ISettingsPrompt& prompt, SettingsMirror& mirror);

// The stored string up to its last "=", then "=****;"; empty for empty.
std::string MaskedConnection(std::string_view stored);

struct RovuAccount {
  std::string data_source;
  std::string user;
  std::string password;
  bool operator==(const RovuAccount&) const = default;
};

// The values of the items "name=value;": the first item's, the second's,
// and the last's before the final ";" (so a password may hold a ";"); a
// string without its final ";" reads as if it had one.
RovuAccount AccountOf(std::string_view connection);

// The connection string that opens the data source by its name, each value
// braced where ODBC needs it.
std::string DataSourceConnectionString(const RovuAccount& account);

}  // namespace kelo::controller_admin

// The administration tools' copy of the controller's settings: "server.ini"
// and its two scrambled side files under the data folder's "conf", read by
// the controller's own reader and written in the form that reader expects.
//
// The mirror keeps the GDT folder with every backslash doubled, as the file
// holds it, so that a path typed once survives the reader's escapes; the
// backup and record folders are held plain and doubled only when written.
// Each file is written beside its place and renamed over it, mode 0640, so a
// failed save leaves the old file whole and the controller's group may read
// it while no one else can.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/service/server_settings.h"

namespace kelo::controller_admin {

using SettingsMirror = kelo::controller::ServerSettings;

std::string DoubleBackslashes(std::string_view text);

// The whole "server.ini" in Windows-1252 with CR LF lines, the sections in
// the order the controller's reader walks them.
std::string ServerIniBytes(const SettingsMirror& mirror, bool mykelo_active);

enum class SaveError { kNone, kIniNotOpened, kIniNotWritten, kCredentialNotOpened, kRovuNotOpened };

struct SaveOutcome {
  SaveError error = SaveError::kNone;
  std::filesystem::path path;  // the file that failed
  bool ok() const { return error == SaveError::kNone; }
};

// "server.ini", then "MyKeloCred" (MyKelo active and a credential set), then
// "RovuConnParam", the last two sealed with the installation's key; the
// first failure ends the save, an installation key that cannot be read
// among them.
SaveOutcome SaveMirror(const std::filesystem::path& data_path, const SettingsMirror& mirror, bool mykelo_active);

// The web service of web-portal mode, as the controller, the administration
// program and the assignment client read it: WS_HOST, WS_PORT and WS_CA_FILE
// of "server.ini"'s [WS_INFO], the API key in the side file "MyKeloApiKey".
struct WebServicePlace {
  std::string host;
  int port = 443;
  std::string ca_file;  // a PEM file; empty: the system's authorities
  std::string api_key;
};

// The place written into an existing "server.ini" (every other value kept
// as read) and its key into "MyKeloApiKey"; the key is written first, so a
// failure never leaves a place without its key.
SaveOutcome SaveWebServicePlace(const std::filesystem::path& data_path, const WebServicePlace& place);

// The message the administration program reports for a failed save.
std::string SaveErrorText(const SaveOutcome& outcome);

struct MirrorLoad {
  bool failed = true;
  std::vector<std::string> errors;
};

// Fills `mirror` from the files; a missing "server.ini" fails without a
// message, and the caller then sets the defaults (see DefaultMirror).
MirrorLoad LoadMirror(const std::filesystem::path& data_path, bool mykelo_active, SettingsMirror& mirror);

// The mirror after a failed load: the defaults, the database host and port
// kept, the server address the first usable local one.
SettingsMirror DefaultMirror(const SettingsMirror& loaded);

// The first usable IPv4 address of `addresses`, else "NO_IP_FOUND".
std::string FirstUsableAddress(const std::vector<std::string>& addresses);

}  // namespace kelo::controller_admin

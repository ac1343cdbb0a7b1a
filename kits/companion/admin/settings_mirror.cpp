#include "kits/companion/admin/settings_mirror.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "platform/text/code_page.h"

namespace kelo::controller_admin {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kSettingsMode = 0640;

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

enum class FileWrite { kDone, kNotOpened, kNotWritten };

// Written under a temporary name beside the target and renamed over it, so
// the controller never reads half a file.
FileWrite ReplaceFile(const fs::path& target, std::string_view bytes) {
  std::string staging = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkstemp(staging.data());
  if (descriptor < 0) return FileWrite::kNotOpened;
  const bool written = ::fchmod(descriptor, kSettingsMode) == 0 && WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  if (written && closed && std::rename(staging.c_str(), target.c_str()) == 0) return FileWrite::kDone;
  ::unlink(staging.c_str());
  return FileWrite::kNotWritten;
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

std::string DoubleBackslashes(std::string_view text) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '\\') out += '\\';
  }
  return out;
}

std::string ServerIniBytes(const SettingsMirror& mirror, bool mykelo_active) {
  std::string text;
  AddLine(text, "[SRV_ADDR]");
  AddLine(text, "HOST=" + mirror.host);
  AddLine(text, "[SERVICE]");
  if (mirror.tcp_port != 0) AddLine(text, "TCP=" + Number(mirror.tcp_port));
  if (mirror.udp_port != 0) AddLine(text, "UDP=" + Number(mirror.udp_port));
  AddLine(text, "[GDT]");
  AddLine(text, "PATH=" + mirror.gdt_path);
  AddLine(text, "PREFIX=" + mirror.gdt_prefix);
  AddLine(text, "COPY_PROCESS_DOC=" + Number(mirror.copy_process_doc != 0 ? 1 : 0));
  AddLine(text, "[DBCONN]");
  AddLine(text, "DBHOST=" + mirror.db_host);
  AddLine(text, "DBPORT=" + Number(mirror.db_port));
  AddLine(text, "[ROVU]");
  AddLine(text, "ENABLED=" + Number(mirror.rovu_active != 0 ? 1 : 0));
  AddLine(text, "[BACKUP]");
  AddLine(text, "ACTIVE=" + Number(mirror.backup_active != 0 ? 1 : 0));
  AddLine(text, "BACKUP_DIR=" + DoubleBackslashes(mirror.backup_dir));
  AddLine(text, "[RECORDFOLDER]");
  AddLine(text, "UNC=" + DoubleBackslashes(mirror.record_folder));
  if (mykelo_active) {
    AddLine(text, "[WS_INFO]");
    if (!mirror.ws_sys_user.empty()) AddLine(text, "WS_SYS_USER=" + mirror.ws_sys_user);
    // The service's place is the installation's, set beside the dialogs'
    // values: a save of theirs keeps it.
    if (!mirror.ws_host.empty()) {
      AddLine(text, "WS_HOST=" + mirror.ws_host);
      AddLine(text, "WS_PORT=" + Number(mirror.ws_port));
    }
    if (!mirror.ws_ca_file.empty()) AddLine(text, "WS_CA_FILE=" + mirror.ws_ca_file);
  }
  return kelo::text::FromUtf16(kelo::text::Utf8ToUtf16(text), kelo::text::kCodePageWindows1252);
}


SaveOutcome SaveMirror(const fs::path& data_path, const SettingsMirror& mirror, bool mykelo_active) {
  const fs::path conf = data_path / "conf";
  const fs::path ini = conf / "server.ini";
  switch (ReplaceFile(ini, ServerIniBytes(mirror, mykelo_active))) {
    case FileWrite::kNotOpened: return {SaveError::kIniNotOpened, ini};
    case FileWrite::kNotWritten: return {SaveError::kIniNotWritten, ini};
    case FileWrite::kDone: break;
  }
  if (mykelo_active && !mirror.ws_credential.empty()) {
    const fs::path credential = conf / "MyKeloCred";
    const std::optional<std::string> sealed = kelo::controller::SealSideFile(mirror.ws_credential);
    if (!sealed || ReplaceFile(credential, *sealed) != FileWrite::kDone) return {SaveError::kCredentialNotOpened, credential};
  }
  const fs::path rovu = conf / "RovuConnParam";
  const std::optional<std::string> sealed = kelo::controller::SealSideFile(mirror.rovu_connection_text);
  if (!sealed || ReplaceFile(rovu, *sealed) != FileWrite::kDone) return {SaveError::kRovuNotOpened, rovu};
  return {};
}

SaveOutcome SaveWebServicePlace(const fs::path& data_path, const WebServicePlace& place) {
  const fs::path ini = data_path / "conf" / "server.ini";
  SettingsMirror mirror;
  if (LoadMirror(data_path, true, mirror).failed) return {SaveError::kIniNotOpened, ini};
  mirror.ws_host = place.host;
  mirror.ws_port = place.port;
  mirror.ws_ca_file = place.ca_file;
  // The key first: a place whose key did not land is not written at all.
  const fs::path key = data_path / "conf" / "MyKeloApiKey";
  const std::optional<std::string> sealed = kelo::controller::SealSideFile(place.api_key);
  if (!sealed || ReplaceFile(key, *sealed) != FileWrite::kDone) return {SaveError::kCredentialNotOpened, key};
  return SaveMirror(data_path, mirror, true);
}

std::string SaveErrorText(const SaveOutcome& outcome) {
  const std::string path = outcome.path.string();
  switch (outcome.error) {
    case SaveError::kNone: return {};
    case SaveError::kIniNotOpened: return "Error: Can't open configuration file: " + path;
    case SaveError::kIniNotWritten: return "Error when writing to configuration file: " + path;
    case SaveError::kCredentialNotOpened: return "Error: Can't open MyKelo settings file: " + path + "\n";
    case SaveError::kRovuNotOpened: return "Error: Can't open Rovu settings file: " + path + "\n";
  }
  return {};
}

MirrorLoad LoadMirror(const fs::path& data_path, bool mykelo_active, SettingsMirror& mirror) {
  const kelo::controller::LoadOutcome outcome = kelo::controller::LoadServerSettings(data_path, mykelo_active, mirror);
  mirror.gdt_path = DoubleBackslashes(mirror.gdt_path);
  return {outcome.result != kelo::controller::LoadResult::kRead, outcome.errors};
}

SettingsMirror DefaultMirror(const SettingsMirror& loaded) {
  SettingsMirror defaults;
  defaults.db_host = loaded.db_host;
  defaults.db_port = loaded.db_port;
  defaults.host = FirstUsableAddress(kelo::controller::LocalIpv4Addresses());
  return defaults;
}

std::string FirstUsableAddress(const std::vector<std::string>& addresses) {
  const std::vector<std::string> usable = kelo::controller::UsableHostAddresses(addresses);
  return usable.empty() ? std::string("NO_IP_FOUND") : usable.front();
}

}  // namespace kelo::controller_admin

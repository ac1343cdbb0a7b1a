/*
 * Turns a CSIDL number into a Linux path from environment variables, the user-dirs.dirs file and
 * the passwd entry. SpecialFolderPath strips the create flag, lets FolderPath choose the place,
 * trims it and makes the folder when asked; an empty string means failure all along that way.
 * SHGetFolderPathW wraps it, turning failures into HRESULTs and the path into UTF-16. Nothing is
 * cached, so each call reads the environment again.
 */
#include "platform/sys/shell_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/sys/path_text.h"

namespace kelo::sys {
namespace {

std::string Home() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  if (passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

// An XDG base folder: the variable when it holds an absolute path.
std::string XdgBase(const char* variable, const char* fallback_under_home) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return value;
  return Home() + "/" + fallback_under_home;
}

// A folder of the user's user-dirs.dirs ("XDG_DOCUMENTS_DIR="$HOME/Documents"").
std::string XdgUserFolder(const std::string& key, const char* fallback_under_home) {
  std::ifstream in(XdgBase("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  std::string line, prefix = key + "=\"";
  while (std::getline(in, line)) {
    // An empty line fails the prefix comparison first, so back() is not reached on it.
    if (line.compare(0, prefix.size(), prefix) != 0 || line.back() != '"') continue;
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    // With HOME=/home/a, "$HOME/Desk" gives /home/a/Desk. A value that is neither under $HOME nor
    // absolute is passed over and the search goes on.
    if (value.compare(0, 5, "$HOME") == 0) return Home() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return Home() + "/" + fallback_under_home;
}

std::string FolderPath(int folder) {
  switch (folder) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
      return XdgUserFolder("XDG_DESKTOP_DIR", "Desktop");
    case CSIDL_PERSONAL:
      return XdgUserFolder("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_FAVORITES:
      return XdgBase("XDG_DATA_HOME", ".local/share") + "/Favorites";
    case CSIDL_APPDATA:
      return XdgBase("XDG_CONFIG_HOME", ".config");
    case CSIDL_LOCAL_APPDATA:
      return XdgBase("XDG_DATA_HOME", ".local/share");
    case CSIDL_COMMON_APPDATA: {
      const char* common = std::getenv("KELO_COMMON_DIR");
      return common && *common == '/' ? common : "/var/lib/kelo";
    }
    default:
      return {};
  }
}

// Works like mkdir -p: for /a/b it makes /a, then /a/b, the search starting at 1 to skip the root
// slash. EEXIST also covers a plain file of that name, hence the final stat.
bool CreateFolders(const std::string& path) {
  for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) break;
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string SpecialFolderPath(int folder, bool create) {
  std::string path = Trimmed(FolderPath(folder & ~CSIDL_FLAG_CREATE));
  if (path.empty()) return {};
  if ((create || (folder & CSIDL_FLAG_CREATE)) && !CreateFolders(path)) return {};
  return path;
}

}  // namespace kelo::sys

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (path == nullptr) return E_INVALIDARG;
  path[0] = 0;
  // Asked first without creating, so that an unknown number (E_INVALIDARG) can be told from a
  // folder that could not be made (E_FAIL).
  std::string known = kelo::sys::SpecialFolderPath(folder & ~CSIDL_FLAG_CREATE, false);
  if (known.empty()) return E_INVALIDARG;
  std::string result = kelo::sys::SpecialFolderPath(folder);
  if (result.empty()) return E_FAIL;
  std::u16string wide = kelo::sys::detail::PathToUtf16(result);
  // Equality is refused too, since the final zero needs a place.
  if (wide.size() >= MAX_PATH) return E_FAIL;
  wide.copy(path, wide.size());
  path[wide.size()] = 0;
  return S_OK;
}

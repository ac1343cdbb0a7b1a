// The well-known folders of the user and the machine, in their Linux places:
//   desktop               XDG desktop folder (user-dirs.dirs), else ~/Desktop
//   personal (documents)  XDG documents folder, else ~/Documents
//   favourites            $XDG_DATA_HOME/Favorites
//   application data      $XDG_CONFIG_HOME, else ~/.config
//   local application data $XDG_DATA_HOME, else ~/.local/share
//   common application data $KELO_COMMON_DIR, else /var/lib/kelo
// Paths have no trailing separator. XDG variables that are not absolute
// paths are ignored, as the XDG rules say.
#pragma once

#include <string>

#include "platform/base/hresult.h"
#include "platform/base/wintypes.h"
#include "platform/sys/kernel_object.h"

constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_FAVORITES = 0x0006;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_COMMON_APPDATA = 0x0023;
constexpr int CSIDL_FLAG_CREATE = 0x8000;

constexpr DWORD SHGFP_TYPE_CURRENT = 0;
constexpr DWORD SHGFP_TYPE_DEFAULT = 1;

// Writes the folder's path (at most MAX_PATH characters with the final zero)
// into `path`. With CSIDL_FLAG_CREATE a missing folder is created; without
// it the path is answered whether the folder exists or not. E_INVALIDARG for
// a folder number it does not know, E_FAIL when the folder cannot be created
// or its path does not fit.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

namespace kelo::sys {

// The same in UTF-8; empty on failure.
std::string SpecialFolderPath(int folder, bool create = false);

// The folder for objects shared between the user's processes (lock files,
// local sockets): $XDG_RUNTIME_DIR/kelo, else /tmp/kelo-<uid>. It must belong
// to the user and be closed to everyone else; empty when it cannot be made so.
std::string RuntimeFolder();

// The local socket on which the main program serves its automation objects
// to this user's programs: "automation" in RuntimeFolder(), never in a
// folder every account shares, where another account could take the name
// first. Empty when RuntimeFolder() is.
std::string AutomationSocketPath();

}  // namespace kelo::sys

// Static operations on file names, folders and files. Texts are ANSI; both
// "\" and "/" separate folders, and the file system is given "/".
#pragma once

#include <optional>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {
class CPathParts;
}

namespace kelo::corelib {

class CFileHelpers {
 public:
  virtual ~CFileHelpers() = default;

  // Empty when the platform has no such folder.
  static CString GetSpecialFolder(int csidl);
  static CString GetFileTitle(LPCSTR path);
  static void RemoveExtension(CString& text);
  static CString MakeFileName(LPCSTR text);
  static bool FolderExists(LPCSTR path, DWORD* error = nullptr);
  static bool FileExists(LPCSTR path, DWORD* error = nullptr);
  static void SetExtension(CString& text, LPCSTR extension);
  static void AppendPath(CString& text, LPCSTR part, char separator);
  static bool CreateFolderPath(LPCSTR path, bool lastIsFile);
  // 32 upper-case hexadecimal digits of the MD5 digest of the text's bytes.
  static CString HashName(LPCSTR text, bool keepExtension);
  static bool IsSameFolder(const kelo::corelib::CPathParts& a, const kelo::corelib::CPathParts& b);
  static bool IsSamePath(LPCSTR a, LPCSTR b);
  static bool HasExtension(const kelo::corelib::CPathParts& parts, const CString& extension);
  static void AddBackslash(CString& text);
  static CString GetTempFolder(LPCSTR subfolder);
  // True when another open of the file holds a lock on it; a missing file is
  // not in use and is not created.
  static bool IsFileInUse(LPCSTR path);
  static void ClearReadOnly(LPCSTR path);
  static bool DeleteFolder(LPCSTR folder, bool deleteFiles, bool clearReadOnly);
  static CString MakeDateName(LPCSTR extension);
  // Seconds since 2005-01-01 local time in hexadecimal: a name, not a file.
  static CString MakeUniqueFileName(LPCSTR extension);
  static bool IsMissingOrEmpty(LPCSTR path);
};

// The separator of the file system's paths.
inline constexpr char kPathSeparator = '/';

// The path as the file system reads it: UTF-8, every "\" becomes "/". The
// one way back from an ANSI text to a path.
std::string NativePath(LPCSTR path);
// A path of the file system as an ANSI text; a character the ANSI code
// page lacks becomes its default character, so this is for showing a path
// or for one known to be held (AnsiPathOf checks).
CString AnsiPath(const std::string& native);
// The path as an ANSI text that names the same file when an ANSI call
// reads it back (NativePath); none when the ANSI code page cannot hold its
// name. A native path for an ANSI store or file call goes through here,
// so that no such call reaches another file or makes one elsewhere.
std::optional<CString> AnsiPathOf(const std::string& native);
// Why a path the ANSI code page cannot hold is refused: "the ANSI code
// page <number> cannot hold its name".
std::string UnheldPathReason();

// Seconds since 1970-01-01 UTC by the process's clock.
long long CurrentUnixTime();

}  // namespace kelo::corelib

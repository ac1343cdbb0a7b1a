#include "platform/corelib/system/file_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/base/winerror.h"
#include "platform/corelib/text/path_parts.h"
#include "platform/sys/clock.h"
#include "platform/sys/regular_file.h"
#include "platform/sys/temp_files.h"
#include "platform/sys/time_zone.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

std::string NativePath(LPCSTR path) {
  // File names on disk are UTF-8; the same name reached through the wide
  // platform functions must meet the same file.
  std::string native = kelo::text::AnsiToUtf8(path ? path : "");
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

CString AnsiPath(const std::string& native) {
  std::string ansi = kelo::text::Utf8ToAnsi(native);
  return CString(ansi.c_str(), static_cast<int>(ansi.size()));
}

std::optional<CString> AnsiPathOf(const std::string& native) {
  const CString ansi = AnsiPath(native);
  if (NativePath(ansi) != native) return std::nullopt;
  return ansi;
}

std::string UnheldPathReason() { return "the ANSI code page " + std::to_string(GetACP()) + " cannot hold its name"; }

long long CurrentUnixTime() {
  return kelo::sys::FileTimeToUnixSeconds(static_cast<std::int64_t>(kelo::sys::CurrentClock().UtcFileTime()));
}

using kelo::corelib::CPathParts;

namespace {

using kelo::corelib::NativePath;

DWORD Win32Error(int error) {
  switch (error) {
    case 0: return 0;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG: return ERROR_PATH_NOT_FOUND;
    default: return ERROR_ACCESS_DENIED;
  }
}

bool StatPath(LPCSTR path, struct stat* st, DWORD* error) {
  if (path == nullptr) {
    if (error) *error = 0;
    return false;
  }
  if (::stat(NativePath(path).c_str(), st) == 0) return true;
  if (error) *error = Win32Error(errno);
  return false;
}

bool IsNativeFolder(const std::string& native) {
  struct stat st {};
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ClearReadOnlyNative(const std::string& native) {
  struct stat st {};
  if (::stat(native.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
    ::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

// Files are deleted only at the top; below it, only empty folders go.
void DeleteFolderNative(const std::string& native, bool deleteFiles, bool clearReadOnly) {
  if (DIR* dir = ::opendir(native.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string full = native + "/" + name;
      struct stat st {};
      if (::lstat(full.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        DeleteFolderNative(full, false, false);
      } else if (deleteFiles) {
        if (clearReadOnly) ClearReadOnlyNative(full);
        ::unlink(full.c_str());
      }
    }
    ::closedir(dir);
  }
  ::rmdir(native.c_str());
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool EndsWithNoCase(const CString& text, const CString& tail) {
  if (tail.GetLength() > text.GetLength()) return false;
  return text.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

void TrimTrailingSpace(CString& text) {
  while (!text.IsEmpty() && IsSpace(text[text.GetLength() - 1])) text = text.Left(text.GetLength() - 1);
}

}  // namespace

CString CFileHelpers::GetFileTitle(LPCSTR path) { return CPathParts(path ? path : "").GetName(); }

void CFileHelpers::RemoveExtension(CString& text) {
  int dot = text.ReverseFind('.');
  if (dot >= 0) text = text.Left(dot);
}

CString CFileHelpers::MakeFileName(LPCSTR text) {
  if (text == nullptr) return CString();
  CString name(text);
  name.Replace("//", "");
  for (char c : {'*', '?', ':', '\\'}) name.Remove(c);
  return name;
}

bool CFileHelpers::FolderExists(LPCSTR path, DWORD* error) {
  struct stat st {};
  if (!StatPath(path, &st, error)) return false;
  if (S_ISDIR(st.st_mode)) return true;
  if (error) *error = ERROR_DIRECTORY;
  return false;
}

bool CFileHelpers::FileExists(LPCSTR path, DWORD* error) {
  struct stat st {};
  if (!StatPath(path, &st, error)) return false;
  if (!S_ISDIR(st.st_mode)) return true;
  if (error) *error = ERROR_FILE_NOT_FOUND;
  return false;
}

void CFileHelpers::SetExtension(CString& text, LPCSTR extension) {
  if (extension == nullptr || *extension == '\0') return;
  CString ext(extension);
  if (ext[0] != '.') ext = CString(".") + ext;
  if (!text.IsEmpty()) {
    for (bool changed = true; changed;) {
      int before = text.GetLength();
      TrimTrailingSpace(text);
      while (!text.IsEmpty() && text[text.GetLength() - 1] == '.') {
        text = text.Left(text.GetLength() - 1);
        TrimTrailingSpace(text);
      }
      if (EndsWithNoCase(text, ext)) text = text.Left(text.GetLength() - ext.GetLength());
      changed = text.GetLength() != before;
    }
  }
  text += ext;
}

void CFileHelpers::AppendPath(CString& text, LPCSTR part, char separator) {
  if (part == nullptr) return;
  CString tail(part);
  for (CString* s : {&text, &tail}) {
    s->Replace('\\', separator);
    s->Replace('/', separator);
  }
  if (tail.IsEmpty()) return;
  if (tail[0] != separator) tail = CString(separator, 1) + tail;
  while (!text.IsEmpty() && (IsSpace(text[text.GetLength() - 1]) || text[text.GetLength() - 1] == separator))
    text = text.Left(text.GetLength() - 1);
  text += tail;
}

bool CFileHelpers::CreateFolderPath(LPCSTR path, bool lastIsFile) {
  if (path == nullptr) return false;
  std::string native = NativePath(path);
  for (size_t i = 1; i < native.size(); ++i)
    if (native[i] == '/') ::mkdir(native.substr(0, i).c_str(), 0777);
  std::string folder = native;
  if (lastIsFile) {
    size_t last = native.rfind('/');
    folder = last == std::string::npos ? std::string() : native.substr(0, last);
  } else if (!folder.empty()) {
    ::mkdir(folder.c_str(), 0777);
  }
  return !folder.empty() && IsNativeFolder(folder);
}

bool CFileHelpers::IsSameFolder(const CPathParts& a, const CPathParts& b) {
  CString left = a.GetDrive() + a.GetFolder();
  CString right = b.GetDrive() + b.GetFolder();
  left.MakeUpper();
  right.MakeUpper();
  return left == right;
}

bool CFileHelpers::IsSamePath(LPCSTR a, LPCSTR b) {
  CString left(a ? a : ""), right(b ? b : "");
  left.MakeUpper();
  right.MakeUpper();
  return left == right;
}

bool CFileHelpers::HasExtension(const CPathParts& parts, const CString& extension) {
  CString own = parts.GetExtension(), other = extension;
  own.MakeUpper();
  other.MakeUpper();
  return own == other;
}

void CFileHelpers::AddBackslash(CString& text) {
  if (text.IsEmpty() || !IsSeparator(text[text.GetLength() - 1])) text += '\\';
}

CString CFileHelpers::GetTempFolder(LPCSTR subfolder) {
  CString result = kelo::corelib::AnsiPath(kelo::sys::TempFolderPath());
  if (result.IsEmpty() || result.GetLength() >= 260) return CString();
  if (subfolder != nullptr) AppendPath(result, subfolder, kelo::corelib::kPathSeparator);
  return result;
}

bool CFileHelpers::IsFileInUse(LPCSTR path) {
  if (path == nullptr) return false;
  // Anything but a regular file (a pipe, which would wait for a writer, a
  // device, a folder) counts as in use: it is never to be had.
  int fd = kelo::sys::OpenRegularFile(NativePath(path).c_str(), O_RDONLY);
  if (fd < 0) return errno != ENOENT && errno != ENOTDIR;
  // Exclusive opens hold a lock on the file; any lock of another open means
  // the file cannot be had exclusively now.
  struct flock probe = {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  bool inUse = fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
  ::close(fd);
  return inUse;
}

void CFileHelpers::ClearReadOnly(LPCSTR path) {
  if (path != nullptr) ClearReadOnlyNative(NativePath(path));
}

bool CFileHelpers::DeleteFolder(LPCSTR folder, bool deleteFiles, bool clearReadOnly) {
  if (folder != nullptr) DeleteFolderNative(NativePath(folder), deleteFiles, clearReadOnly);
  return true;
}

CString CFileHelpers::MakeDateName(LPCSTR extension) {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", local.wYear % 10000u, local.wMonth % 100u, local.wDay % 100u);
  CString name(text);
  SetExtension(name, extension);
  return name;
}

CString CFileHelpers::MakeUniqueFileName(LPCSTR extension) {
  SYSTEMTIME epochLocal{};
  epochLocal.wYear = 2005;
  epochLocal.wMonth = 1;
  epochLocal.wDay = 1;
  SYSTEMTIME epochUtc{};
  FILETIME epoch{};
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &epochLocal, &epochUtc) ||
      !SystemTimeToFileTime(&epochUtc, &epoch))
    return CString();
  long long seconds = kelo::corelib::CurrentUnixTime() -
                      kelo::sys::FileTimeToUnixSeconds(static_cast<std::int64_t>(FileTimeToQuad(epoch)));
  char text[32];
  std::snprintf(text, sizeof text, "%.08llX", static_cast<unsigned long long>(seconds));
  CString name(text);
  SetExtension(name, extension);
  return name;
}

bool CFileHelpers::IsMissingOrEmpty(LPCSTR path) {
  struct stat st {};
  if (!StatPath(path, &st, nullptr) || S_ISDIR(st.st_mode)) return true;
  return st.st_size == 0;
}

}  // namespace kelo::corelib

#include "platform/corelib/system/path_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/text/path_parts.h"
#include "platform/com/module_resources.h"
#include "platform/sys/shell_folders.h"
#include "platform/sys/temp_files.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

using kelo::corelib::CPathParts;

namespace {

CString ProgramPath() { return kelo::corelib::AnsiPath(kelo::com::ModulePath(nullptr)); }

// A new empty file "~XXXX.TMP" in the temporary folder; a name that is taken
// is never reused, the next number is tried instead.
CString NewTempFile() {
  std::u16string folder = kelo::text::Utf8ToUtf16(kelo::sys::TempFolderPath());
  char16_t name[MAX_PATH] = {};
  if (folder.empty() || GetTempFileNameW(folder.c_str(), u"~", 0, name) == 0) return CString();
  return kelo::corelib::AnsiPath(kelo::text::Utf16ToUtf8(name));
}

}  // namespace

CPathName::CPathName(LPCSTR path, LPCSTR fileName) {
  SetFullPath(path);
  SetFileName(fileName);
}

CPathName::CPathName(int kind, LPCSTR fileName) {
  SetSpecialFolder(kind);
  SetFileName(fileName);
}

void CPathName::SetFullPath(LPCSTR path) {
  std::string text(path ? path : "");
  if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
    size_t fourth = 1;
    for (int count = 2; count < 4 && fourth != std::string::npos; ++count) fourth = text.find('\\', fourth + 1);
    if (fourth == std::string::npos) fourth = text.size();
    drive_ = text.substr(0, fourth).c_str();
    CString unusedDrive;
    CPathParts::Split(text.substr(fourth).c_str(), &unusedDrive, &folder_, &name_, &extension_);
    return;
  }
  CPathParts::Split(text.c_str(), &drive_, &folder_, &name_, &extension_);
}

void CPathName::SetFileName(LPCSTR fileName) {
  CString drive, folder;
  CPathParts::Split(fileName ? fileName : "", &drive, &folder, &name_, &extension_);
}

bool CPathName::IsUnc() const { return drive_.GetLength() >= 2 && drive_[0] == '\\' && drive_[1] == '\\'; }

bool CPathName::Exists() const {
  struct stat st {};
  return ::stat(kelo::corelib::NativePath(GetFullPath()).c_str(), &st) == 0;
}

void CPathName::MakeWritable() const {
  std::string path = kelo::corelib::NativePath(GetFullPath());
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) ::chmod(path.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
}

bool CPathName::MakeReadOnly() const {
  std::string path = kelo::corelib::NativePath(GetFullPath());
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  ::chmod(path.c_str(), (st.st_mode & 07777 & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) | S_IRUSR);
  return true;
}

void CPathName::SetSpecialFolder(int kind) {
  switch (kind) {
    case kProgramFile:
      SetFullPath(ProgramPath());
      break;
    case kProgramFolder:
      SetFullPath(ProgramPath());
      name_.Empty();
      extension_.Empty();
      break;
    case kTempFolder:
      SetFullPath(CFileHelpers::GetTempFolder(nullptr));
      break;
    case kDesktop:
      SetFromShellFolder(CSIDL_DESKTOP);
      break;
    case kFavourites:
      SetFromShellFolder(CSIDL_FAVORITES);
      break;
    case kCurrentFolder: {
      char buffer[4096];
      if (::getcwd(buffer, sizeof buffer) != nullptr)
        SetFullPath(kelo::corelib::AnsiPath(std::string(buffer) + "/"));
      break;
    }
    case kTempFile: {
      CString path = NewTempFile();
      if (!path.IsEmpty()) SetFullPath(path);
      break;
    }
    default:
      break;
  }
}

void CPathName::SetFromShellFolder(int csidl) {
  CString folder = CFileHelpers::GetSpecialFolder(csidl);
  if (!folder.IsEmpty()) SetFullPath(folder);
}

CString CPathName::GetUncPath() const { return GetFullPath(); }

}  // namespace kelo::corelib

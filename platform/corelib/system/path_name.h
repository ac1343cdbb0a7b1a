// A path held as drive, folder, name and extension, with the well-known
// places of the machine.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CPathName {
 public:
  enum SpecialFolder {
    kProgramFile = 1,
    kProgramFolder = 2,
    kWindowsFolder = 3,
    kSystemFolder = 4,
    kTempFolder = 5,
    kDesktop = 6,
    kFavourites = 7,
    kMediaFolder = 8,
    kCurrentFolder = 9,
    kTempFile = 10,
  };

  CPathName() = default;
  explicit CPathName(LPCSTR path) { SetFullPath(path); }
  CPathName(LPCSTR path, LPCSTR fileName);
  explicit CPathName(int kind) { SetSpecialFolder(kind); }
  CPathName(int kind, LPCSTR fileName);

  void SetFullPath(LPCSTR path);
  void SetFileName(LPCSTR fileName);
  CString GetFileName() const { return name_ + extension_; }
  CString GetFolder() const { return drive_ + folder_; }
  CString GetFullPath() const { return drive_ + folder_ + name_ + extension_; }
  CString GetPathWithoutExtension() const { return drive_ + folder_ + name_; }
  CString GetDrive() const { return drive_; }
  CString GetFolderPart() const { return folder_; }
  CString GetName() const { return name_; }
  CString GetExtension() const { return extension_; }

  bool IsUnc() const;
  bool Exists() const;
  void MakeWritable() const;
  bool MakeReadOnly() const;
  // Kinds without a place on this platform (Windows, system and media
  // folders) leave the path unchanged.
  void SetSpecialFolder(int kind);
  void SetFromShellFolder(int csidl);
  // Paths with a drive letter have no share behind them here: unchanged.
  CString GetUncPath() const;

 private:
  CString drive_;
  CString folder_;
  CString name_;
  CString extension_;
};

}  // namespace kelo::corelib

// A path split into fixed character buffers: drive, folder, name and extension.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CPathParts {
 public:
  static constexpr int kMaxPath = 260;
  static constexpr int kMaxDrive = 3;
  static constexpr int kMaxPart = 256;

  CPathParts() = default;
  explicit CPathParts(LPCSTR path) { Set(path); }

  // Keeps at most 259 bytes of the path; false and unchanged for null.
  bool Set(LPCSTR path);

  CString GetDrive() const { return CString(drive_); }
  CString GetFolder() const { return CString(folder_); }
  CString GetName() const { return CString(name_); }
  CString GetExtension() const { return CString(extension_); }
  LPCSTR GetPath() const { return path_; }

  // The run-time library's split: "X:" drive, folder up to the last "\" or
  // "/", extension from the last "." of the rest.
  static void Split(LPCSTR path, CString* drive, CString* folder, CString* name, CString* extension);

 private:
  char path_[kMaxPath] = {};
  char drive_[kMaxDrive] = {};
  char folder_[kMaxPart] = {};
  char name_[kMaxPart] = {};
  char extension_[kMaxPart] = {};
};

}  // namespace kelo::corelib

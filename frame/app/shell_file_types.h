// CShellFileTypes: the document types of the program as the desktop knows
// them, in one scope: for all users (the first folder of $XDG_DATA_DIRS) or
// for the current user ($XDG_DATA_HOME). A type is a shared-mime-info
// package "mime/packages/<name>.xml" (the type's name, icon and extension
// glob); a type with shell commands also gets a desktop entry
// "applications/<name>.desktop" that opens and prints its files with the
// program. The desktop's databases are brought up to date afterwards.
//
// An extension another program's type already claims is left to it: the
// type is written without the glob. Failures are not reported; each write
// is made regardless of the one before.
#pragma once

#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::app {

class CShellFileTypes {
 public:
  explicit CShellFileTypes(bool all_users);

  // The folder the scope writes below; empty when there is none.
  const std::string& root() const { return root_; }

  void RegisterFileType(LPCSTR prog_id, LPCSTR extension, UINT icon_id, LPCSTR type_name, LPCSTR command_base);
  void UnregisterFileType(LPCSTR prog_id, LPCSTR extension);
  // The extension's glob belongs to the type in this scope.
  bool IsExtensionRegistered(LPCSTR extension, LPCSTR prog_id) const;
  // Runs the desktop's database updates over this scope.
  void NotifyShell() const;

  // The MIME type of a ProgID: "application/x-" and the ProgID in lower
  // case with its dots as hyphens.
  static std::string MimeTypeOf(LPCSTR prog_id);
  // Whether a type other than this one claims the extension in any scope
  // the desktop reads.
  static bool IsExtensionOwnedByOther(LPCSTR extension, const std::string& mime_type);

 private:
  std::string PackagePath(LPCSTR prog_id) const;
  std::string DesktopEntryPath(LPCSTR prog_id) const;

  std::string root_;
};

}  // namespace kelo::app

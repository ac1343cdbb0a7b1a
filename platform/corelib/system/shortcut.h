// Shortcut files that point to other files, in their Linux form: desktop
// entries. A shortcut is named by a folder and a name; its file is always
// folder + name + ".desktop", so the folder ends with a separator ("/" or
// "\"). Without arguments the entry is a link to the target (Type=Link with
// a file URL); with arguments it starts the target with them
// (Type=Application with Exec). The description is the entry's comment.
// Desktop entries name one icon, so an icon index has no place in them.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/hresult.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CShortcut {
 public:
  static constexpr char kExtension[] = ".desktop";

  virtual ~CShortcut() = default;

  // The arguments for later Create calls.
  void SetArguments(LPCSTR arguments) { arguments_ = arguments; }

  // Writes the entry in one step (no half-written file is ever seen); false
  // when the folder is missing or the file cannot be written.
  bool Create(LPCSTR target, LPCSTR name, LPCSTR folder, LPCSTR description, LPCSTR iconPath,
              int iconIndex);
  bool CreateInSpecialFolder(LPCSTR target, LPCSTR name, int csidl, LPCSTR description,
                             LPCSTR iconPath, int iconIndex);
  // True when the file was there and is gone.
  bool Delete(LPCSTR name, LPCSTR folder);
  bool DeleteFromSpecialFolder(LPCSTR name, int csidl);
  bool Exists(LPCSTR name, LPCSTR folder);
  bool ExistsInSpecialFolder(LPCSTR name, int csidl);

  // Reads the target path and then the description. The window is not used
  // (nothing is searched for or shown). E_FAIL for a null path or a file
  // that is no shortcut, the file error when it cannot be read; the out
  // texts are left as far as they were read.
  HRESULT Resolve(LPCSTR linkPath, HWND window, CString& target, CString& description);
  HRESULT ResolveByName(LPCSTR name, LPCSTR folder, HWND window, CString& target,
                        CString& description);
  HRESULT ResolveInSpecialFolder(LPCSTR name, int csidl, HWND window, CString& target,
                                 CString& description);

  // The shell folder's path with a trailing "/"; false when it has none.
  static bool GetSpecialFolderPath(int csidl, CString& path);
  // Linux file names have one form only: an absolute path that names an
  // existing file or folder is its own long form; any other path gives the
  // empty text, and a null, empty or missing path leaves `longPath` as it
  // is. Answers the length of `longPath`.
  static int ExpandLongPath(LPCSTR path, CString& longPath);

 private:
  CString arguments_;
};

}  // namespace kelo::corelib

// The state icons of the device list: eight per device module (icons 3000
// to 3007: unknown, not activated, the states 1 and 2, disconnected,
// connected, recording, not set or alarm).
//
// A device module names the folder of its icon files in its class
// registration: the default value of HKCR\CLSID\{module}\StateIcons (a
// path relative to the folder of the module's InprocServer32 file, or an
// absolute one) holding "3000.png" to "3007.png". The files are only read
// as pictures; nothing a storage names is ever loaded as code. A module
// without them, or whose first icon cannot be read, is shown with the
// view's own icons; a single missing later file is replaced by the view's
// own icon of that state, so that every module's eight icons keep their
// offsets.
#pragma once

#include <wx/bitmap.h>

#include <string>
#include <vector>

namespace kelo::views::device {

inline constexpr int kFirstStateIcon = 3000;

// The view's own eight icons at that size (pixels), drawn.
std::vector<wxBitmap> OwnStateIcons(int size);
// The module's eight icons at that size, or none.
std::vector<wxBitmap> ModuleStateIcons(const std::string& module_class, int size);

}  // namespace kelo::views::device

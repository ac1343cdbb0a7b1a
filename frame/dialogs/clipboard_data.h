// CClipboardData: the frame's text on the desktop's clipboard, and the
// base of its clipboard data classes. Texts are UTF-8 here and plain text
// on the clipboard, so that every other program can paste them.
//
// GUI thread only.
#pragma once

#include <string>

#include "platform/corelib/system/managed_object.h"

namespace kelo::dialogs {

class CClipboardData : public kelo::corelib::CManagedObject {
 public:
  // Offers the text on the clipboard (up to its first zero byte); false
  // for an empty text or when the clipboard cannot be had.
  static bool PutText(const std::string& text);
  // True when the clipboard offers text; the text is what it offers up to
  // its first zero byte.
  static bool GetText(std::string& text);
};

}  // namespace kelo::dialogs

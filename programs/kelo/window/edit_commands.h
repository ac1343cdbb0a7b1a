// CEditCommands: cut, copy, paste and undo at the main window's level, for
// the window that has the keyboard focus when no view took the command.
// They work on an enabled text field: cut needs an editable one with a
// selection, copy a selection, paste an editable one and text on the
// clipboard, undo an editable one that can undo. Select all is never
// offered at this level (a view offers it for its own content).
//
// GUI thread only.
#pragma once

#include "platform/base/wintypes.h"

class wxWindow;

namespace kelo::frame {

class CEditCommands {
 public:
  // Whether the command is one of these.
  static bool IsEditCommand(UINT command);
  // Whether it is enabled for the window (none: nothing has the focus).
  static bool IsEnabled(wxWindow* focused, UINT command);
  // Runs it on the window; false when it is not enabled there.
  static bool Run(wxWindow* focused, UINT command);
};

}  // namespace kelo::frame

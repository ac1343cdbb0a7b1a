// The help that F1 asks for: the help context in force and the one
// handler that answers it (the application's help). A message box given a
// help id puts its own context in force for the time it is shown
// (ShowMessageBox); F1 in the box then asks the handler for it.
//
// GUI thread only. The handler is process-wide; whoever sets it clears it
// before what it calls goes away.
#pragma once

#include <functional>

#include "platform/base/wintypes.h"

namespace kelo::ui {

// A message box's help id is asked for as this base plus the id.
constexpr DWORD kHelpPromptBase = 0x30000;

using HelpHandler = std::function<void(DWORD context)>;

// An empty handler lets F1 do nothing.
void SetHelpHandler(HelpHandler handler);
// Asks the handler for the context in force; false without a handler.
bool RequestHelp();

// 0 when no window has set one.
DWORD GetHelpContext();

// Puts a context in force for its lifetime and then the previous one again.
class CScopedHelpContext {
 public:
  explicit CScopedHelpContext(DWORD context);
  ~CScopedHelpContext();
  CScopedHelpContext(const CScopedHelpContext&) = delete;
  CScopedHelpContext& operator=(const CScopedHelpContext&) = delete;

 private:
  DWORD previous_;
};

}  // namespace kelo::ui

// Message boxes: the system's MB_ type flags and ID answers, and the one
// function every box of the program goes through. The box itself is shown
// by the current dialog provider (platform/ui/dialog_provider.h), so tests
// answer boxes without a screen.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

class wxWindow;

namespace kelo::ui {

// Button sets (the low four bits).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons (bits 0xF0).
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_USERICON = 0x80;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button.
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The type with the default icon filled in when it names none: OK and
// OK/Cancel warn, Yes/No and Yes/No/Cancel ask, other sets show none.
UINT WithDefaultIcon(UINT type);

// The icon of a box that reports how an action ended: information when it
// was done, a warning when it failed.
constexpr UINT OutcomeIcon(bool done) { return done ? MB_ICONINFORMATION : MB_ICONWARNING; }

// Shows a box (texts in UTF-8) over parent (none: the active top-level
// window) and answers the button chosen. An empty caption shows the
// application's name. Details, when not empty, are shown in a part of the
// box that the user opens. A help id other than 0 puts the help context
// kHelpPromptBase + help id in force while the box is shown, so that F1 in
// the box asks the application's help for it (platform/ui/help_context.h).
int ShowMessageBox(wxWindow* parent, const std::string& text, const std::string& caption, UINT type,
                   const std::string& details = {}, DWORD help_id = 0);

}  // namespace kelo::ui

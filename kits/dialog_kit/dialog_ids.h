// The control and command ids the dialogs, sheets and wizards share, and
// the string ids of their standard texts.
#pragma once

namespace kelo::dialogs {

// Buttons of dialogs and sheets, and the results of their modal runs.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDHELP = 9;
inline constexpr int ID_APPLY_NOW = 12321;
inline constexpr int ID_WIZBACK = 12323;
inline constexpr int ID_WIZNEXT = 12324;
inline constexpr int ID_WIZFINISH = 12325;

// The set-wizard-buttons request to a sheet, with the flags as parameter.
inline constexpr unsigned PSM_SETWIZBUTTONS = 1136;

// Standard texts.
inline constexpr unsigned kTextOk = 4203;
inline constexpr unsigned kTextCancel = 4204;
inline constexpr unsigned kTextHelp = 8006;
inline constexpr unsigned kTextApply = 8000;
inline constexpr unsigned kTextSheetOk = 8001;
inline constexpr unsigned kTextSheetCancel = 8002;
inline constexpr unsigned kTextBack = 8003;
inline constexpr unsigned kTextNext = 8004;
inline constexpr unsigned kTextFinish = 8005;

// Controls of the complex pages.
inline constexpr int kIdHeaderTitle = 100;
inline constexpr int kIdHeaderLine = 101;
inline constexpr int kIdFooter = 102;

}  // namespace kelo::dialogs

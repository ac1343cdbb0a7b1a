// The codes an instrument editor sends to the main window and the ids of
// its buttons, in one place.
#pragma once

#include <wx/defs.h>

namespace kelo::orlan::editor {

inline constexpr int kNoticePicture = 781;
inline constexpr int kNoticeNewInstrument = 805;
inline constexpr int kNoticeEditInstrument = 806;
inline constexpr int kNoticePrintLabel = 809;
inline constexpr int kNoticePageSelected = 814;

inline constexpr int kButtonPrint = wxID_PRINT;
inline constexpr int kButtonNew = wxID_NEW;
inline constexpr int kButtonEdit = wxID_EDIT;
inline constexpr int kButtonClose = wxID_CLOSE;
inline constexpr int kButtonDelete = wxID_DELETE;
inline constexpr int kButtonCancel = wxID_CANCEL;
inline constexpr int kButtonSave = wxID_SAVE;

// The gap between Print and the mode's buttons, and Print's margin.
inline constexpr int kPrintGap = 120;
inline constexpr int kPrintMargin = 10;

inline constexpr char kContentCaption[] = "Content";
inline constexpr char kNewInstrumentCaption[] = "New instrument";
inline constexpr char kNoInstrumentCaption[] = "No instrument";

}  // namespace kelo::orlan::editor

// What the chart's dialogs share to build their controls and move values
// between the toolkit and the chart: colours, texts, fonts, and rows of a
// two-column grid of captions and controls. GUI thread only.
#pragma once

#include <initializer_list>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/string.h>

#include "platform/atl/cstring.h"
#include "views/chart/model/gdi_types.h"

class wxCheckBox;
class wxChoice;
class wxDialog;
class wxSpinCtrl;
class wxWindow;

namespace kelo::chart {

wxColour ToWx(COLORREF colour);
COLORREF FromWx(const wxColour& colour);
wxString ToWx(const CString& text);
CString FromWx(const wxString& text);

// A font of the chart as the toolkit's font and back: the height, in
// pixels of a 96 dpi screen either way, comes back as a character height
// (negative).
wxFont ToWx(const LOGFONT& font);
LOGFONT FromWx(const wxFont& font);
// The font dialog with screen fonts and effects on the font and colour;
// false when the user cancels, and then both stay as they are.
bool ChooseFont(wxWindow* parent, LOGFONT& font, COLORREF* colour);

// Ends the dialog with the code, shown modally or not.
void CloseDialog(wxDialog& dialog, int code);

// "%d %s": a list entry numbered from 1.
wxString NumberedEntry(int index, const CString& name);

// A two-column grid whose second column grows.
wxFlexGridSizer* ControlGrid();
// A captioned row of the grid.
template <class Control>
Control* Row(wxWindow* page, wxFlexGridSizer* grid, const char* caption, Control* control) {
  grid->Add(new wxStaticText(page, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  grid->Add(control, 1, wxEXPAND | wxALL, 3);
  return control;
}
wxCheckBox* CheckRow(wxWindow* page, wxFlexGridSizer* grid, int id, const char* caption);
wxSpinCtrl* SpinRow(wxWindow* page, wxFlexGridSizer* grid, int id, const char* caption, int low, int high);
wxChoice* ChoiceRow(wxWindow* page, wxFlexGridSizer* grid, int id, const char* caption,
                    std::initializer_list<const char*> entries);

}  // namespace kelo::chart

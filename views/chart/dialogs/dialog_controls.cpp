/*
 * Moves colours, texts and fonts between the chart's GDI-style values and wxWidgets objects, and
 * builds the caption-and-control rows the dialogs are laid out in. ChooseFont uses the font and
 * colour conversions in both directions around the toolkit's font dialog. The row builders go
 * through Row, which puts the new control in the grid and hands it back.
 */
#include "views/chart/dialogs/dialog_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/fontdlg.h>
#include <wx/spinctrl.h>

namespace kelo::chart {
namespace {

// Chart fonts are laid out in pixels of a 96 dpi screen.
constexpr double kChartDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

}  // namespace

wxColour ToWx(COLORREF colour) { return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }
COLORREF FromWx(const wxColour& colour) { return RGB(colour.Red(), colour.Green(), colour.Blue()); }

wxString ToWx(const CString& text) { return wxString(text.GetString()); }
CString FromWx(const wxString& text) { return CString(text.ToStdString().c_str()); }

wxFont ToWx(const LOGFONT& font) {
  // The sign is dropped and 0 becomes one pixel, so the size stays positive: -14 gives 14 * 72 /
  // 96 = 10.5 points.
  const int height = std::max(1, static_cast<int>(std::labs(font.lfHeight)));
  wxFontInfo info(height * kPointsPerInch / kChartDpi);
  info.FaceName(font.lfFaceName).Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0)
      .Strikethrough(font.lfStrikeOut != 0);
  wxFont made(info);
  // A weight of 0 means no preference in GDI and leaves the toolkit's normal weight.
  if (font.lfWeight > 0) made.SetNumericWeight(std::clamp(static_cast<int>(font.lfWeight), 1, 1000));
  return made;
}

LOGFONT FromWx(const wxFont& font) {
  LOGFONT made;
  // Works from the fractional size: 10.5 points come back as 10.5 * 96 / 72 = 14 pixels, stored as
  // -14, where whole points would miss it.
  made.lfHeight = -std::max(1L, std::lround(font.GetFractionalPointSize() * kChartDpi / kPointsPerInch));
  made.lfWeight = font.GetNumericWeight();
  made.lfItalic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
  made.lfUnderline = font.GetUnderlined() ? 1 : 0;
  made.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;
  made.lfCharSet = DEFAULT_CHARSET;
  made.lfOutPrecision = OUT_DEFAULT_PRECIS;
  made.lfClipPrecision = CLIP_CHARACTER_PRECIS;
  made.lfQuality = ANTIALIASED_QUALITY;
  const std::string face = font.GetFaceName().ToStdString();
  std::strncpy(made.lfFaceName, face.c_str(), sizeof made.lfFaceName - 1);
  return made;
}

bool ChooseFont(wxWindow* parent, LOGFONT& font, COLORREF* colour) {
  wxFontData data;
  data.SetInitialFont(ToWx(font));
  data.EnableEffects(true);
  if (colour) data.SetColour(ToWx(*colour));
  wxFontDialog dialog(parent, data);
  if (dialog.ShowModal() != wxID_OK) return false;
  font = FromWx(dialog.GetFontData().GetChosenFont());
  if (colour) *colour = FromWx(dialog.GetFontData().GetColour());
  return true;
}

void CloseDialog(wxDialog& dialog, int code) {
  if (dialog.IsModal()) {
    // EndModal is valid only in a modal loop. A modeless dialog is hidden, not destroyed, so its
    // return code can still be read and its owner has to destroy it.
    dialog.EndModal(code);
  } else {
    dialog.SetReturnCode(code);
    dialog.Hide();
  }
}

wxString NumberedEntry(int index, const CString& name) { return wxString::Format("%d %s", index + 1, ToWx(name)); }

wxFlexGridSizer* ControlGrid() {
  auto* grid = new wxFlexGridSizer(2, wxSize(6, 2));
  grid->AddGrowableCol(1);
  return grid;
}

wxCheckBox* CheckRow(wxWindow* page, wxFlexGridSizer* grid, int id, const char* caption) {
  // The empty caption fills the first column, so that the check box lands in the second.
  return Row(page, grid, "", new wxCheckBox(page, id, caption));
}

wxSpinCtrl* SpinRow(wxWindow* page, wxFlexGridSizer* grid, int id, const char* caption, int low, int high) {
  return Row(page, grid, caption,
             new wxSpinCtrl(page, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, low, high));
}

wxChoice* ChoiceRow(wxWindow* page, wxFlexGridSizer* grid, int id, const char* caption,
                    std::initializer_list<const char*> entries) {
  auto* choice = Row(page, grid, caption, new wxChoice(page, id));
  for (const char* entry : entries) choice->Append(entry);
  return choice;
}

}  // namespace kelo::chart

/*
 * Builds the options panel and carries values between its controls and a CSettings object that
 * belongs to the caller. ControlsFromSettings and SettingsFromControls are the two directions, and
 * both end in EnableCount, which reads the settings and so has to run after they are up to date.
 * Some controls are disabled or hidden but still take part in both transfers, so their values
 * survive a load and a save.
 */
#include "export/pdf/gui_export_pdf_window.h"

#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::exports::pdf {
namespace {

// String ids of the page's texts.
constexpr UINT kTextShowChart = 10501;
constexpr UINT kTextValues = 10502;
constexpr UINT kTextKeepChart = 10505;
constexpr UINT kTextColour = 10506;
constexpr UINT kTextCountGroup = 10507;
constexpr UINT kTextAll = 10508;
constexpr UINT kTextPages = 10509;

wxString Text(UINT id) { return wxString::FromUTF8(kelo::text::Utf16ToUtf8(kelo::com::LoadString(id))); }

// The text broken at blanks into lines that fit the width in the window's font.
wxString Wrapped(const wxWindow& window, const wxString& text, int width) {
  wxString wrapped;
  wxString line;
  // The null character switches off wxSplit's escape handling, so a backslash in the text stays as
  // it is.
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString longer = line.empty() ? word : line + " " + word;
    // A first word is taken without a width check, so a word wider than the limit gets a line of
    // its own instead of an empty line before it.
    if (!line.empty() && window.GetTextExtent(longer).GetWidth() > width) {
      wrapped += line + "\n";
      line = word;
    } else {
      line = longer;
    }
  }
  // The last line is still being collected when the loop ends and is added here without a line
  // break.
  return wrapped + line;
}

// A check box at least as wide as its text needs in the fonts of this system.
wxCheckBox* CheckBox(wxWindow* parent, int id, const wxString& text, const wxPoint& at, const wxSize& size) {
  // The parent window owns the box and deletes it, as wxWidgets does with all child windows.
  auto* box = new wxCheckBox(parent, id, text, at, size);
  const wxSize best = box->GetBestSize();
  box->SetSize(wxSize(std::max(size.GetWidth(), best.GetWidth()), std::max(size.GetHeight(), best.GetHeight())));
  return box;
}

}  // namespace

CGuiExportPdfWindow::CGuiExportPdfWindow(wxWindow* parent, int id, bool border, CSettings* settings,
                                         std::function<void()> gone)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, border ? wxBORDER_SIMPLE : wxBORDER_NONE),
      settings_(settings),
      gone_(std::move(gone)) {
  // Positions and sizes in dialog units, as the page was drawn.
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  // Dialog units follow the panel's font, so the layout scales with it.
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetSize(size(206, 71));
  // The first box has room for two lines; 24 pixels go to its mark.
  show_chart_ = CheckBox(this, kShowChartSeparately, Wrapped(*this, Text(kTextShowChart), size(80, 1).GetWidth() - 24),
                         at(5, 10), size(80, 25));
  // The user cannot change this box, but its state is still read back when the settings are
  // collected.
  show_chart_->Disable();
  values_ = CheckBox(this, kPrintMeasuredValues, Text(kTextValues), at(5, 40), size(117, 10));
  keep_chart_ = CheckBox(this, kKeepChartConfiguration, Text(kTextKeepChart), at(5, 55), size(175, 10));
  keep_chart_->Disable();
  // The count of measured values is kept but not offered.
  wxWindow* hidden[] = {
      new wxStaticBox(this, wxID_ANY, Text(kTextCountGroup), at(90, 5), size(110, 30)),
      new wxStaticText(this, wxID_ANY, Text(kTextAll), at(110, 20), size(20, 8)),
      count_edit_ = new wxTextCtrl(this, kCountEdit, wxEmptyString, at(130, 14), size(40, 14)),
      count_spin_ = new wxSpinButton(this, kCountSpin, at(160, 15), size(11, 15), wxSP_VERTICAL),
      new wxStaticText(this, wxID_ANY, Text(kTextPages), at(175, 20), size(16, 8)),
  };
  // These controls must exist although they are never shown: the spin button carries the count
  // from the settings and back.
  for (wxWindow* window : hidden) {
    window->Hide();
    window->Disable();
  }
  colour_ = CheckBox(this, kPrintInColour, Text(kTextColour), at(125, 40), size(76, 10));
  // The range has to be in place before ControlsFromSettings puts the count into the spin button.
  count_spin_->SetRange(0, kCountMaximum);
  values_->Bind(wxEVT_CHECKBOX, &CGuiExportPdfWindow::OnValuesClicked, this);
  count_spin_->Bind(wxEVT_SPIN, &CGuiExportPdfWindow::OnSpin, this);
  ControlsFromSettings();
}

CGuiExportPdfWindow::~CGuiExportPdfWindow() {
  // Tells the owner that its pointer to this window is no longer valid.
  if (gone_) gone_();
}

void CGuiExportPdfWindow::ControlsFromSettings() {
  show_chart_->SetValue(settings_->ShowChartSeparately != 0);
  values_->SetValue(settings_->PrintMeasuredValues != 0);
  keep_chart_->SetValue(settings_->KeepChartConfiguration != 0);
  colour_->SetValue(settings_->PrintInColour != 0);
  count_spin_->SetValue(settings_->MeasuredValueCount);
  // ChangeValue sends no text event, unlike SetValue. The number is read back from the spin
  // button, so both controls show the same count.
  count_edit_->ChangeValue(wxString::Format("%d", count_spin_->GetValue()));
  EnableCount();
}

void CGuiExportPdfWindow::SettingsFromControls() {
  settings_->ShowChartSeparately = show_chart_->GetValue() ? 1 : 0;
  settings_->PrintMeasuredValues = values_->GetValue() ? 1 : 0;
  settings_->KeepChartConfiguration = keep_chart_->GetValue() ? 1 : 0;
  settings_->PrintInColour = colour_->GetValue() ? 1 : 0;
  // The spin button is the source of the count; the edit field only displays it.
  settings_->MeasuredValueCount = count_spin_->GetValue();
  EnableCount();
}

// Enabling does not show a control, so the hidden count stays hidden whatever the settings say.
void CGuiExportPdfWindow::EnableCount() {
  const bool on = settings_->PrintMeasuredValues != 0;
  count_edit_->Enable(on);
  count_spin_->Enable(on);
}

// All controls are collected, which stores the new state of the box before EnableCount looks at
// it.
void CGuiExportPdfWindow::OnValuesClicked(wxCommandEvent&) { SettingsFromControls(); }

// Only the displayed number follows the spin button here; the setting changes when the controls
// are next collected.
void CGuiExportPdfWindow::OnSpin(wxSpinEvent& event) {
  count_edit_->ChangeValue(wxString::Format("%d", event.GetPosition()));
}

}  // namespace kelo::exports::pdf

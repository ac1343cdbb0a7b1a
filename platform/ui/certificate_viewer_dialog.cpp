/*
 * Builds a two-column grid of captions and read-only values, one row for each field, with an OK
 * button below. The constructor fills the grid before it fits the window to it, because the
 * minimum sizes set in AddField determine how large the dialog opens. Each value's control carries
 * its field's name, and FieldText later looks it up by that name.
 */
#include "platform/ui/certificate_viewer_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace kelo::ui {
namespace {

constexpr int kGap = 6;
constexpr int kBorder = 10;
// Wide enough for a SHA-256 fingerprint in one line.
constexpr int kValueWidthChars = 100;
constexpr int kPublicKeyLines = 6;

}  // namespace

CCertificateViewerDialog::CCertificateViewerDialog(wxWindow* owner, const std::string& title,
                                                   const std::vector<CCertificateField>& fields)
    : wxDialog(owner, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* grid = new wxFlexGridSizer(2, kGap, kGap);
  // Extra width goes to the values when the user widens the dialog; the captions keep theirs.
  grid->AddGrowableCol(1, 1);
  for (const CCertificateField& field : fields) AddField(this, grid, field);
  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(grid, 1, wxEXPAND | wxALL, kBorder);
  layout->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
  SetSizerAndFit(layout);
  // There is no Cancel button, so Escape is tied to OK.
  SetEscapeId(wxID_OK);
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetFocus();
  CentreOnParent();
}

void CCertificateViewerDialog::AddField(wxWindow* panel, wxFlexGridSizer* grid, const CCertificateField& field) {
  const long style = wxTE_READONLY | (field.multi_line ? wxTE_MULTILINE | wxTE_WORDWRAP : 0);
  auto* value = new wxTextCtrl(panel, wxID_ANY, wxString::FromUTF8(field.value), wxDefaultPosition, wxDefaultSize,
                               style, wxDefaultValidator, field.name);
  const int lines = field.multi_line ? kPublicKeyLines : 1;
  // Measured in the control's own font. A SHA-256 fingerprint takes 32 × 2 digits and 31 blanks,
  // 95 characters, which fits into 100.
  const wxSize chars = value->GetTextExtent(wxString('0', kValueWidthChars));
  // A multi-line value gets room for one line more than its six, 7 in all; -1 leaves a single-line
  // control at its natural height.
  value->SetMinSize(wxSize(chars.GetWidth(), field.multi_line ? chars.GetHeight() * (lines + 1) : -1));
  grid->Add(new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(field.caption)), 0,
            field.multi_line ? wxALIGN_TOP : wxALIGN_CENTER_VERTICAL);
  grid->Add(value, 1, wxEXPAND);
}

std::string CCertificateViewerDialog::FieldText(const char* name) const {
  // The cast gives null both when no window has the name and when the one found is no text
  // control, so either case ends in an empty text.
  const auto* value = dynamic_cast<const wxTextCtrl*>(FindWindow(wxString(name)));
  return value ? std::string(value->GetValue().utf8_str()) : std::string();
}

}  // namespace kelo::ui

/*
 * Edits one label through controls that hold its values until they are applied: Fill reads the
 * label into them, Apply writes them back and Accept does so before closing. The font and its
 * colour take another path, as OnFont stores them in the label once its own dialog is accepted and
 * then only enables Apply.
 */
#include "views/chart/dialogs/label_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>

#include "views/chart/dialogs/chart_page.h"
#include "views/chart/dialogs/dialog_controls.h"

namespace kelo::chart {
namespace {

// The alignments in the order of the list; the index is the DrawText flag.
static_assert(DT_LEFT == 0 && DT_CENTER == 1 && DT_RIGHT == 2);

}  // namespace

CLabelDlg::CLabelDlg(wxWindow* parent, CXGraph& graph, CXGraphLabel& label)
    : wxDialog(parent, wxID_ANY, "Label"), graph_(graph), label_(label) {
  auto* grid = ControlGrid();
  curve_ = Row(this, grid, "Points at", new wxChoice(this, kIdCurve));
  background_ = Row(this, grid, "Background", new wxColourPickerCtrl(this, kIdBackground));
  border_ = CheckRow(this, grid, kIdBorder, "Border");
  alignment_ = ChoiceRow(this, grid, kIdAlignment, "Alignment", {"Left", "Centred", "Right"});
  transparent_ = CheckRow(this, grid, kIdTransparent, "Transparent");
  auto* font = Row(this, grid, "Text", new wxButton(this, kIdFont, "Font..."));

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK);
  apply_ = new wxButton(this, kIdApply, "Apply");
  buttons->Add(ok, 0, wxALL, 3);
  buttons->Add(new wxButton(this, wxID_CANCEL), 0, wxALL, 3);
  buttons->Add(apply_, 0, wxALL, 3);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 3);
  SetSizerAndFit(sizer);

  Fill();
  // These events travel up from the controls to the dialog, so one handler for each event type
  // serves them all. Skip lets other handlers see the event too.
  const auto changed = [this](wxEvent& event) {
    Changed();
    event.Skip();
  };
  Bind(wxEVT_CHECKBOX, changed);
  Bind(wxEVT_CHOICE, changed);
  Bind(wxEVT_COLOURPICKER_CHANGED, changed);
  font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFont(); });
  apply_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
  // This handler doesn't skip the event, so Accept takes the place of wxDialog's own OK handling;
  // Cancel is left to the toolkit.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); });
}

void CLabelDlg::Fill() {
  curve_->Clear();
  for (int i = 0; i < graph_.GetCurveCount(); ++i) {
    curve_->Append(wxString::Format("%02d %s", i + 1, ToWx(graph_.GetCurve(i).GetName())));
  }
  const int curve = label_.GetCurve();
  // Entries stand in curve order, so the position is the curve index; an index outside the list
  // selects nothing.
  curve_->SetSelection(curve >= 0 && curve < graph_.GetCurveCount() ? curve : wxNOT_FOUND);
  background_->SetColour(ToWx(label_.GetColour()));
  border_->SetValue(label_.HasBorder());
  const int alignment = label_.GetAlignment();
  // An alignment the list doesn't know is shown as Left.
  alignment_->SetSelection(alignment >= 0 && alignment <= 2 ? alignment : 0);
  transparent_->SetValue(label_.IsTransparent());
  apply_->Disable();
}

bool CLabelDlg::IsApplyEnabled() const { return apply_->IsEnabled(); }

void CLabelDlg::Changed() { apply_->Enable(); }

void CLabelDlg::OnFont() {
  LOGFONT font = label_.GetFont();
  COLORREF colour = label_.GetTextColour();
  if (!ChooseFont(this, font, &colour)) return;
  label_.SetFont(font);
  label_.SetTextColour(colour);
  Changed();
}

void CLabelDlg::Apply() {
  label_.SetBorder(border_->GetValue());
  label_.SetColour(FromWx(background_->GetColour()));
  label_.SetAlignment(alignment_->GetSelection() == wxNOT_FOUND ? 0 : alignment_->GetSelection());
  // No selection is stored as kNoCurve, so a label that points at no curve keeps doing so.
  label_.SetCurve(curve_->GetSelection() == wxNOT_FOUND ? CXGraphLabel::kNoCurve : curve_->GetSelection());
  label_.SetTransparent(transparent_->GetValue());
  graph_.Invalidate();
  apply_->Disable();
}

void CLabelDlg::Accept() {
  Apply();
  CloseDialog(*this, wxID_OK);
}

}  // namespace kelo::chart

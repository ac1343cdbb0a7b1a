#include "programs/orlan/editor/instr_count_dialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <memory>

#include "programs/orlan/editor/instrument_tree.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::editor {
namespace {

using kelo::ui::Tr;

wxString ClassOf(const DbRow& row) {
  return Tr(row.GetInteger("InstrIsTemplate") != 0 ? "Collective instrument" : "Single instrument");
}

}  // namespace

InstrCountDlg::InstrCountDlg(wxWindow* parent, InstrumentTree& tree, const DbRow& container, const DbRow& instrument)
    : wxDialog(parent, wxID_ANY, Tr("Change quantity"), wxDefaultPosition, wxSize(550, 500),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      tree_(tree),
      container_(container),
      instrument_(instrument) {
  SetBackgroundColour(*wxWHITE);
  grid_ = kelo::ui::MakeChildWindow<wxPropertyGrid>(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 300));
  Fill();
  auto buttons = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
  buttons->Add(kelo::ui::MakeChildWindow<wxButton>(this, kCountSave, Tr("&Save")), 0, wxALL, 5);
  buttons->Add(kelo::ui::MakeChildWindow<wxButton>(this, kCountCancel, Tr("&Cancel")), 0, wxALL, 5);
  auto page = std::make_unique<wxBoxSizer>(wxVERTICAL);
  page->Add(grid_, 1, wxEXPAND);
  page->Add(buttons.release(), 0, wxALIGN_RIGHT);
  SetSizer(page.release());  // the dialog owns its sizer
  Layout();
  CentreOnParent();
  Bind(wxEVT_BUTTON, &InstrCountDlg::OnButton, this);
}

void InstrCountDlg::Fill() {
  const auto fixed = [this](wxPGProperty* property) { grid_->DisableProperty(grid_->Append(property)); };
  grid_->Append(std::make_unique<wxPropertyCategory>(Tr("Container")).release());
  fixed(std::make_unique<wxStringProperty>(Tr("Name"), "ContName", wxString::FromUTF8(container_.GetString("InstrName"))).release());
  fixed(std::make_unique<wxStringProperty>(Tr("Class"), "ContClass", ClassOf(container_)).release());
  grid_->Append(std::make_unique<wxPropertyCategory>(Tr("Instrument")).release());
  fixed(std::make_unique<wxStringProperty>(Tr("Name"), "InstrName", wxString::FromUTF8(instrument_.GetString("InstrName"))).release());
  fixed(std::make_unique<wxStringProperty>(Tr("Class"), "InstrClass", ClassOf(instrument_)).release());
  grid_->Append(std::make_unique<wxPropertyCategory>(Tr("Quantity")).release());
  const long count = static_cast<long>(instrument_.GetInteger("Anzahl"));
  fixed(std::make_unique<wxIntProperty>(Tr("Quantity old"), "InstrOldCnt", count).release());
  grid_->Append(std::make_unique<wxIntProperty>(Tr("Quantity new"), "InstrNewCnt", count).release());
}

bool InstrCountDlg::Refuse(const char* text) {
  kelo::ui::ShowMessageBox(this, Tr(text).utf8_string(), Tr("Input error").utf8_string(),
                           kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
  return false;
}

bool InstrCountDlg::Save() {
  grid_->CommitChangesFromEditor();
  const long old_count = grid_->GetPropertyValueAsLong("InstrOldCnt");
  const long new_count = grid_->GetPropertyValueAsLong("InstrNewCnt");
  if (new_count == old_count) return true;
  if (new_count < 0) return Refuse("Values below zero are not allowed!");
  if (instrument_.GetInteger("InstrIsTemplate") == 0) {
    return Refuse("For single instruments changing the quantity is not possible!");
  }
  const std::string failure = tree_.ChangeQuantity(instrument_.GetInteger("InstrID"), static_cast<int>(new_count));
  if (!failure.empty()) {
    kelo::ui::ShowMessageBox(this, failure, Tr("Error").utf8_string(), kelo::ui::MB_OK | kelo::ui::MB_ICONERROR);
    return false;
  }
  return true;
}

void InstrCountDlg::OnButton(wxCommandEvent& event) {
  if (event.GetId() == kCountSave) {
    if (Save()) EndModal(kCountSave);
    return;
  }
  if (event.GetId() == kCountCancel) {
    EndModal(kCountCancel);
    return;
  }
  event.Skip();
}

}  // namespace kelo::orlan::editor

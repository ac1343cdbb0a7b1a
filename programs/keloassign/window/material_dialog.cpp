#include "programs/keloassign/window/material_dialog.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::MakeChildWindow;
using kelo::ui::Tr;
namespace mid = material_ids;

constexpr int kOptionNoEdit = 5;
constexpr int kOptionKnown = 3;
constexpr std::size_t kMaterialIndex = 2;

wxBitmap HeaderPicture() {
  wxBitmap bitmap(48, 32, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(0x20, 0xA0, 0x40)));
  dc.Clear();
  return bitmap;
}

// A value nobody filled stays out of the field.
wxString Shown(const std::string& value) {
  return !value.empty() && value.front() == '#' ? wxString() : wxString::FromUTF8(value);
}

}  // namespace

CMaterialDialog::CMaterialDialog(wxWindow* parent, kelo::controller::CKeloData data, const std::string& header)
    : wxDialog(parent, wxID_ANY, Tr("Material parameters"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      data_(std::move(data)) {
  CreateControls(header);
  LoadValues();
  // Only the buttons end the dialog.
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE) event.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, mid::kCancel);
  Bind(wxEVT_BUTTON, &CMaterialDialog::OnOk, this, mid::kOk);
  SetEscapeId(wxID_NONE);
  if (parent != nullptr) CentreOnParent(); else CentreOnScreen();
}

void CMaterialDialog::CreateControls(const std::string& header) {
  auto* panel = MakeChildWindow<wxPanel>(this, wxID_ANY);
  panel->SetBackgroundColour(*wxWHITE);
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(MakeChildWindow<wxStaticBitmap>(panel, 5105, HeaderPicture()), 0, wxALL, 4);
  auto* title = MakeChildWindow<wxStaticText>(panel, wxID_ANY, wxString::FromUTF8(header));
  title->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
  head->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  rows->Add(head);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, Tr("Material parameters"));
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(4, 2, 4, 16);
  grid->AddGrowableCol(1);
  description_ = MakeChildWindow<wxTextCtrl>(box, mid::kDescription, wxString(), wxDefaultPosition, wxSize(250, -1));
  manufacturer_ = MakeChildWindow<wxTextCtrl>(box, mid::kManufacturer);
  code_ = MakeChildWindow<wxTextCtrl>(box, mid::kCode, wxString(), wxDefaultPosition, wxSize(50, -1));
  link_ = MakeChildWindow<wxTextCtrl>(box, mid::kLink);
  const std::pair<const char*, wxTextCtrl*> fields[] = {{"Description:", description_},
                                                        {"Manufacturer:", manufacturer_},
                                                        {"Manufacturer code:", code_},
                                                        {"Manufacturer link:", link_}};
  for (const auto& [label, field] : fields) {
    grid->Add(MakeChildWindow<wxStaticText>(box, wxID_ANY, Tr(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, field == code_ ? 0 : 1, field == code_ ? 0 : wxEXPAND);
  }
  group->Add(grid, 0, wxEXPAND | wxALL, 4);
  rows->Add(group, 0, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(MakeChildWindow<wxButton>(panel, mid::kCancel, Tr("Cancel")), 0, wxALL, 2);
  buttons->Add(MakeChildWindow<wxButton>(panel, mid::kOk, Tr("OK")), 0, wxALL, 2);
  rows->Add(buttons, 0, wxEXPAND);
  panel->SetSizer(rows);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(panel, 1, wxEXPAND);
  SetSizerAndFit(outer);
}

void CMaterialDialog::LoadValues() {
  code_->Disable();
  const kelo::controller::KeloElement* element = data_.At(kMaterialIndex);
  const auto* nested = element ? std::get_if<std::shared_ptr<const kelo::controller::CKeloData>>(&element->value)
                               : nullptr;
  const kelo::controller::CKeloData empty;
  const kelo::controller::CKeloData& material = nested && *nested ? **nested : empty;
  const int option = kelo::controller::KeloElement{"option", data_.GetValue("option")}.AsInteger();
  const std::string format = material.GetValue("format");
  code_->ChangeValue(format == "HIBC" ? wxString::FromUTF8(material.GetValue("ManufacturerCode")) : wxString("NONE"));
  manufacturer_->ChangeValue(Shown(material.GetValue("ManufacturerName")));
  link_->ChangeValue(Shown(material.GetValue("ManufacturerLink")));
  description_->ChangeValue(Shown(material.GetValue("MatDescription")));
  if (option == kOptionNoEdit || (format == "HIBC" && option == kOptionKnown)) {
    manufacturer_->Disable();
    link_->Disable();
  }
}

void CMaterialDialog::OnOk(wxCommandEvent&) {
  if (description_->IsEmpty() || manufacturer_->IsEmpty() || link_->IsEmpty()) {
    kelo::ui::ShowMessageBox(this, Tr("Please fill in all fields").utf8_string(), Tr("Message").utf8_string(),
                             kelo::ui::MB_OK);
    return;
  }
  data_.Clear();
  data_.Append("MatDescription", description_->GetValue().utf8_string());
  data_.Append("ManufacturerName", manufacturer_->GetValue().utf8_string());
  data_.Append("ManufacturerCode", code_->GetValue().utf8_string());
  data_.Append("ManufacturerLink", link_->GetValue().utf8_string());
  EndModal(wxID_OK);
}

}  // namespace kelo::assign

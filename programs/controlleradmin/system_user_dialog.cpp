#include "programs/controlleradmin/system_user_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "programs/controlleradmin/translated_texts.h"

namespace kelo::controller_admin {

CSettingsDlg::CSettingsDlg(wxWindow* parent, const std::string& user, const std::string& password,
                           ICredentialTester& tester,
                           std::function<bool(const std::string& user, const std::string& password)> store,
                           std::function<void()> notify)
    : wxDialog(parent, wxID_ANY, Label("Edit connection parameters"), wxDefaultPosition, wxSize(400, 230),
               wxCAPTION | wxSYSTEM_MENU, "dialog"),
      tester_(tester),
      store_(std::move(store)),
      notify_(std::move(notify)) {
  CreateControls(user, password);
  apply_button_->Enable(false);
  ok_button_->Enable(false);
  // Set after the fields are filled, so only the administrator's edits count.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    confirmed_ = false;
    apply_button_->Enable(true);
    ok_button_->Enable(true);
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryAndStore()) apply_button_->Enable(false);
  }, kIdUserApply);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryAndStore()) EndDialog(wxID_OK);
  }, kIdUserOk);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, kIdUserCancel);
  // Only the buttons close it.
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
}

void CSettingsDlg::CreateControls(const std::string& user, const std::string& password) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxStaticText(this, wxID_ANY, Label("Edit MyKelo System User Credentials"));
  heading->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
  sizer->Add(heading, 0, wxALL, 8);
  auto* grid = new wxFlexGridSizer(2, 5, 5);
  grid->AddGrowableCol(1);
  user_field_ = new wxTextCtrl(this, kIdUserField, wxString::FromUTF8(user));
  password_field_ = new wxTextCtrl(this, kIdPasswordField, wxString::FromUTF8(password), wxDefaultPosition,
                                   wxDefaultSize, wxTE_PASSWORD);
  grid->Add(new wxStaticText(this, wxID_ANY, Label("System User:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(user_field_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, Label("Password:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(password_field_, 1, wxEXPAND);
  sizer->Add(grid, 1, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdUserCancel, Label("Cancel")), 0, wxALL, 5);
  apply_button_ = new wxButton(this, kIdUserApply, Label("Apply"));
  ok_button_ = new wxButton(this, kIdUserOk, Label("OK"));
  buttons->Add(apply_button_, 0, wxALL, 5);
  buttons->Add(ok_button_, 0, wxALL, 5);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  SetSizer(sizer);
}

bool CSettingsDlg::TryAndStore() {
  const std::string user = user_field_->GetValue().utf8_string();
  if (user.empty()) {
    ShowBox(this, "System User Name is missing!", "Error", kelo::ui::MB_ICONINFORMATION);
    return false;
  }
  const std::string password = password_field_->GetValue().utf8_string();
  CredentialResult result;
  {
    const wxBusyCursor waiting;
    result = tester_.Test(user, password);
  }
  if (result.status == CredentialCheck::kRefused) {
    ShowBox(this, "Wrong MyKelo username or password.", "Error", kelo::ui::MB_ICONERROR);
    return false;
  }
  if (result.status == CredentialCheck::kFailed) {
    ShowBox(this, TrText("Network error when connecting to MyKelo") + ": " + result.error, "Error",
                             kelo::ui::MB_ICONERROR);
    return false;
  }
  if (!store_(user, password)) {
    ShowBox(this, "Error: can't save configuration!", "Error", kelo::ui::MB_ICONERROR);
    confirmed_ = false;
    return true;
  }
  if (!confirmed_)
    ShowBox(this, "System User Credentials OK\nConfiguration saved.", "Success",
                             kelo::ui::MB_ICONINFORMATION);
  confirmed_ = true;
  notify_();
  return true;
}

}  // namespace kelo::controller_admin

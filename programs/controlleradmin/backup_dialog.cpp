/*
 * Edits a private copy of the backup settings and passes it to a callback when the user applies
 * it. Button clicks reach handlers bound in the constructor; Apply and OK both go through
 * ApplyEdits, which checks the folder text, updates the copy and then calls the callback. A folder
 * picked in the chooser enters the copy at once, so a manual backup started next uses it without
 * Apply, while typed text counts only once ApplyEdits accepts it.
 */
#include "programs/controlleradmin/backup_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <ctime>

#include "programs/controlleradmin/translated_texts.h"
#include "kits/companion/admin/manual_backup.h"
#include "platform/ui/dialog_provider.h"

namespace kelo::controller_admin {
namespace {

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

CBackupDlg::CBackupDlg(wxWindow* parent, std::filesystem::path data_path, BackupSettings settings,
                       std::function<void(const BackupSettings&)> store)
    : wxDialog(parent, wxID_ANY, Label("Kelo Controller - Backup"), wxDefaultPosition, wxSize(390, 360),
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      data_path_(std::move(data_path)),
      settings_(std::move(settings)),
      store_(std::move(store)) {
  // Reads settings_ for the initial values, so it has to run after the member initialisers. The
  // buttons inside the static boxes need no handlers of their own: command events travel up to the
  // dialog, where they are bound by id.
  CreateControls();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseFolder(); }, kIdChooseFolder);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBackupNow(); }, kIdBackupNow);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (ApplyEdits()) ShowBox(this, "Backup settings saved", "Message", kelo::ui::MB_ICONINFORMATION);
  }, kIdApply);
  // A refused folder leaves the dialog open with the typed text still in place for correction.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (ApplyEdits()) EndDialog(wxID_OK);
  }, kIdOk);
  // Drops what was not applied; settings stored by an earlier Apply stay stored.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, kIdCancel);
}

void CBackupDlg::CreateControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* backup_box = new wxStaticBoxSizer(wxVERTICAL, this, Label("Backup"));
  enable_box_ = new wxCheckBox(backup_box->GetStaticBox(), wxID_ANY, Label("Enable"));
  enable_box_->SetValue(settings_.active);
  backup_box->Add(enable_box_, 0, wxALL, 5);
  sizer->Add(backup_box, 0, wxEXPAND | wxALL, 5);
  auto* folder_box = new wxStaticBoxSizer(wxVERTICAL, this, Label("Backup directory"));
  folder_text_ = new wxTextCtrl(folder_box->GetStaticBox(), wxID_ANY, wxString::FromUTF8(settings_.folder),
                                wxDefaultPosition, wxSize(360, -1));
  folder_box->Add(folder_text_, 0, wxALL, 5);
  folder_box->Add(new wxButton(folder_box->GetStaticBox(), kIdChooseFolder, Label("Choose a backup folder")), 0, wxALL, 5);
  folder_box->Add(new wxButton(folder_box->GetStaticBox(), kIdBackupNow, Label("Start manual backup now")), 0, wxALL, 5);
  sizer->Add(folder_box, 0, wxEXPAND | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdCancel, Label("Cancel")), 0, wxALL, 5);
  buttons->Add(new wxButton(this, kIdApply, Label("Apply")), 0, wxALL, 5);
  buttons->Add(new wxButton(this, kIdOk, Label("OK")), 0, wxALL, 5);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  SetSizer(sizer);
}

bool CBackupDlg::ApplyEdits() {
  const std::string typed = folder_text_->GetValue().utf8_string();
  // Checked before anything is assigned, so a refusal leaves settings_ as it was and store_
  // uncalled. The check runs even when the Enable box is unticked.
  if (const std::optional<BackupNotice> refused = RefusedBackupFolder(typed)) {
    ShowBox(this, refused->text, refused->caption, kelo::ui::MB_ICONERROR);
    return false;
  }
  // The values follow the field order of BackupSettings: folder, then active.
  settings_ = {typed, enable_box_->GetValue()};
  store_(settings_);
  return true;
}

void CBackupDlg::OnChooseFolder() {
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFolder({this, TrText("Choose a backup folder"), ""});
  if (!chosen) return;
  settings_.folder = *chosen;
  folder_text_->SetValue(wxString::FromUTF8(*chosen));
}

// The folder held, not an unapplied edit of the text.
void CBackupDlg::OnBackupNow() {
  const BackupNotice notice = MakeManualBackup(data_path_, settings_.folder, LocalNow(), {});
  ShowBox(this, notice.text, notice.caption,
                           notice.failed ? kelo::ui::MB_ICONERROR : kelo::ui::MB_ICONINFORMATION);
}

}  // namespace kelo::controller_admin

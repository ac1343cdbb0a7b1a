// The backup dialog: the controller's scheduled backups on or off, their
// folder, and one backup at once. It works on a copy of the settings and
// hands them back only on Apply or OK.
#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <functional>
#include <string>

class wxCheckBox;
class wxTextCtrl;

namespace kelo::controller_admin {

enum BackupDialogId { kIdChooseFolder = 6001, kIdBackupNow = 6002, kIdApply = 6003, kIdOk = 6004, kIdCancel = 5001 };

struct BackupSettings {
  std::string folder;
  bool active = false;
};

class CBackupDlg : public wxDialog {
 public:
  // `store` saves the settings and tells the controller, with messages of
  // its own.
  CBackupDlg(wxWindow* parent, std::filesystem::path data_path, BackupSettings settings,
             std::function<void(const BackupSettings&)> store);

  wxTextCtrl* folder_text() const { return folder_text_; }
  wxCheckBox* enable_box() const { return enable_box_; }

 private:
  void CreateControls();
  // False when the folder text was refused.
  bool ApplyEdits();
  void OnChooseFolder();
  void OnBackupNow();

  std::filesystem::path data_path_;
  BackupSettings settings_;
  std::function<void(const BackupSettings&)> store_;
  wxTextCtrl* folder_text_ = nullptr;
  wxCheckBox* enable_box_ = nullptr;
};

}  // namespace kelo::controller_admin

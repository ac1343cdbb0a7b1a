// The web-service system user dialog: the pair is tried first, stored and
// handed to the controller only when the service accepted it. Apply and OK
// wait for an edit.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "kits/companion/admin/web_service_account.h"

class wxButton;
class wxTextCtrl;

namespace kelo::controller_admin {

enum SystemUserDialogId { kIdUserCancel = 6001, kIdUserOk = 6002, kIdUserApply = 6004, kIdUserField = 6006,
                          kIdPasswordField = 6007 };

class CSettingsDlg : public wxDialog {
 public:
  // `store` saves the accepted pair (false when the save failed), `notify`
  // then tells the controller. The tester must outlive the dialog.
  CSettingsDlg(wxWindow* parent, const std::string& user, const std::string& password, ICredentialTester& tester,
               std::function<bool(const std::string& user, const std::string& password)> store,
               std::function<void()> notify);

  wxTextCtrl* user_field() const { return user_field_; }
  wxTextCtrl* password_field() const { return password_field_; }
  wxButton* apply_button() const { return apply_button_; }

 private:
  void CreateControls(const std::string& user, const std::string& password);
  // True when the pair was accepted (stored or not).
  bool TryAndStore();

  ICredentialTester& tester_;
  std::function<bool(const std::string&, const std::string&)> store_;
  std::function<void()> notify_;
  wxTextCtrl* user_field_ = nullptr;
  wxTextCtrl* password_field_ = nullptr;
  wxButton* apply_button_ = nullptr;
  wxButton* ok_button_ = nullptr;
  bool confirmed_ = false;
};

}  // namespace kelo::controller_admin

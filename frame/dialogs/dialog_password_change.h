// CDialogPasswordChange: the choice of the user whose password changes. OK
// hands the chosen user to the security engine, which asks for the old and
// the new password in its own form, checks them against the password rules
// and stores the new one; the dialog says whether that worked and stays
// open after a failure, so that the user can try again or cancel. No
// password passes through this dialog.
#pragma once

#include "frame/dialogs/dialog_user_list.h"

namespace kelo::dialogs {

class CDialogPasswordChange : public CDialogUserList {
 public:
  using CDialogUserList::CDialogUserList;

  // Preselects the user when the dialog opens; nothing for a missing store,
  // and then the user who logged in last, else the first entry, is chosen.
  void SetUser(const kelo::corelib::CKeloStorage& user);

 protected:
  UINT GetCaptionId() const override { return 4601; }
  bool OnInitControls() override;
  bool CanCloseWithOk() override;

 private:
  CString preselect_;
};

}  // namespace kelo::dialogs

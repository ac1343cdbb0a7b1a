// CDialogLogin: the choice of the user (or company) who logs in. It opens
// on the user remembered from the last log-in (profile "Login", "Lu"), and
// OK remembers the chosen one and hands its storage to the caller, who logs
// it in: the password is asked by the security engine then, never here.
#pragma once

#include "frame/dialogs/dialog_user_list.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::dialogs {

class CDialogLogin : public CDialogUserList {
 public:
  using CDialogUserList::CDialogUserList;

  // The storage chosen with OK; none before, or when the list was empty.
  CComPtr<IDispatch> GetChosen() const { return chosen_; }

 protected:
  UINT GetCaptionId() const override { return 4600; }
  bool OnInitControls() override;
  bool CanCloseWithOk() override;

 private:
  CComPtr<IDispatch> chosen_;
};

}  // namespace kelo::dialogs

#include "frame/dialogs/dialog_login.h"

#include "frame/app/profile_settings.h"

namespace kelo::dialogs {

using kelo::corelib::CKeloStorage;

bool CDialogLogin::OnInitControls() {
  if (!CDialogUserList::OnInitControls()) return false;
  SelectByName(kelo::app::CProfileSettings::GetLastUser());
  return true;
}

bool CDialogLogin::CanCloseWithOk() {
  const CString text = GetSelectedText();
  if (!text.IsEmpty()) kelo::app::CProfileSettings::SetLastUser(text);
  const CKeloStorage selected = GetSelectedStorage();
  chosen_ = selected.IsValid() ? CComPtr<IDispatch>(selected.GetDispatch()) : nullptr;
  return true;
}

}  // namespace kelo::dialogs

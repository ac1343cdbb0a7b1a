#include "frame/dialogs/dialog_password_change.h"

#include "frame/app/profile_settings.h"
#include "frame/app/wrappers/engine_security.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreUser;
using kelo::corelib::CKeloStorage;

namespace {

constexpr UINT kTextPasswordChanged = 6622;
constexpr UINT kTextPasswordNotChanged = 6621;

void Tell(wxWindow* parent, const CString& text, bool changed) {
  kelo::ui::ShowMessageBox(parent, kelo::text::AnsiToUtf8(text.str()), "",
                           kelo::ui::MB_OK | kelo::ui::OutcomeIcon(changed));
}

}  // namespace

void CDialogPasswordChange::SetUser(const CKeloStorage& user) {
  if (CKeloStoreUser::IsKindOf(user)) preselect_ = CKeloStoreUser(user).GetFullName(true);
}

// Nobody given (nobody is logged in, as after a start): the user who logged
// in last is offered, as the log-in offers her, since with nothing chosen
// OK would do nothing.
bool CDialogPasswordChange::OnInitControls() {
  if (!CDialogUserList::OnInitControls()) return false;
  SelectByName(preselect_.IsEmpty() ? kelo::app::CProfileSettings::GetLastUser() : preselect_);
  return true;
}

bool CDialogPasswordChange::CanCloseWithOk() {
  CKeloStorage selected = GetSelectedStorage();
  if (!selected.IsValid()) return false;
  // The engine asks for the passwords in its own form and answers only
  // why it refused, never a password.
  CString reason;
  const bool changed = kelo::app::CEngineSecurity(engines()).ChangeCertificatePassword(selected, reason);
  if (changed && selected.Commit()) {
    Tell(this, LoadDialogText(kTextPasswordChanged), true);
    return true;
  }
  CString text = LoadDialogText(kTextPasswordNotChanged);
  if (!reason.IsEmpty()) text += "\r\n" + reason;
  Tell(this, text, false);
  return false;
}

}  // namespace kelo::dialogs

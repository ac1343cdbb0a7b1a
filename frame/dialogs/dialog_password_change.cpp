#include "frame/dialogs/dialog_password_change.h"

#include "contracts/security_interfaces.h"
#include "frame/app/kelo_app.h"
#include "frame/dialog_kit/dialog_texts.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/error_info.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {
namespace {

constexpr UINT kTextPasswordChanged = 6622;
constexpr UINT kTextPasswordNotChanged = 6621;

// The description the engine left with its failure, empty when none.
CString EngineErrorText() {
  CComPtr<IErrorInfo> error;
  if (GetErrorInfo(0, &error) != S_OK || !error) return CString();
  CComBSTR description;
  if (FAILED(error->GetDescription(&description)) || !description) return CString();
  return CString(static_cast<LPCOLESTR>(description));
}

void Tell(wxWindow* parent, const CString& text) {
  kelo::ui::ShowMessageBox(parent, kelo::text::AnsiToUtf8(text.str()), "", kelo::ui::MB_OK);
}

}  // namespace

void CDialogPasswordChange::SetUser(const CKeloStorage& user) {
  if (CKeloStoreUser::IsKindOf(user)) preselect_ = CKeloStoreUser(user).GetFullName(true);
}

bool CDialogPasswordChange::OnInitControls() {
  if (!CDialogUserList::OnInitControls()) return false;
  if (!preselect_.IsEmpty()) SelectByName(preselect_);
  return true;
}

bool CDialogPasswordChange::CanCloseWithOk() {
  CKeloStorage selected = GetSelectedStorage();
  if (!selected.IsValid()) return false;
  kelo::app::CKeloApp* app = kelo::app::CKeloApp::GetApp();
  CComPtr<IEngineSecurity> security = app ? app->GetEngineSecurity() : nullptr;
  // Only what the engine reports for this call is shown.
  SetErrorInfo(0, nullptr);
  const HRESULT changed = security ? security->ChangePassword(selected.GetDispatch()) : E_FAIL;
  if (SUCCEEDED(changed) && selected.Commit()) {
    Tell(this, LoadDialogText(kTextPasswordChanged));
    return true;
  }
  CString text = LoadDialogText(kTextPasswordNotChanged);
  const CString reason = EngineErrorText();
  if (!reason.IsEmpty()) text += "\r\n" + reason;
  Tell(this, text);
  return false;
}

}  // namespace kelo::dialogs

/*
 * Runs each dialog modally over one stored parent window and turns its result into the plain
 * answer the caller expects. SetParent comes first: it supplies the window the dialogs are given
 * and also registers this object for the configurator wizards, which RunWizard and AddRightsNeeded
 * then serve. Passing a null parent withdraws that registration.
 */
#include "frame/main/frame_dialog_provider.h"

#include <memory>

#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/top_level_window.h"
#include "frame/app_windows/outputs/file_dialog_pdf.h"
#include "frame/dialog_kit/dialog_ids.h"
#include "frame/dialogs/audit/dialog_data_request.h"
#include "frame/dialogs/dialog_login.h"
#include "frame/dialogs/dialog_password_change.h"
#include "frame/dialogs/dialog_wait_export.h"
#include "frame/dialogs/users/first_start_wizards.h"
#include "frame/dialogs/users/wizard_users.h"

namespace kelo::frame {

using kelo::configurators::ConfiguratorWizard;

void CFrameDialogProvider::SetParent(wxWindow* parent) {
  parent_ = parent;
  if (parent != nullptr) {
    kelo::configurators::RegisterConfiguratorWizards(this);
  } else if (kelo::configurators::RegisteredConfiguratorWizards() == this) {
    // Withdraws only its own registration: if another provider has registered since, that one
    // stays in place.
    kelo::configurators::RegisterConfiguratorWizards(nullptr);
  }
}

std::optional<int> CFrameDialogProvider::RunWizard(ConfiguratorWizard wizard) {
  // No value means that this provider does not run such a wizard, which a caller can tell from
  // IDCANCEL, a users wizard that ran without being finished.
  if (wizard != ConfiguratorWizard::kUsers) return std::nullopt;
  return kelo::dialogs::RunUsersWizard(parent_, true) ? kelo::dialogs::ID_WIZFINISH : kelo::dialogs::IDCANCEL;
}

void CFrameDialogProvider::AddRightsNeeded(ConfiguratorWizard wizard, kelo::app::CCollectionRightsNeeded& rights) {
  if (wizard == ConfiguratorWizard::kUsers) kelo::dialogs::CWizardUsers::AddRightsNeeded(rights);
}

int CFrameDialogProvider::ShowMessageBox(const CString& text, UINT style) {
  // The core's texts are in the ANSI code page, the toolkit's in UTF-8.
  return kelo::ui::ShowMessageBox(parent_, kelo::text::AnsiToUtf8(text.GetString()), std::string(), style);
}

bool CFrameDialogProvider::ShowLogin(CComPtr<IDispatch>& user) {
  auto dialog = kelo::ui::MakeTopLevelWindow<kelo::dialogs::CDialogLogin>();
  const bool chosen = dialog->DoModal(parent_) == 1;
  // On cancel the caller's pointer is left as it was, so the return value must be checked before
  // `user` is taken for a new choice.
  if (chosen) user = dialog->GetChosen();
  return chosen;
}

bool CFrameDialogProvider::ShowPasswordChange(const CKeloStorage& user) {
  auto dialog = kelo::ui::MakeTopLevelWindow<kelo::dialogs::CDialogPasswordChange>();
  dialog->SetUser(user);
  return dialog->DoModal(parent_) == 1;
}

std::unique_ptr<kelo::app::IExportWait> CFrameDialogProvider::BeginExportWait(const CString& caption) {
  return kelo::dialogs::BeginExportWait(parent_ ? wxGetTopLevelParent(parent_) : nullptr, caption);
}

bool CFrameDialogProvider::ChooseExportFile(int mode, const CString& filter, const CString& extension, CString& path,
                                            CKeloStorage& options) {
  return kelo::app::ChooseExportFile(parent_, mode, filter, extension, path, options);
}

bool CFrameDialogProvider::ShowDataRequest(const CKeloStorage& request, int mode) {
  auto dialog = kelo::ui::MakeTopLevelWindow<kelo::dialogs::CDialogDataRequest>();
  dialog->SetStorage(request);
  // The sign is tested before the cast because a negative mode would become a huge unsigned wait:
  // 30 stays 30, while -1 and 0 both give 0.
  dialog->SetWaitTime(mode > 0 ? static_cast<ULONG>(mode) : 0);
  return dialog->DoModal(parent_) == 1;
}

}  // namespace kelo::frame

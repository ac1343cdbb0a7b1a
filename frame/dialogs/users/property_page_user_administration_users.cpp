#include "frame/dialogs/users/property_page_user_administration_users.h"

#include "frame/dialogs/users/user_engines.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/owner_window.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectUser;
using kelo::store::CKeloStoreUser;
using kelo::security::IEngineSecurity;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using Rights = CKeloStoreObjectUser;

constexpr UserAdministrationBinding kUsersBinding{
    uapUsers, kTemplateUsers, &CKeloStoreObjectUser::GetStorageName, Rights::MODIFY, Rights::ADD, Rights::MODIFY,
    &kelo::app::CEngineUser::GetUsers};

}  // namespace

CPropertyPageUserAdministrationUsers::CPropertyPageUserAdministrationUsers(
    const UserAdministrationServices& services)
    : CPropertyPageUserAdministrationList(kUsersBinding, CKeloStoreUser::GetClassId(), services) {}

void CPropertyPageUserAdministrationUsers::PrepareSnapshot() {
  // The certificate states the security engine stores with each user are
  // brought up to date before the snapshot, so that saving, which
  // validates them again, never makes an unchanged user look changed.
  ValidateCertificates();
}

void CPropertyPageUserAdministrationUsers::OnInitPage() {
  CPropertyPageUserAdministrationList::OnInitPage();
  RefreshSelection();
}

void CPropertyPageUserAdministrationUsers::RefreshSelection() {
  const CKeloStorage user = FindFocusedEntry();
  if (!user.IsValid()) {
    user_operations_ = kelo::user::gueoCreate;
    return;
  }
  if (cached_user_.IsValid() && cached_user_.GetPath() == user.GetPath()) return;
  certificate_operations_ = 0;
  user_operations_ = 0;
  cached_user_ = user;
  ULONG operations = 0;
  if (CComPtr<IEngineSecurity> security = Services().audit.engines.Security())
    if (SUCCEEDED(security->GetPossibleOperations(user.GetDispatch(), &operations))) certificate_operations_ = operations;
  operations = 0;
  if (CComPtr<IEngineUser> users = Services().audit.engines.User())
    if (SUCCEEDED(users->GetPossibleOperations(user.GetDispatch(), &operations))) user_operations_ = operations;
}

bool CPropertyPageUserAdministrationUsers::IsCommandEnabled(int command) {
  RefreshSelection();
  const bool renewal_offered = (certificate_operations_ & kCertificateRenew) != 0;
  switch (command) {
    case ID_CMD_USER_NEW:
      return (user_operations_ & kelo::user::gueoCreate) != 0;
    case ID_CMD_USER_DELETE:
      return (user_operations_ & kelo::user::gueoDelete) != 0;
    case ID_CMD_CERTIFICATE_CREATE:
      return (certificate_operations_ & kCertificateCreate) != 0;
    case ID_CMD_CERTIFICATE_RENEW:
      return renewal_offered || (Services().administration.GetMaintenanceFlags() & kMaintenanceRenewal) != 0;
    case ID_CMD_SHOW_CERTIFICATE:
      return (certificate_operations_ & kCertificateDisplay) != 0;
    case ID_CMD_CHANGE_PASSWORD:
      return (certificate_operations_ & kCertificatePassword) != 0;
    case ID_FILE_SAVE:
      return GetView() && !IsReadOnly();
    default:
      return CPropertyPageUserAdministrationList::IsCommandEnabled(command);
  }
}

bool CPropertyPageUserAdministrationUsers::RunCommand(int command) {
  switch (command) {
    case ID_CMD_USER_NEW:
    case ID_CMD_USER_DELETE:
    case ID_CMD_CERTIFICATE_CREATE:
    case ID_CMD_CERTIFICATE_RENEW:
    case ID_CMD_SHOW_CERTIFICATE:
    case ID_CMD_CHANGE_PASSWORD:
    case ID_FILE_SAVE:
      break;
    default:
      return CPropertyPageUserAdministrationList::RunCommand(command);
  }
  if (!IsCommandEnabled(command)) return true;
  if (command == ID_CMD_USER_NEW) {
    if (IsRightEnabled(GetObjectName(), Rights::ADD, true)) CreateUser();
    return true;
  }
  if (command == ID_FILE_SAVE) {
    SaveChanges(false);
    return true;
  }
  const CKeloStorage user = FindFocusedEntry();
  if (!user.IsValid()) return true;
  switch (command) {
    case ID_CMD_USER_DELETE:
      if (IsRightEnabled(GetObjectName(), Rights::DELETE_, true)) DeleteUser(user);
      break;
    case ID_CMD_CERTIFICATE_CREATE:
      if (IsRightEnabled(GetObjectName(), Rights::MODIFY, true)) CreateCertificate(user);
      break;
    case ID_CMD_CERTIFICATE_RENEW:
      // Whatever offered the renewal, only a user who may modify users
      // renews a certificate.
      if (IsRightEnabled(GetObjectName(), Rights::MODIFY, true)) RenewCertificate(user);
      break;
    case ID_CMD_SHOW_CERTIFICATE:
      if (CComPtr<IEngineSecurity> security = Services().audit.engines.Security()) security->DisplayCertificate(user.GetDispatch(), kelo::ui::OwnerWindowId(this));
      break;
    case ID_CMD_CHANGE_PASSWORD:
      ChangePassword(user);
      break;
    default:
      break;
  }
  return true;
}

void CPropertyPageUserAdministrationUsers::CreateUser() {
  CComPtr<IEngineUser> users = Services().audit.engines.User();
  CComPtr<IDispatch> made;
  if (!users || FAILED(users->CreateUser(&made)) || !made) return;
  const CKeloStoreUser user{CKeloStorage(made.Get())};
  // The view focuses a property; the last name is the one to fill first.
  const CKeloProperty last_name = user.GetStorage().GetProperty(CKeloStoreUser::LAST_NAME);
  FocusItem(last_name.IsValid() ? static_cast<IDispatch*>(last_name.GetInterface()) : made.Get());
  ForgetUser();
}

void CPropertyPageUserAdministrationUsers::DeleteUser(const CKeloStorage& user) {
  if (CComPtr<IEngineUser> users = Services().audit.engines.User()) users->Delete(user.GetDispatch());
  ForgetUser();
}

void CPropertyPageUserAdministrationUsers::CreateCertificate(const CKeloStorage& user) {
  CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
  const CKeloStorage company = CompanyStorage(Services().audit.engines);
  if (security && company.IsValid() && SaveChanges(false)) {
    // The engine asks for the user's first password under the policy.
    security->CreateCertificate(CComVariant(company.GetDispatch()), user.GetDispatch());
    SaveChanges(false);
  }
  ForgetUser();
}

void CPropertyPageUserAdministrationUsers::RenewCertificate(const CKeloStorage& user) {
  CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
  const CKeloStorage company = CompanyStorage(Services().audit.engines);
  if (security && company.IsValid() && SaveChanges(false)) {
    const HRESULT renewed = security->RenewCertificate(CComVariant(company.GetDispatch()), user.GetDispatch());
    ShowMessage(LoadUserAdministrationText(SUCCEEDED(renewed) ? kTextRenewed : kTextRenewalFailed),
                kelo::ui::MB_OK | kelo::ui::OutcomeIcon(SUCCEEDED(renewed)));
    SaveChanges(false);
  }
  ForgetUser();
}

void CPropertyPageUserAdministrationUsers::ChangePassword(const CKeloStorage& user) {
  if (CComPtr<IEngineSecurity> security = Services().audit.engines.Security()) {
    const HRESULT changed = security->ChangePassword(user.GetDispatch());
    ShowMessage(LoadUserAdministrationText(SUCCEEDED(changed) ? kTextPasswordChanged : kTextPasswordNotChanged),
                kelo::ui::MB_OK | kelo::ui::OutcomeIcon(SUCCEEDED(changed)));
  }
  ForgetUser();
}

void CPropertyPageUserAdministrationUsers::ValidateCertificates() {
  CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
  const CKeloStorage list = GetEngineStorage();
  const CKeloStorage company = CompanyStorage(Services().audit.engines);
  if (!security || !list.IsValid() || !company.IsValid()) return;
  // The states it stores are what the certificate commands offer next.
  CComVariant result, hint;
  security->Validate(list.GetDispatch(), CComVariant(company.GetDispatch()), &result, &hint);
}

bool CPropertyPageUserAdministrationUsers::SaveChanges(bool ask) {
  const ViewCheck check = CheckView(ask);
  bool answer = check != ViewCheck::kStay;
  if (check == ViewCheck::kValid) {
    CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
    const CKeloStorage list = GetEngineStorage();
    const CKeloStorage company = CompanyStorage(Services().audit.engines);
    if (security && list.IsValid() && company.IsValid()) {
      ValidateCertificates();
      answer = ValidateList(list);
    }
    if (answer) {
      MarkSaved();
      CommitUserFile();
    }
  }
  ForgetUser();
  return answer;
}

}  // namespace kelo::dialogs

/*
 * Runs the page of the company record and its certificate on top of the base. SaveChanges checks
 * the view, lets the security engine validate the record, marks the save point and writes the user
 * file. The certificate commands are offered from certificate_operations_, a cached answer of the
 * security engine that is read when the page starts and again while saving. Creating and renewing
 * a certificate save before and after the engine call, so the engine starts from checked values
 * and the cached answer follows the new certificate.
 */
#include "frame/dialogs/users/property_page_user_administration_company.h"

#include "frame/dialogs/users/user_engines.h"
#include "frame/dialogs/users/company_serial.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/owner_window.h"
#include "store/kelo_store_object_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectCompany;
using kelo::security::IEngineSecurity;
using kelo::corelib::CKeloStorage;

namespace {

constexpr UserAdministrationBinding kCompanyBinding{
    uapCompany,
    kTemplateCompany,
    &CKeloStoreObjectCompany::GetStorageName,
    CKeloStoreObjectCompany::MODIFY,
    0,
    CKeloStoreObjectCompany::MODIFY,
    &kelo::app::CEngineUser::GetCompany};

}  // namespace

CPropertyPageUserAdministrationCompany::CPropertyPageUserAdministrationCompany(
    const UserAdministrationServices& services)
    : CPropertyPageUserAdministrationBase(kCompanyBinding, services) {}

void CPropertyPageUserAdministrationCompany::OnInitPage() {
  if (GetEngineStorage().IsValid()) ReadCertificateOperations();
  CPropertyPageUserAdministrationBase::OnInitPage();
}

// A missing engine, an empty storage or a failed query leaves the last known operations standing.
// Before the first successful read they are 0, which keeps creation and display disabled.
void CPropertyPageUserAdministrationCompany::ReadCertificateOperations() {
  CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
  const CKeloStorage company = GetEngineStorage();
  ULONG operations = 0;
  if (security && company.IsValid() && SUCCEEDED(security->GetPossibleOperations(company.GetDispatch(), &operations)))
    certificate_operations_ = operations;
}

// False only for kStay, when invalid entries wait for correction. Without the modify right nothing
// is saved and the answer is still true, as it is after a Cancel that put the last saved values
// back.
bool CPropertyPageUserAdministrationCompany::SaveChanges(bool ask) {
  const ViewCheck check = CheckView(ask);
  if (check == ViewCheck::kNoRight) return true;
  CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
  const CKeloStorage company = GetEngineStorage();
  if (check == ViewCheck::kValid && security && company.IsValid()) {
    // The states it stores are what the certificate commands offer next.
    CComVariant result, hint;
    // Has to run before MarkSaved, CommitUserFile and the re-read below, so that the states it
    // stores are part of the save point, the written file and the next answer on operations.
    security->Validate(company.GetDispatch(), CComVariant(), &result, &hint);
  }
  if (check == ViewCheck::kValid) {
    MarkSaved();
    CommitUserFile();
  }
  ReadCertificateOperations();
  return check != ViewCheck::kStay;
}

bool CPropertyPageUserAdministrationCompany::OnKillActive() {
  // The flag starts true and is used up by the first call. From the second call on, losing
  // activation saves with ask set, so the box for invalid entries offers Cancel too.
  if (skip_kill_active_) {
    skip_kill_active_ = false;
    return true;
  }
  return SaveChanges(true);
}

bool CPropertyPageUserAdministrationCompany::IsCommandEnabled(int command) {
  switch (command) {
    case ID_CMD_CERTIFICATE_CREATE:
      return (certificate_operations_ & kCertificateCreate) != 0;
    case ID_CMD_CERTIFICATE_RENEW:
      // Either source is enough: with only kCertificateDisplay in the operations and
      // kMaintenanceRenewal set, renewal is enabled while creation stays disabled.
      return (certificate_operations_ & kCertificateRenew) != 0 || (Services().administration.GetMaintenanceFlags() & kMaintenanceRenewal) != 0;
    case ID_CMD_SHOW_CERTIFICATE:
      return (certificate_operations_ & kCertificateDisplay) != 0;
    case ID_FILE_SAVE:
      return GetView() && !IsReadOnly();
    default:
      return CPropertyPageUserAdministrationBase::IsCommandEnabled(command);
  }
}

bool CPropertyPageUserAdministrationCompany::RunCommand(int command) {
  switch (command) {
    case ID_CMD_CERTIFICATE_CREATE:
    case ID_CMD_CERTIFICATE_RENEW:
      // Both change the certificate every user's is issued from: only a
      // user who may modify the company does it, whatever offered it.
      if (IsCommandEnabled(command) && IsRightEnabled(GetObjectName(), CKeloStoreObjectCompany::MODIFY, true)) {
        if (command == ID_CMD_CERTIFICATE_CREATE)
          CreateCertificate();
        else
          RenewCertificate();
      }
      return true;
    case ID_CMD_SHOW_CERTIFICATE:
      if (IsCommandEnabled(command)) {
        CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
        const CKeloStorage company = GetEngineStorage();
        if (security && company.IsValid()) security->DisplayCertificate(company.GetDispatch(), kelo::ui::OwnerWindowId(this));
      }
      return true;
    case ID_FILE_SAVE:
      if (IsCommandEnabled(command)) SaveChanges(false);
      return true;
    default:
      return CPropertyPageUserAdministrationBase::RunCommand(command);
  }
}

void CPropertyPageUserAdministrationCompany::CreateCertificate() {
  CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
  const CKeloStorage company = GetEngineStorage();
  // Invalid entries end the command here, before the engine is asked for a certificate.
  if (!security || !company.IsValid() || !SaveChanges(false)) return;
  // The engine asks for the company password that seals the new key.
  if (FAILED(security->CreateCertificate(CComVariant(GetInstallationIssuerSerial(Services().administration)), company.GetDispatch()))) return;
  SaveChanges(false);
  if (on_certificate_changed_) on_certificate_changed_();
  // Last step, after the new state is saved and the callback has run; an empty serial leaves the
  // user logged in.
  if (!GetCompanySerial(false).IsEmpty()) Services().administration.OnFileLogout();
}

void CPropertyPageUserAdministrationCompany::RenewCertificate() {
  CComPtr<IEngineSecurity> security = Services().audit.engines.Security();
  const CKeloStorage company = GetEngineStorage();
  if (!security || !company.IsValid() || !SaveChanges(false)) return;
  const HRESULT renewed = security->RenewCertificate(CComVariant(GetInstallationIssuerSerial(Services().administration)), company.GetDispatch());
  ShowMessage(LoadUserAdministrationText(SUCCEEDED(renewed) ? kTextRenewed : kTextRenewalFailed),
              kelo::ui::MB_OK | kelo::ui::OutcomeIcon(SUCCEEDED(renewed)));
  // Runs after a failed renewal too, so the operations are read anew whatever the outcome.
  SaveChanges(false);
  if (on_certificate_changed_) on_certificate_changed_();
}

}  // namespace kelo::dialogs

// CWizardCompany: the wizard in which the operator checks and edits the
// company record. One page (key 100) over the company storage found in the
// sheet's value 1 (the user engine's company when there is none); only
// Finish, which saves the record with its audit entry whatever state the
// company certificate is in. At the first start of an installation it
// makes the company's certificate as well (kMakeCertificate): Finish then
// stays refused until the certificate is usable (the security engine asks
// for the company password). The caller runs it modally; ID_WIZFINISH
// means the operator finished. Over a working copy (kWorkingCopy), the
// company of a received configuration under review, Finish keeps the
// edits in the copy and neither audits them nor saves the user file:
// they reach the user file, audited, only when the copy is applied; Cancel
// puts the copy back as it was. GUI thread only.
#pragma once

#include "frame/app/collection_rights_needed.h"
#include "frame/app/user_administration_host.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

class CWizardCompany : public CPropertySheetDynamic {
 public:
  static constexpr int kPageCompany = 100;
  static constexpr int kValueCompany = 1;
  enum class Certificate { kKeep, kMakeCertificate };
  enum class Company { kUserFile, kWorkingCopy };

  // The company is changed and audited with `services`; `administration`
  // names the issuer of its certificate. Both must outlive the wizard.
  CWizardCompany(const AuditServices& services, const kelo::app::IUserAdministrationHost& administration,
                 Certificate certificate = Certificate::kKeep, Company company = Company::kUserFile);

  // What running the wizard needs: modifying the company.
  static void AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights);

 protected:
  void OnLoadState() override { SetTreeViewMode(false); }
  CString GetStateSection() const override { return "Windows\\WizardCompany"; }
  void CreatePages() override;
  int GetNextPage(const CPropertyPageDynamic* page) override;
  int GetPrevPage(const CPropertyPageDynamic* page) override { return -1; }
  bool IsFinishPage(const CPropertyPageDynamic* page) override;

 private:
  const AuditServices services_;
  const kelo::app::IUserAdministrationHost& administration_;
  const Certificate certificate_;
  const Company company_;
};

}  // namespace kelo::dialogs

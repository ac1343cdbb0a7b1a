/*
 * Runs a one-page wizard over the company record. The two choices passed to the constructor are
 * stored and become page options only in CreatePages, which also reads the company from the
 * sheet's values, so that value has to be set before the pages are created.
 */
#include "frame/dialogs/users/wizard_company.h"

#include <memory>

#include "frame/dialogs/users/property_page_stock_company.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "store/kelo_store_object_users.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectCompany;
using kelo::corelib::CKeloStorage;

namespace {
constexpr UINT kTextCaption = 4002;
}  // namespace

CWizardCompany::CWizardCompany(const AuditServices& services, const kelo::app::IUserAdministrationHost& administration,
                               Certificate certificate, Company company)
    : CPropertySheetDynamic(Mode::kWizard),
      services_(services),
      administration_(administration),
      certificate_(certificate),
      company_(company) {
  SetSheetCaption(LoadUserAdministrationText(kTextCaption));
  SetTreeViewMode(false);
  SetOptions(kSheetFinishReadsOk);
}

void CWizardCompany::AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
  rights.Add(CKeloStoreObjectCompany::GetStorageName(), CKeloStoreObjectCompany::MODIFY);
}

void CWizardCompany::CreatePages() {
  CComVariant value;
  CKeloStorage company;
  // A value that is missing, of another type or a null pointer leaves company empty, and the page
  // is handed that empty storage.
  if (GetValues().GetValue(kValueCompany, &value) && value.vt == VT_DISPATCH && value.pdispVal)
    company = CKeloStorage(value.pdispVal);
  // The two choices are independent: kKeep with kWorkingCopy sets both options, kMakeCertificate
  // with kUserFile gives 0.
  UINT options = certificate_ == Certificate::kKeep ? CPropertyPagePropView::kWorkingSetOption : 0;
  if (company_ == Company::kWorkingCopy) options |= CPropertyPageStockCompany::kWorkingCopy;
  AddPage(std::make_unique<CPropertyPageStockCompany>(services_, administration_, company, options), kPageCompany);
}

// Names the page as its own successor, so no step leads beyond it.
int CWizardCompany::GetNextPage(const CPropertyPageDynamic* page) {
  return page && page->GetKey() == kPageCompany ? FindPageIndex(kPageCompany) : -1;
}

bool CWizardCompany::IsFinishPage(const CPropertyPageDynamic* page) { return page && page->GetKey() == kPageCompany; }

}  // namespace kelo::dialogs

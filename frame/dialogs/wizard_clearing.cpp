#include "frame/dialogs/wizard_clearing.h"

#include <memory>

#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/property_page_clearing.h"
#include "frame/dialogs/record_list_document.h"
#include "frame/dialogs/security_checks.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "platform/atl/ccombstr.h"
#include "store/kelo_store_object.h"

namespace kelo::dialogs {

using kelo::corelib::CKeloStorage;

namespace {
constexpr UINT kTextCaption = 4950;

// After a restart nobody is logged in, and someone logged in may lack the
// right: the log-in is offered first, as for any command that needs a
// right. Who declines it while logged in still reaches the wizard, which
// names the releaser, who must hold the right; who declines it with nobody
// logged in has cancelled.
bool OfferLoginToReleaser(const AuditServices& services) {
  const CComBSTR records(kelo::store::CKeloStoreObjectRecord::GetStorageName());
  return services.rights.IsRightEnabled(records.m_str, kelo::store::CKeloStoreObjectRecord::VALIDATE, true) ||
         ValidateCurrentUser(services);
}
}  // namespace

CWizardClearing::CWizardClearing(const AuditServices& services)
    : CPropertySheetDynamic(Mode::kWizard), services_(services) {
  SetSheetCaption(LoadDialogText(kTextCaption));
  SetTreeViewMode(false);
  SetOptions(kSheetDefaultOptions | kSheetFinishReadsOk);
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive() && document_) document_->ActivateFrame();
  });
}

void CWizardClearing::CreatePages() {
  CComVariant document;
  CKeloStorage storage;
  if (GetValues().GetValue(kValueDocument, &document) && document.vt == VT_DISPATCH && document.pdispVal)
    storage = CKeloStorage(document.pdispVal);
  auto page = std::make_unique<CPropertyPageClearing>(services_, storage);
  page->LinkValue(kValueDocument, CPropertyPageClearing::kValueDocument);
  page->LinkValue(kValueUser, CPropertyPageClearing::kValueUser);
  AddPage(std::move(page), kPageKey);
}

bool CWizardClearing::IsFinishPage(const CPropertyPageDynamic* page) { return page && page->GetKey() == kPageKey; }

int CWizardClearing::GetNextPage(const CPropertyPageDynamic* page) {
  return FindPageIndex(page && page->GetKey() == kPageKey ? kPageKey : 0);
}

int CWizardClearing::GetPrevPage(const CPropertyPageDynamic*) { return FindPageIndex(0); }

CKeloStorage RunClearingWizard(const AuditServices& services, const CKeloStorage& document, IRecordListDocument* owner) {
  if (!OfferLoginToReleaser(services)) return CKeloStorage();
  CWizardClearing wizard(services);
  wizard.SetDocument(owner);
  wizard.GetValues().SetValue(CWizardClearing::kValueDocument, CComVariant(document.GetDispatch()));
  if (wizard.DoModal() != ID_WIZFINISH) return CKeloStorage();
  CComVariant user;
  if (!wizard.GetValues().GetValue(CWizardClearing::kValueUser, &user) || user.vt != VT_DISPATCH || !user.pdispVal)
    return CKeloStorage();
  return CKeloStorage(user.pdispVal);
}

}  // namespace kelo::dialogs

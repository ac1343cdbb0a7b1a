#include "frame/dialogs/wizard_clearing.h"

#include <memory>

#include "frame/dialog_kit/dialog_ids.h"
#include "frame/dialogs/property_page_clearing.h"
#include "frame/dialogs/record_list_document.h"
#include "frame/dialog_kit/wizard_buttons.h"

namespace kelo::dialogs {

using kelo::corelib::CKeloStorage;

namespace {
constexpr UINT kTextCaption = 4950;
}  // namespace

CWizardClearing::CWizardClearing() : CPropertySheetDynamic(Mode::kWizard) {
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
  auto page = std::make_unique<CPropertyPageClearing>(storage);
  page->LinkValue(kValueDocument, CPropertyPageClearing::kValueDocument);
  page->LinkValue(kValueUser, CPropertyPageClearing::kValueUser);
  AddPage(std::move(page), kPageKey);
}

bool CWizardClearing::IsFinishPage(const CPropertyPageDynamic* page) { return page && page->GetKey() == kPageKey; }

int CWizardClearing::GetNextPage(const CPropertyPageDynamic* page) {
  return FindPageIndex(page && page->GetKey() == kPageKey ? kPageKey : 0);
}

int CWizardClearing::GetPrevPage(const CPropertyPageDynamic*) { return FindPageIndex(0); }

CKeloStorage RunClearingWizard(const CKeloStorage& document, IRecordListDocument* owner) {
  CWizardClearing wizard;
  wizard.SetDocument(owner);
  wizard.GetValues().SetValue(CWizardClearing::kValueDocument, CComVariant(document.GetDispatch()));
  if (wizard.DoModal() != ID_WIZFINISH) return CKeloStorage();
  CComVariant user;
  if (!wizard.GetValues().GetValue(CWizardClearing::kValueUser, &user) || user.vt != VT_DISPATCH || !user.pdispVal)
    return CKeloStorage();
  return CKeloStorage(user.pdispVal);
}

}  // namespace kelo::dialogs

/*
 * Runs a property sheet in wizard mode with its tree off, looks up a page's index before adding or
 * removing it, and gives the buttons their bundle texts.
 */
#include "kits/dialog_kit/wizard_base.h"

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {

CWizardBase::CWizardBase() : CPropertySheet(Mode::kWizard) { SetTreeViewMode(false); }

void CWizardBase::AddPageOnce(CPropertyPage* page) {
  if (GetPageIndex(page) < 0) AddPage(page);
}

void CWizardBase::RemovePageIfPresent(CPropertyPage* page) {
  const int index = GetPageIndex(page);
  if (index >= 0) RemovePage(index);
}

bool CWizardBase::OnInitDialog() {
  // The texts are set only once the base has started the sheet; when it fails, the buttons are
  // left untouched.
  if (!CPropertySheet::OnInitDialog()) return false;
  SetButtonText(ID_WIZBACK, LoadDialogText(kTextBack));
  SetButtonText(ID_WIZNEXT, LoadDialogText(kTextNext));
  SetButtonText(ID_WIZFINISH, LoadDialogText(kTextFinish));
  SetButtonText(IDCANCEL, LoadDialogText(kTextSheetCancel));
  SetButtonText(IDHELP, LoadDialogText(kTextHelp));
  return true;
}

}  // namespace kelo::dialogs

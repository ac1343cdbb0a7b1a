/*
 * Adds to the plain sheet pages that it owns and finds by key, and a tree width and placement kept
 * in a profile section. Both ways of opening run PrepareModal first, since the pages must exist
 * before the base class measures them for its window. OnInitDialog then restores the saved
 * placement, and OnDestroySheet writes it back before the sheet ends. UpdateWizardButtons turns a
 * page's position and completeness into button flags, while SetBusy greys the wizard buttons until
 * the last of its nested calls is undone.
 */
#include "kits/dialog_kit/property_sheet_dynamic.h"

#include <wx/button.h>
#include <wx/simplebook.h>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/window_placement.h"
#include "kits/dialog_kit/wizard_buttons.h"

namespace kelo::dialogs {

CPropertySheetDynamic::CPropertySheetDynamic(Mode mode) : CPropertySheet(mode), options_(kSheetDefaultOptions) {
  Bind(EVT_KELO_MESSAGE, [this](wxThreadEvent& event) {
    OnMessage(static_cast<UINT>(event.GetId()));
    event.Skip();
  });
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (event.IsShown() && !first_display_posted_) {
      // Set on the first showing, so hiding and showing the sheet again posts nothing. The message
      // is posted so that OnFirstDisplay runs after the show event has been dealt with.
      first_display_posted_ = true;
      PostKeloMessage(this, RegisteredMessage(kMsgFirstDisplay));
    }
    event.Skip();
  });
}

// Must happen here: the base destructor only detaches the pages it still finds and deletes none.
CPropertySheetDynamic::~CPropertySheetDynamic() { DeletePages(); }

void CPropertySheetDynamic::DeletePages() {
  while (GetPageCount() > 0) RemovePage(GetPageCount() - 1);
}

void CPropertySheetDynamic::OnMessage(UINT message) {
  if (message == RegisteredMessage(kMsgFirstDisplay)) {
    OnFirstDisplay();
  } else if (message == RegisteredMessage(kMsgSessionChanged)) {
    // The sheet itself reacts before the message goes on to its descendants.
    OnSessionChanged();
    SendKeloMessageToDescendants(this, message);
  }
}

int CPropertySheetDynamic::DoModal(wxWindow* parent) {
  PrepareModal();
  const int result = CPropertySheet::DoModal(parent);
  // Runs whatever the result, so also after Cancel or when the sheet could not be opened.
  FinishModal();
  return result;
}

bool CPropertySheetDynamic::CreateModeless(wxWindow* parent) {
  PrepareModal();
  // Returns while the sheet is still open, so FinishModal has no place here.
  return CPropertySheet::CreateModeless(parent);
}

void CPropertySheetDynamic::PrepareModal() {
  OnPrepare();
  OnLoadState();
  // The width is read before the window exists, so the layout starts from it. Without a saved
  // value the present width is kept; without a profile or a section name nothing is read.
  IProfile* profile = GetDialogProfile();
  const CString section = GetStateSection();
  if (profile && !section.IsEmpty() && IsTreeViewMode())
    SetTreeWidth(profile->GetProfileInt(section, kTreeWidthValue, GetTreeWidth()));
  OnBeforePages();
  CreatePages();
  // Page icons are loaded before the sheet is built.
  for (int index = GetPageCount() - 1; index >= 0; --index) {
    if (auto* page = dynamic_cast<CPropertyPageDynamic*>(GetPage(index))) page->LoadPageIcon();
  }
}

void CPropertySheetDynamic::FinishModal() {
  OnAfterModal();
  if (IDialogServices* services = GetDialogServices()) services->RequestCommit(kCommitAll);
}

bool CPropertySheetDynamic::OnInitDialog() {
  if (!CPropertySheet::OnInitDialog()) return false;
  if (IsWizard()) {
    SetButtonText(ID_WIZBACK, LoadDialogText(kTextBack));
    SetButtonText(ID_WIZNEXT, LoadDialogText(kTextNext));
    SetButtonText(ID_APPLY_NOW, LoadDialogText(kTextApply));
    // Only the label changes: the button keeps its id, so DoModal still returns ID_WIZFINISH.
    SetButtonText(ID_WIZFINISH, LoadDialogText((options_ & kSheetFinishReadsOk) ? kTextSheetOk : kTextFinish));
    SetButtonText(IDHELP, LoadDialogText(kTextHelp));
  } else {
    SetButtonText(ID_APPLY_NOW, LoadDialogText(kTextApply));
    SetButtonText(IDOK, LoadDialogText(kTextSheetOk));
  }
  SetButtonText(IDCANCEL, LoadDialogText(kTextSheetCancel));
  CWindowPlacement(GetDialogProfile(), GetStateSection()).Restore(this);
  return true;
}

void CPropertySheetDynamic::OnDestroySheet() {
  IProfile* profile = GetDialogProfile();
  const CString section = GetStateSection();
  if (!profile || section.IsEmpty()) return;
  // GetTreeWidth reads the sash, so a width the user dragged is the one saved.
  if (IsTreeViewMode()) profile->WriteProfileInt(section, kTreeWidthValue, GetTreeWidth());
  CWindowPlacement(profile, section).Save(this);
}

// Takes ownership in either case: if the template cannot be made, the page is deleted on return
// and never joins the sheet. Key and owner are set before CreateTemplate, which may need them.
bool CPropertySheetDynamic::AddPage(std::unique_ptr<CPropertyPageDynamic> page, int key) {
  if (!page) return false;
  page->SetKey(key);
  page->SetOwnerSheet(this);
  if (!page->CreateTemplate(IsWizard())) return false;
  // The sheet deletes its pages when it goes (see the destructor).
  CPropertySheet::AddPage(page.release());
  return true;
}

void CPropertySheetDynamic::RemovePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page) return;
  // Detached first, since the base class still uses the page to destroy its window; after that the
  // sheet holds no pointer to it and it can be deleted.
  CPropertySheet::RemovePage(index);
  delete page;
}

// Searches from the end, so of two pages with the same key the one added last is found.
int CPropertySheetDynamic::FindPageIndex(int key) const {
  for (int index = GetPageCount() - 1; index >= 0; --index) {
    auto* page = dynamic_cast<CPropertyPageDynamic*>(GetPage(index));
    if (page && page->GetKey() == key) return index;
  }
  return -1;
}

CPropertyPageDynamic* CPropertySheetDynamic::FindPage(int key) const {
  // An unknown key gives index -1, for which GetPage returns null, and the cast passes that on.
  return dynamic_cast<CPropertyPageDynamic*>(GetPage(FindPageIndex(key)));
}

void CPropertySheetDynamic::SetStartPage(int key) {
  const int index = FindPageIndex(key);
  // An unknown key leaves the start page as it was.
  if (index >= 0) SetStartIndex(index);
}

int CPropertySheetDynamic::GetNextPage(const CPropertyPageDynamic* page) {
  const int index = GetPageIndex(page);
  // With three pages, index 1 gives 2 and index 2 gives -1; a page that is not in the sheet gives
  // -1 too.
  return index >= 0 && index + 1 < GetPageCount() ? index + 1 : -1;
}

int CPropertySheetDynamic::GetPrevPage(const CPropertyPageDynamic* page) {
  const int index = GetPageIndex(page);
  return index > 0 ? index - 1 : -1;
}

bool CPropertySheetDynamic::CanSelectPage(int index) {
  auto* page = dynamic_cast<CPropertyPageDynamic*>(GetPage(index));
  // Pages of another kind cannot be asked and may always be selected.
  return page ? CanSelectDynamicPage(page) : true;
}

// A null page stands for the active one. The flags depend on the page's place in the list and on
// its completeness, so they need computing again when either changes.
void CPropertySheetDynamic::UpdateWizardButtons(CPropertyPageDynamic* page) {
  if (!IsWizard()) return;
  if (!page) page = dynamic_cast<CPropertyPageDynamic*>(GetActivePage());
  WizardButtons buttons;
  if (page) {
    WizardPageState state;
    state.is_finish_page = IsFinishPage(page);
    state.has_next = GetNextPage(page) >= 0;
    state.has_previous = GetPrevPage(page) >= 0;
    state.must_be_complete = (options_ & kSheetPagesMustBeComplete) || (page->GetPageOptions() & kPageMustBeComplete);
    // A page that need not be complete counts as complete without being asked.
    state.is_complete = !state.must_be_complete || page->IsPageComplete();
    buttons = ComputeWizardButtons(state, options_);
  } else {
    buttons.show_back = (options_ & kSheetBackOnlyWithPrevious) == 0;
  }
  if (options_ & kSheetBackOnlyWithPrevious) ShowButton(ID_WIZBACK, buttons.show_back);
  SetWizardButtons(buttons.flags);
}

// Counts nested calls: after true, true, false the count is 1 and the buttons stay grey; the next
// false brings them back. A false too many stops at 0.
void CPropertySheetDynamic::SetBusy(bool busy) {
  const bool was_busy = busy_ > 0;
  busy_ = std::max(0, busy_ + (busy ? 1 : -1));
  if (!was_busy && busy_ > 0) {
    DisableWizardButtons();
    SetCursor(wxCursor(wxCURSOR_ARROWWAIT));
    if (GetBook()) GetBook()->SetCursor(wxCursor(wxCURSOR_ARROWWAIT));
  } else if (was_busy && busy_ == 0) {
    SetCursor(wxNullCursor);
    if (GetBook()) GetBook()->SetCursor(wxNullCursor);
    EnableWizardButtons();
  }
}

// Greys the buttons without touching the stored flags, from which EnableWizardButtons restores
// them.
void CPropertySheetDynamic::DisableWizardButtons() {
  if (!IsWizard()) return;
  for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH}) {
    if (wxButton* button = GetButton(id)) button->Disable();
  }
}

void CPropertySheetDynamic::EnableWizardButtons() {
  // The buttons come back as the page last had them offered.
  if (IsWizard()) ApplyWizardButtons(GetWizardButtons());
}

void CPropertySheetDynamic::FocusDefaultButton() {
  // The order decides: the first button that exists, is shown and is enabled takes the focus, so
  // Cancel comes before Next and Back.
  for (int id : {ID_WIZFINISH, ID_APPLY_NOW, IDCANCEL, IDHELP, ID_WIZNEXT, ID_WIZBACK}) {
    wxButton* button = GetButton(id);
    if (button && button->IsShown() && button->IsEnabled()) {
      button->SetFocus();
      return;
    }
  }
}

}  // namespace kelo::dialogs

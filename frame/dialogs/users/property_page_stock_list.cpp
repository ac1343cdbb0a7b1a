/*
 * Runs a page over one list of the user file, calling the engine through the member pointers of a
 * ListKind, so one body of code serves different kinds of entry. PrepareView fetches the list and
 * binds it to a CUserFileWorkingSet, which tracks the changes that saving and cancelling work
 * from. Button clicks check right and engine permission, act through the engine and then refresh
 * the button states. Saving depends on validation of the whole list, and cancelling first deletes
 * the entries that were added.
 */
#include "frame/dialogs/users/property_page_stock_list.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/app/kelo_app.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "frame/dialogs/users/user_engines.h"
#include "platform/atl/ccombstr.h"
#include "platform/ui/message_box.h"

namespace kelo::dialogs {

using kelo::user::IEngineUser;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr UINT kTextNew = 4200;
constexpr UINT kTextDelete = 4201;
constexpr UINT kTextAskDelete = 4400;

}  // namespace

CPropertyPageStockList::CPropertyPageStockList(const ListKind& kind, UINT title_text, const AuditServices& services)
    : CPropertyPageStock(0, services), kind_(kind) {
  SetTitles(title_text);
}

// Later calls keep a working set that is already bound, because a new one would lose the changes
// counted since the first binding. The fetch is repeated for as long as list_ is invalid.
bool CPropertyPageStockList::PrepareView() {
  if (!list_.IsValid()) (kelo::app::CEngineUser(Services().engines).*kind_.fetch)(list_);
  if (GetWorkingSet() && GetWorkingSet()->GetStorage().IsValid()) return true;
  return BindStorage(list_);
}

CManagedObjectPtr<IPageWorkingSet> CPropertyPageStockList::MakeWorkingSet(const CKeloStorage& storage, bool) {
  return MakeManagedAs<IPageWorkingSet, CUserFileWorkingSet>(storage, kind_.object(), true, Services());
}

// Null when nothing is bound or the working set is of another type, so callers test the result.
CUserFileWorkingSet* CPropertyPageStockList::GetListWorkingSet() const {
  return dynamic_cast<CUserFileWorkingSet*>(GetWorkingSet());
}

CKeloStorage CPropertyPageStockList::FindFocusedEntry() const {
  CComPtr<IGuiPropertyView2> view = GetView();
  CComVariant item;
  if (!view || FAILED(view->GetFocusedItem(&item))) return CKeloStorage();
  const CKeloProperty property(item);
  // The focus may be on a property row or on a storage. Either way the climb goes through the
  // parents up to the entry class, so a row nested inside an entry finds that entry, while focus
  // above the entries ends with an invalid storage.
  CKeloStorage storage = property.IsValid() ? property.GetParent() : CKeloStorage(item);
  while (storage.IsValid() && !storage.IsClass(kind_.entry_class())) storage = storage.GetParent();
  return storage;
}

// The user's right and the engine's answer for this storage must both permit the operation. With
// operations 3, deleting gives 3 & 2 = 2 and is allowed; with operations 1 it gives 1 & 2 = 0 and
// is refused.
bool CPropertyPageStockList::Allows(ULONG right, const CKeloStorage& storage, ULONG operation) const {
  if (!GetWorkingSet() || !Services().rights.IsRightEnabled(CComBSTR(kind_.object()), right, false)) return false;
  CComPtr<IEngineUser> users = Services().engines.User();
  ULONG operations = 0;
  return users && storage.IsValid() && SUCCEEDED(users->GetPossibleOperations(storage.GetDispatch(), &operations)) &&
         (operations & operation) != 0;
}

void CPropertyPageStockList::FillButtons() {
  if (IsWizardMode()) return;
  GetButtons().Add(kIdNew, kTextNew, false);
  GetButtons().Add(kIdDelete, kTextDelete, false);
}

void CPropertyPageStockList::UpdateButtons() {
  if (IsWizardMode()) return;
  GetButtons().SetEnabled(kIdNew, Allows(kRightAdd, list_, kOperationCreate));
  GetButtons().SetEnabled(kIdDelete, Allows(kRightDelete, FindFocusedEntry(), kOperationDelete));
}

void CPropertyPageStockList::OnControlCommand(int id, ControlNotification notification) {
  if (notification != ControlNotification::kClicked || IsWizardMode()) return;
  if (id == kIdNew) CreateEntry();
  if (id == kIdDelete) DeleteEntry(FindFocusedEntry());
  UpdateControlStates();
}

bool CPropertyPageStockList::CreateEntry() {
  // Tested again here because the method is public and can be called without the button whose
  // state depends on the same test.
  if (!Allows(kRightAdd, list_, kOperationCreate)) return false;
  CKeloStorage made;
  if (!(kelo::app::CEngineUser(Services().engines).*kind_.create)(made)) return false;
  FocusStorage(made, true);
  return true;
}

bool CPropertyPageStockList::DeleteEntry(const CKeloStorage& entry) {
  if (!entry.IsValid() || !entry.IsClass(kind_.entry_class()) || !Allows(kRightDelete, entry, kOperationDelete))
    return false;
  CString text;
  text.Format(LoadUserAdministrationText(kTextAskDelete), (CString("\"") + kind_.display_name(entry) + "\"").GetString());
  if (ShowMessage(text, kelo::ui::MB_YESNO | kelo::ui::MB_ICONWARNING) != kelo::ui::IDYES) return false;
  // Edits of the other entries reach the list before the view is rebuilt
  // without the deleted one, whose rows could no longer be written.
  if (CComPtr<IGuiPropertyView2> view = GetView(); view && SUCCEEDED(view->Commit())) view->Persist(0);
  if (!kelo::app::CEngineUser(Services().engines).Delete(entry)) return false;
  // The same working set is bound again, not a fresh one, so additions and edits made before the
  // deletion still count at save and cancel.
  CManagedObjectPtr<IPageWorkingSet> working_set(GetWorkingSet());
  BindWorkingSet(working_set);
  return true;
}

bool CPropertyPageStockList::ValidateEntries() {
  kelo::app::UserValidationResult result;
  if (kelo::app::CEngineUser(Services().engines).Validate(list_, &result)) return true;
  CString message = result.message;
  CComVariant code = result.result;
  // The engine's own message takes precedence. The code is turned into a text only when that
  // message is empty, and ulVal is read only after the conversion to VT_UI4 succeeded.
  if (message.IsEmpty() && SUCCEEDED(code.ChangeType(VT_UI4)))
    message = LoadUserAdministrationText(ValidationTextId(code.ulVal));
  if (!message.IsEmpty()) SetFooterMessage(message);
  if (FocusesHint() && result.HasHintStorage()) FocusStorage(CKeloStorage(result.hint), true);
  return false;
}

bool CPropertyPageStockList::CanCommit() { return CPropertyPageStock::CanCommit() && ValidateEntries(); }

bool CPropertyPageStockList::CanCancel() {
  if (CUserFileWorkingSet* working_set = GetListWorkingSet()) {
    // Only added entries are deleted here; the base class handles the rest once all of them are
    // gone. If A and B were added and B cannot be deleted, A is already gone when the page returns
    // false with B focused.
    for (const CUserFileWorkingSet::Change& change : working_set->GetChanges()) {
      if (change.kind != CUserFileWorkingSet::kAdded) continue;
      if (!kelo::app::CEngineUser(Services().engines).Delete(change.entry)) {
        FocusStorage(change.entry, true);
        return false;
      }
    }
  }
  return CPropertyPageStock::CanCancel();
}

}  // namespace kelo::dialogs

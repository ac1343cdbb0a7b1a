/*
 * Shared by pages that show a list of entries of one class: it finds the entry behind the view's
 * focus, has the user engine validate the list and audits it against the snapshot. A failed
 * validation leads the user back to the entry, since ValidateList moves the focus to the engine's
 * hint before it shows the message.
 */
#include "frame/dialogs/users/property_page_user_administration_list.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/configurators/auditors.h"
#include "frame/dialogs/users/user_engines.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "platform/ui/message_box.h"

namespace kelo::dialogs {

using kelo::user::IEngineUser;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

CKeloStorage CPropertyPageUserAdministrationList::FindFocusedEntry() const {
  CComPtr<IGuiPropertyView2> view = GetView();
  CComVariant item;
  if (!view || FAILED(view->GetFocusedItem(&item))) return CKeloStorage();
  const CKeloProperty property(item);
  // The focus may lie on a property or a storage anywhere inside an entry, so the search climbs
  // until a storage of entry_class_ is met. Above the list no such parent is left, and the result
  // is empty.
  CKeloStorage storage = property.IsValid() ? property.GetParent() : CKeloStorage(item);
  while (storage.IsValid() && !storage.IsClass(entry_class_)) storage = storage.GetParent();
  return storage;
}

void CPropertyPageUserAdministrationList::FocusItem(IDispatch* item) {
  CComPtr<IGuiPropertyView2> view = GetView();
  if (view && item) view->SetFocusedItem(CComVariant(item), VARIANT_FALSE);
}

bool CPropertyPageUserAdministrationList::ValidateList(const CKeloStorage& list) {
  CComPtr<IEngineUser> users = Services().audit.engines.User();
  if (!users || !list.IsValid()) return true;
  CComVariant result, hint;
  // Only a result the engine actually delivers can refuse the list; a failed call or a result that
  // does not convert to a number counts as valid.
  if (FAILED(users->Validate(list.GetDispatch(), &result, &hint))) return true;
  if (FAILED(result.ChangeType(VT_UI4)) || result.ulVal == kelo::user::vgrNone) return true;
  if (hint.vt == VT_DISPATCH) FocusItem(hint.pdispVal);
  if (const UINT text = ValidationTextId(result.ulVal)) {
    ActivateSelf();
    ShowMessage(LoadUserAdministrationText(text), kelo::ui::MB_OK);
  }
  // Refuses the list even when the result has no text and no message was shown.
  return false;
}

void CPropertyPageUserAdministrationList::AuditChanges() {
  const CKeloStorage snapshot = GetSnapshotCopy();
  CManagedObjectPtr<configurators::CAuditor> auditor =
      configurators::MakeAuditorFor(GetObjectName(), true, Services().audit.engines, Services().audit.rights);
  // The audit trail refusing an entry does not undo the change.
  if (auditor && snapshot.IsValid()) static_cast<void>(auditor->AuditStorages(GetEngineStorage(), snapshot));
}

}  // namespace kelo::dialogs

/*
 * Keeps the group list: groups are made and deleted by the user engine, which also decides through
 * its possible operations whether New and Delete are enabled. Neither command writes the user
 * file; that is left to SaveChanges, which audits the list against the snapshot, validates it and
 * commits only a valid one. The focused entry, the validation and the audit comparison come from
 * the list page.
 */
#include "frame/dialogs/users/property_page_user_administration_groups.h"

#include "frame/dialogs/users/user_engines.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_object_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreObjectGroup;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using Rights = CKeloStoreObjectGroup;

// Either right opens editing: a user who holds ADD but not MODIFY still gets an editable view.
constexpr UserAdministrationBinding kGroupsBinding{
    uapGroups, kTemplateGroups, &CKeloStoreObjectGroup::GetStorageName, Rights::MODIFY, Rights::ADD, Rights::MODIFY,
    &kelo::app::CEngineUser::GetGroups};

// A missing engine, an empty storage and a failed query all give 0, the same as no operation, so
// callers disable the command by testing for 0.
ULONG PossibleOperations(const kelo::app::CEngineServices& engines, const CKeloStorage& storage) {
  CComPtr<IEngineUser> users = engines.User();
  ULONG operations = 0;
  if (!users || !storage.IsValid() || FAILED(users->GetPossibleOperations(storage.GetDispatch(), &operations))) return 0;
  return operations;
}

}  // namespace

CPropertyPageUserAdministrationGroups::CPropertyPageUserAdministrationGroups(
    const UserAdministrationServices& services)
    : CPropertyPageUserAdministrationList(kGroupsBinding, CKeloStoreGroup::GetClassId(), services) {}

bool CPropertyPageUserAdministrationGroups::IsCommandEnabled(int command) {
  switch (command) {
    case ID_CMD_GROUP_NEW:
      return PossibleOperations(Services().audit.engines, GetEngineStorage()) != 0;
    case ID_CMD_GROUP_DELETE:
      return PossibleOperations(Services().audit.engines, FindFocusedEntry()) != 0;
    default:
      return CPropertyPageUserAdministrationList::IsCommandEnabled(command);
  }
}

bool CPropertyPageUserAdministrationGroups::RunCommand(int command) {
  if (command != ID_CMD_GROUP_NEW && command != ID_CMD_GROUP_DELETE)
    return CPropertyPageUserAdministrationList::RunCommand(command);
  CComPtr<IEngineUser> users = Services().audit.engines.User();
  if (!users || !IsCommandEnabled(command)) return true;
  if (command == ID_CMD_GROUP_NEW) {
    CComPtr<IDispatch> made;
    if (!IsRightEnabled(GetObjectName(), Rights::ADD, true) || FAILED(users->CreateGroup(&made)) || !made) return true;
    // Focus goes to the new group's name property, or to the group itself when it has none.
    const CKeloProperty name = CKeloStorage(made.Get()).GetProperty(CKeloStoreGroup::NAME);
    FocusItem(name.IsValid() ? static_cast<IDispatch*>(name.GetInterface()) : made.Get());
    return true;
  }
  const CKeloStorage group = FindFocusedEntry();
  if (group.IsValid() && IsRightEnabled(GetObjectName(), Rights::DELETE_, true)) users->Delete(group.GetDispatch());
  return true;
}

bool CPropertyPageUserAdministrationGroups::SaveChanges(bool ask) {
  const ViewCheck check = CheckView(ask);
  // kNoRight and kDiscarded let the page go with nothing written; kStay holds it.
  if (check != ViewCheck::kValid) return check != ViewCheck::kStay;
  if (!Services().audit.engines.User()) return true;
  AuditChanges();
  // TakeSnapshot returns at once while a snapshot exists, so the old one must go first. If a group
  // changes from A to B, this save audits A against B and the next one starts from B.
  DropSnapshot();
  const CKeloStorage list = GetEngineStorage();
  const bool valid = ValidateList(list);
  TakeSnapshot();
  if (valid) {
    MarkSaved();
    CommitUserFile();
  }
  return valid;
}

}  // namespace kelo::dialogs

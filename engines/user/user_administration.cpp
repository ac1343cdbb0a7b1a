#include "engines/user/user_administration.h"

#include <vector>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/variants/variant_safe_array.h"
#include "engines/user/first_administrator.h"
#include "engines/user/user_ids.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users_indices.h"

namespace kelo::user {

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroupIndex;
using kelo::store::CKeloStoreGroupIndices;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStorePermissions;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUserIndex;
using kelo::store::CKeloStoreUserIndices;
using kelo::store::CKeloStoreUsers;
using kelo::store::CKeloStoreUsersIndices;
using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantList;
using kelo::corelib::CVariantSafeArray;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr ULONG kCompanyStateUnknown = CKeloStoreCertificate::STATE_UNKNOWN;
constexpr ULONG kCompanyStateMissing = CKeloStoreCertificate::STATE_NOT_PRESENT;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

void PutResult(VARIANT* result, ValidationResults_t value) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_UI4;
  result->ulVal = value;
}

void PutHint(VARIANT* hint, const CKeloStorage& storage) {
  if (hint == nullptr) return;
  VariantClear(hint);
  if (!storage.IsValid()) return;
  hint->vt = VT_DISPATCH;
  hint->pdispVal = storage.GetDispatch();
  hint->pdispVal->AddRef();
}

// The entries of a user index that name the node, gathered before any is
// removed so that the walk does not run over a changing list.
std::vector<CString> UserEntriesNaming(CKeloStoreUserIndices& indices, const CString& node) {
  std::vector<CString> keys;
  for (auto entry = indices.GetFirst(); entry; entry = indices.GetNext())
    if (entry->GetUserStorageName() == node) keys.push_back(entry->GetName());
  return keys;
}

std::vector<CString> GroupEntriesNaming(CKeloStoreGroupIndices& indices, const CString& node) {
  std::vector<CString> keys;
  for (auto entry = indices.GetFirst(); entry; entry = indices.GetNext())
    if (entry->GetGroupStorageName() == node) keys.push_back(entry->GetName());
  return keys;
}

CManagedObjectPtr<CKeloStoreUserIndices> UserIndicesOf(CKeloStoreFileUsers& file) {
  CManagedObjectPtr<CKeloStoreUsersIndices> indices = file.GetUsersIndices(true, false);
  return indices ? indices->GetUserIndices(true, false) : nullptr;
}

CManagedObjectPtr<CKeloStoreGroupIndices> GroupIndicesOf(CKeloStoreFileUsers& file) {
  CManagedObjectPtr<CKeloStoreUsersIndices> indices = file.GetUsersIndices(true, false);
  return indices ? indices->GetGroupIndices(true, false) : nullptr;
}

// The user list and its users, gathered first: callers change the users.
std::vector<CManagedObjectPtr<CKeloStoreUser>> UsersOf(CKeloStoreFileUsers& file, bool create) {
  std::vector<CManagedObjectPtr<CKeloStoreUser>> found;
  CManagedObjectPtr<CKeloStoreUsers> users = file.GetUsers(create, false);
  if (!users) return found;
  for (auto user = users->GetFirst(); user; user = users->GetNext())
    if (user->HasNode()) found.push_back(user);
  return found;
}

}  // namespace

CManagedObjectPtr<CKeloStoreGroup> GroupOfUser(CKeloStoreFileUsers& file, const CKeloStoreUser& user) {
  const CString name = user.GetGroupName();
  if (name.IsEmpty()) return nullptr;
  CManagedObjectPtr<CKeloStoreUsersIndices> indices = file.GetUsersIndices(false, false);
  CManagedObjectPtr<CKeloStoreGroupIndices> groupIndices = indices ? indices->GetGroupIndices(false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreGroupIndex> entry = groupIndices ? groupIndices->FindName(name) : nullptr;
  CManagedObjectPtr<CKeloStoreGroups> groups = entry ? file.GetGroups(false, false) : nullptr;
  if (!groups) return nullptr;
  CManagedObjectPtr<CKeloStoreGroup> group = groups->GetGroup(entry->GetGroupStorageName());
  return group && group->HasNode() ? group : nullptr;
}

CKeloStorage UserOfEntry(CKeloStoreFileUsers& file, const CString& key) {
  if (key.IsEmpty()) return CKeloStorage();
  CManagedObjectPtr<CKeloStoreUsersIndices> indices = file.GetUsersIndices(false, false);
  CManagedObjectPtr<CKeloStoreUserIndices> userIndices = indices ? indices->GetUserIndices(false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreUserIndex> entry = userIndices ? userIndices->Find(key, false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreUsers> users = entry ? file.GetUsers(false, false) : nullptr;
  return users ? users->GetStorage().GetStorage(entry->GetUserStorageName(), sofNone) : CKeloStorage();
}

std::vector<CString> CUserAdministration::UserEntriesOf(CKeloStoreUserIndices& indices, const CString& node) const {
  const auto known = known_ ? known_->find(node.str()) : KnownUserEntries::iterator();
  if (known_ && known != known_->end()) {
    if (known->second.empty()) return {};
    // The entry is trusted only while it still names the node.
    const CString key(known->second.c_str());
    CManagedObjectPtr<CKeloStoreUserIndex> entry = indices.Find(key, false, false);
    if (entry && entry->GetUserStorageName() == node) return {key};
  }
  return UserEntriesNaming(indices, node);
}

bool CUserAdministration::IsInSection(const CKeloStorage& node, LPCSTR sectionClass) const {
  const CKeloStorage parent = node.GetParent();
  const CKeloStorage root = parent.IsValid() ? parent.GetParent() : CKeloStorage();
  const CKeloStorage& file = file_.GetStorage();
  return root.IsValid() && parent.IsClass(sectionClass) && !file.GetPath().IsEmpty() &&
         root.GetPath() == file.GetPath();
}

// --- creating -----------------------------------------------------------------

CManagedObjectPtr<CKeloStoreGroups> CUserAdministration::GetGroupsWithDefaults() {
  CManagedObjectPtr<CKeloStoreGroups> groups = file_.GetGroups(true, false);
  if (!groups || groups->HasGroups()) return groups;
  changed_ = true;
  const struct {
    kelo::store::GroupType type;
    UINT name;
  } kDefaults[] = {{kelo::store::GROUP_TYPE_ADMINISTRATORS, IDS_GROUP_ADMINISTRATION},
                   {kelo::store::GROUP_TYPE_OPERATORS, IDS_GROUP_OPERATORS}};
  for (const auto& made : kDefaults) {
    CManagedObjectPtr<CKeloStoreGroup> group = groups->CreateGroup(made.type, true);
    if (!group) continue;
    group->SetGroupName(LoadText(made.name), false);
    ValidateGroup(*group);
  }
  return groups;
}

CManagedObjectPtr<CKeloStoreUser> CUserAdministration::CreateUser() {
  const bool first_administrator = IsFirstAdministratorPathOpen(file_);
  CManagedObjectPtr<CKeloStoreUsers> users = file_.GetUsers(true, false);
  if (!users || !GetGroupsWithDefaults()) return nullptr;
  CManagedObjectPtr<CKeloStoreUser> user = users->CreateUser(true);
  if (!user) return nullptr;
  changed_ = true;
  if (known_) (*known_)[user->GetName().str()].clear();
  CManagedObjectPtr<CKeloStoreUsersIndices> indices = file_.GetUsersIndices(true, false);
  CVariantSafeArray choices;
  if (indices && indices->GetGroupChoices(choices)) user->SetGroupChoices(choices, false);
  // The first user of the file is its administrator: every right.
  if (first_administrator) user->SetGroup(AdministratorsGroupName(file_), false);
  return user;
}

CManagedObjectPtr<CKeloStoreGroup> CUserAdministration::CreateGroup() {
  // The default groups come first, as for GetGroups and CreateUser: a list
  // whose first group was made here would never get them.
  const bool listed = file_.GetGroups(false, false) != nullptr;
  CManagedObjectPtr<CKeloStoreGroups> groups = file_.GetGroups(true, !listed);
  if (groups) GetGroupsWithDefaults();
  CManagedObjectPtr<CKeloStoreGroup> group =
      groups ? groups->CreateGroup(kelo::store::GROUP_TYPE_USER_DEFINED, true) : nullptr;
  changed_ = true;
  return group;
}

// --- validating ---------------------------------------------------------------

ValidationResults_t CUserAdministration::ValidateUser(const CKeloStoreUser& user) {
  const CString name = user.GetIndexName();
  if (name.IsEmpty()) return vgrEmpty;
  const CString key = kelo::store::UserIndexKey(name);
  CManagedObjectPtr<CKeloStoreUserIndices> indices = UserIndicesOf(file_);
  // Without a digest no index can be kept: nothing is refused or changed.
  if (key.IsEmpty() || !indices) return vgrNone;
  const CString node = user.GetName();
  if (CManagedObjectPtr<CKeloStoreUserIndex> entry = indices->FindName(name, user.GetStorage().GetParent())) {
    const CString named = entry->GetUserStorageName();
    return !named.IsEmpty() && named == node ? vgrNone : vgrDuplicate;
  }
  // A new name: the entry of the user's former name goes, so that the name
  // can be taken again.
  changed_ = true;
  for (const CString& old : UserEntriesOf(*indices, node)) indices->Remove(old);
  CManagedObjectPtr<CKeloStoreUserIndex> entry = indices->Find(key, true, false);
  const bool indexed = entry && entry->SetUserStorageName(node);
  if (known_ && indexed) {
    (*known_)[node.str()] = key.str();
  } else if (known_) {
    known_->erase(node.str());
  }
  return vgrNone;
}

ValidationResults_t CUserAdministration::ValidateGroup(const CKeloStoreGroup& group) {
  const CString name = group.GetGroupName();
  if (name.IsEmpty()) return vgrEmpty;
  const CString key = kelo::store::UserIndexKey(name);
  CManagedObjectPtr<CKeloStoreGroupIndices> indices = GroupIndicesOf(file_);
  if (key.IsEmpty() || !indices) return vgrNone;
  const CString node = group.GetName();
  if (CManagedObjectPtr<CKeloStoreGroupIndex> entry = indices->FindName(name)) {
    const CString named = entry->GetGroupStorageName();
    return !named.IsEmpty() && named == node ? vgrNone : vgrDuplicate;
  }
  // A new group or a new name: the entry of the old name goes and the users
  // of the old name follow the group.
  changed_ = true;
  CString oldName;
  for (const CString& old : GroupEntriesNaming(*indices, node)) {
    if (CManagedObjectPtr<CKeloStoreGroupIndex> entry = indices->Find(old, false, false)) oldName = entry->GetGroupName();
    indices->Remove(old);
  }
  CManagedObjectPtr<CKeloStoreGroupIndex> entry = indices->Find(key, true, false);
  if (entry) {
    entry->SetGroupStorageName(node);
    entry->SetGroupName(name);
  }
  RefreshUsers(oldName, name);
  return vgrNone;
}

HRESULT CUserAdministration::Validate(const CKeloStorage& storage, VARIANT* result, VARIANT* hint) {
  PutResult(result, vgrNone);
  PutHint(hint, CKeloStorage());
  auto report = [&](ValidationResults_t value, const CKeloStorage& offender) {
    PutResult(result, value);
    if (value != vgrNone) PutHint(hint, offender);
    return S_OK;
  };
  if (CKeloStoreUser::IsKindOf(storage)) {
    if (!IsInSection(storage, CKeloStoreUsers::GetClassId())) return E_FAIL;
    return report(ValidateUser(CKeloStoreUser(storage)), storage);
  }
  if (CKeloStoreGroup::IsKindOf(storage)) {
    if (!IsInSection(storage, CKeloStoreGroups::GetClassId())) return E_FAIL;
    return report(ValidateGroup(CKeloStoreGroup(storage)), storage);
  }
  if (CKeloStoreUsers::IsKindOf(storage)) {
    CManagedObjectPtr<CKeloStoreUsers> users = file_.GetUsers(false, false);
    if (!users || users->GetStorage().GetPath() != storage.GetPath()) return E_FAIL;
    for (const auto& user : UsersOf(file_, false)) {
      const ValidationResults_t value = ValidateUser(*user);
      if (value != vgrNone) return report(value, user->GetStorage());
    }
    return S_OK;
  }
  if (CKeloStoreGroups::IsKindOf(storage)) {
    CManagedObjectPtr<CKeloStoreGroups> groups = file_.GetGroups(false, false);
    if (!groups || groups->GetStorage().GetPath() != storage.GetPath()) return E_FAIL;
    std::vector<CManagedObjectPtr<CKeloStoreGroup>> all;
    for (auto group = groups->GetFirst(); group; group = groups->GetNext())
      if (group->HasNode()) all.push_back(group);
    for (const auto& group : all) {
      const ValidationResults_t value = ValidateGroup(*group);
      if (value != vgrNone) return report(value, group->GetStorage());
    }
    return S_OK;
  }
  if (CKeloStoreCompany::IsKindOf(storage)) return S_OK;
  return E_NOTIMPL;
}

// --- deleting -----------------------------------------------------------------

bool CUserAdministration::IsIndexed(const CKeloStoreGroup& group) {
  CManagedObjectPtr<CKeloStoreUsersIndices> indices = file_.GetUsersIndices(false, false);
  CManagedObjectPtr<CKeloStoreGroupIndices> groupIndices = indices ? indices->GetGroupIndices(false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreGroupIndex> entry = groupIndices ? groupIndices->FindName(group.GetGroupName()) : nullptr;
  return entry && entry->GetGroupStorageName() == group.GetName();
}

bool CUserAdministration::IsGroupInUse(const CKeloStoreGroup& group) {
  const CString groupName = group.GetGroupName();
  if (groupName.IsEmpty() || !IsIndexed(group)) return false;
  for (const auto& user : UsersOf(file_, false))
    if (user->GetGroupName() == groupName) return true;
  return false;
}

HRESULT CUserAdministration::Delete(const CKeloStorage& storage) {
  const bool isUser = CKeloStoreUser::IsKindOf(storage);
  const bool isGroup = !isUser && CKeloStoreGroup::IsKindOf(storage);
  if (!isUser && !isGroup) return E_FAIL;
  if (!IsInSection(storage, isUser ? CKeloStoreUsers::GetClassId() : CKeloStoreGroups::GetClassId())) return E_FAIL;
  const CKeloStoreGroup group(storage);
  if (isGroup && IsGroupInUse(group)) return E_FAIL;
  // Users follow only the group their name belongs to, not a second group
  // that merely carries the same name.
  const CString followedName = isGroup && IsIndexed(group) ? group.GetGroupName() : CString();

  const CKeloStorage parent = storage.GetParent();
  const CString node = storage.GetName();
  if (node.IsEmpty() || !parent.RemoveStorage(node)) return E_FAIL;
  changed_ = true;
  // Every entry that named the node goes, whatever name it was made for:
  // an entry under the current name may belong to someone else.
  if (isUser) {
    if (CManagedObjectPtr<CKeloStoreUserIndices> indices = UserIndicesOf(file_))
      for (const CString& key : UserEntriesOf(*indices, node)) indices->Remove(key);
    if (known_) known_->erase(node.str());
  } else if (CManagedObjectPtr<CKeloStoreGroupIndices> indices = GroupIndicesOf(file_)) {
    for (const CString& key : GroupEntriesNaming(*indices, node)) indices->Remove(key);
  }
  parent.NotifyClients(STORE_CHANGE_TYPE_DELETE, storage.GetDispatch());
  if (isGroup) RefreshUsers(followedName, CString());
  return S_OK;
}

void CUserAdministration::RefreshUsers(const CString& oldName, const CString& newName) {
  CManagedObjectPtr<CKeloStoreUsersIndices> indices = file_.GetUsersIndices(true, false);
  CVariantSafeArray choices;
  const bool haveChoices = indices && indices->GetGroupChoices(choices);
  changed_ = true;
  for (const auto& user : UsersOf(file_, false)) {
    if (haveChoices) user->SetGroupChoices(choices, false);
    if (!oldName.IsEmpty() && user->GetGroupName() == oldName) user->SetGroup(newName, false);
    user->NotifyGroup();
  }
}

// --- lists and operations -----------------------------------------------------

HRESULT CUserAdministration::GetUserList(VARIANT* list, const VARIANT& object, const VARIANT& right) {
  const bool filtered = object.vt == VT_BSTR && right.vt == VT_UI4;
  const CString objectName =
      filtered ? CString(object.bstrVal, static_cast<int>(SysStringLen(object.bstrVal))) : CString();
  if (!file_.GetUsers(false, false)) changed_ = true;
  CComVariantList elements;
  for (const auto& user : UsersOf(file_, true)) {
    CComVariant element;
    bool granted = !filtered;
    if (filtered) {
      CManagedObjectPtr<CKeloStoreGroup> group = GroupOfUser(file_, *user);
      CManagedObjectPtr<CKeloStorePermissions> permissions =
          group ? group->GetPermissions(false, false, group->GetType()) : nullptr;
      const CKeloStorage holder =
          permissions ? permissions->GetStorage().GetStorage(objectName, sofNone) : CKeloStorage();
      const CKeloProperty value = holder.IsValid() ? holder.GetProperty(right.ulVal, sofNoCreate) : CKeloProperty();
      granted = value.IsValid() && value.GetValueULong() == kRightYes;
    }
    if (granted) element = CComVariant(user->GetStorage().GetDispatch());
    elements.Add(element);
  }
  VariantClear(list);
  if (elements.GetSize() == 0) return S_OK;
  return CComSafeArrayExt::FromVariantArray(elements, list) ? S_OK : E_FAIL;
}

HRESULT CUserAdministration::GetPossibleOperations(const CKeloStorage& storage, ULONG* operations) {
  *operations = gueoNone;
  if (CKeloStoreGroup::IsKindOf(storage)) {
    const CKeloStoreGroup group(storage);
    const ULONG type = group.GetType();
    const bool deletable = type == kelo::store::GROUP_TYPE_NONE || type == kelo::store::GROUP_TYPE_USER_DEFINED;
    if (deletable && !IsGroupInUse(group)) *operations = gueoDelete;
    return S_OK;
  }
  if (CKeloStoreGroups::IsKindOf(storage) || CKeloStoreUsers::IsKindOf(storage)) {
    *operations = gueoCreate;
    return S_OK;
  }
  if (CKeloStoreUser::IsKindOf(storage)) {
    *operations = gueoCreate | gueoDelete;
    return S_OK;
  }
  if (CKeloStoreCompany::IsKindOf(storage)) {
    CKeloStoreCompany company(storage);
    CManagedObjectPtr<CKeloStoreStrongRoom> strongRoom = company.GetStrongRoom(false, false);
    CManagedObjectPtr<CKeloStoreCertificate> certificate = strongRoom ? strongRoom->GetCertificate(false, false) : nullptr;
    if (certificate) {
      const ULONG state = certificate->GetState();
      if (state != kCompanyStateUnknown && state != kCompanyStateMissing) *operations = gueoClearing;
    }
    return S_OK;
  }
  return E_NOTIMPL;
}

}  // namespace kelo::user

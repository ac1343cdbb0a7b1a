#include "store/kelo_store_users.h"

#include "store/kelo_store_groups.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_manager.h"
#include "store/kelo_store_users_indices.h"
#include "store/list_helpers.h"
#include "store/store_attributes.h"

namespace kelo::store {

using kelo::corelib::CNotice;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::storage::sofNone;
using kelo::storage::spcBox;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::spfGdpr;
using kelo::storage::spfReadOnly;
using kelo::storage::sptBoolean;
using kelo::storage::sptEnum;
using kelo::storage::sptNumber;
using kelo::storage::sptText;
using kelo::storage::spuOnce;
using kelo::storage::spuRequired;
using kelo::storage::spuValidate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kCompanyClass[] = "{12019620-B4D2-4D12-9062-C0F0EE90EC34}";
constexpr char kUsersClass[] = "{F6CA7404-EE46-49FD-9656-F3C000CAE104}";
constexpr char kUserClass[] = "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}";
constexpr char kUserSettingsClass[] = "{7AC39D24-CBB6-4048-A478-756A27DCC32B}";

constexpr ULONG kCaptionDisplay = spdTitle | spdRecord | spdPrint | spdUser;
constexpr ULONG kValueDisplay = spdRecord | spdPrint | spdUser;
constexpr ULONG kRequiredValidated = spuRequired | spuValidate;
constexpr ULONG kRequiredOnceValidated = spuRequired | spuOnce | spuValidate;

void TextField(const CKeloStorage& storage, LPCSTR classId, ULONG id, ULONG ui) {
  SetLook(NamedProperty(storage, classId, id), kValueDisplay, spcEdit, sptText, ui);
}

bool CreateOrSet(const CKeloStorage& storage, ULONG id, const CComVariant& value, bool notify) {
  if (!storage.IsValid()) return false;
  CKeloProperty property = storage.CreateProperty(id, sofNone);
  return property.IsValid() && property.SetValue(value, notify, true);
}

template <class T>
CManagedObjectPtr<T> WrapChild(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<T>(child);
}

}  // namespace

// Company.

CKeloStoreCompany::CKeloStoreCompany(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreCompany::GetClassId() { return kCompanyClass; }
LPCSTR CKeloStoreCompany::GetStorageName() { return "Company"; }

bool CKeloStoreCompany::SetDefaults() {
  if (!HasNode()) return false;
  SetCaption(storage_, CAPTION, kCompanyClass, kCaptionDisplay);
  TextField(storage_, kCompanyClass, NAME, kRequiredValidated);
  TextField(storage_, kCompanyClass, STREET, 0);
  CKeloProperty postCode = NamedProperty(storage_, kCompanyClass, POST_CODE);
  if (postCode.IsValid()) {
    postCode.SetFormat("");
    postCode.SetMask("");
    SetLook(postCode, kValueDisplay, spcEdit, sptText);
  }
  TextField(storage_, kCompanyClass, CITY, 0);

  CKeloProperty country = NamedProperty(storage_, kCompanyClass, COUNTRY);
  if (country.IsValid()) {
    CKeloStoreManager* manager = GetModuleStoreManager();
    if (manager != nullptr) country.SetFormat(manager->GetString(kCompanyClass, COUNTRY, STORE_TEXT_FORMAT));
    // Older files hold the index as text; it is stored again as a number.
    country.SetValueULong(country.GetValueULong(), false, true);
    country.SetDefaultULong(0);
    SetLook(country, kValueDisplay, spcCombo, sptEnum, kRequiredValidated);
  }
  TextField(storage_, kCompanyClass, COMMENTS, 0);
  TextField(storage_, kCompanyClass, EMAIL, 0);
  return true;
}

bool CKeloStoreCompany::Maintain(CNotice* notice) {
  bool result = true;
  if (ManagerDescribes(kCompanyClass, CAPTION)) result = SetDefaults();
  CManagedObjectPtr<CKeloStoreStrongRoom> strongRoom = GetStrongRoom(false, false);
  if (strongRoom) result = strongRoom->Migrate(notice);
  return result;
}

CManagedObjectPtr<CKeloStoreStrongRoom> CKeloStoreCompany::GetStrongRoom(bool create, bool notify) {
  return OpenChildStore<CKeloStoreStrongRoom>(create, notify);
}

CString CKeloStoreCompany::GetCountry(bool codeOnly) const {
  CString text = GetPropertyText(COUNTRY);
  if (!codeOnly) return text;
  const int open = text.ReverseFind('(');
  if (open < 0) return CString();
  CString code = text.Mid(open);
  code.Remove('(');
  code.Remove(')');
  return code;
}

bool CKeloStoreCompany::SetReadOnly(bool notify) {
  if (!HasNode()) return false;
  for (ULONG id : {NAME, CITY, COUNTRY}) AddFlags(GetProperty(id), spfReadOnly, notify);
  return true;
}

// User.

CKeloStoreUser::CKeloStoreUser(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreUser::GetClassId() { return kUserClass; }

bool CKeloStoreUser::SetDefaults() {
  if (!HasNode()) return false;
  SetCaption(storage_, CAPTION, kUserClass, kCaptionDisplay);
  for (ULONG id : {FIRST_NAME, LAST_NAME}) {
    CKeloProperty name = NamedProperty(storage_, kUserClass, id);
    SetLook(name, kValueDisplay, spcEdit, sptText, kRequiredOnceValidated);
    AddFlags(name, spfGdpr, false);
  }
  TextField(storage_, kUserClass, TITLE, 0);
  TextField(storage_, kUserClass, POSITION, 0);

  CKeloProperty group = NamedProperty(storage_, kUserClass, GROUP);
  if (group.IsValid()) {
    group.SetValueString(ManagerResourceText(kUserClass, GROUP, 0), false, false);
    SetLook(group, kValueDisplay, spcCombo, sptText, kRequiredValidated);
  }
  CKeloProperty mustChange = NamedProperty(storage_, kUserClass, MUST_CHANGE_PASSWORD);
  if (mustChange.IsValid()) {
    SetLook(mustChange, kValueDisplay, spcBox, sptBoolean, spuOnce);
    mustChange.SetValueBool(true, false, false);
  }
  TextField(storage_, kUserClass, EMAIL, 0);
  storage_.CreateProperty(FAILED_LOGONS, sofNone);
  return true;
}

bool CKeloStoreUser::Maintain(CNotice*) {
  if (ManagerDescribes(kUserClass, CAPTION)) SetDefaults();
  return true;
}

CManagedObjectPtr<CKeloStoreStrongRoom> CKeloStoreUser::GetStrongRoom(bool create, bool notify) {
  return OpenChildStore<CKeloStoreStrongRoom>(create, notify);
}

CString CKeloStoreUser::GetFullName(bool comma) const {
  CString text = GetLastName();
  const CString first = GetFirstName();
  if (!text.IsEmpty() && !first.IsEmpty()) {
    text += comma ? ", " : " ";
    text += first;
  }
  return text;
}

bool CKeloStoreUser::SetGroup(LPCSTR name, bool notify) {
  return name != nullptr && CreateOrSet(storage_, GROUP, CComVariant(name), notify);
}

bool CKeloStoreUser::SetGroupChoices(const VARIANT& choices, bool notify) {
  CKeloProperty group = GetProperty(GROUP);
  if (!group.IsValid() || !group.SetChoices(choices)) return false;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_UPDATE, group);
  return true;
}

void CKeloStoreUser::NotifyGroup() {
  CKeloProperty group = GetProperty(GROUP);
  if (group.IsValid()) group.NotifyClients(STORE_CHANGE_TYPE_UPDATE);
}

bool CKeloStoreUser::SetMustChangePassword(bool value, bool notify) {
  return CreateOrSet(storage_, MUST_CHANGE_PASSWORD, CComVariant(value), notify);
}

bool CKeloStoreUser::SetFailedLogons(ULONG count, bool notify) {
  if (!storage_.IsValid()) return false;
  CKeloProperty property = storage_.CreateProperty(FAILED_LOGONS, sofNone);
  return property.IsValid() && property.SetValueULong(count, notify, true);
}

bool CKeloStoreUser::SetNamesReadOnly(bool notify) {
  if (!HasNode()) return false;
  for (ULONG id : {FIRST_NAME, LAST_NAME}) AddFlags(GetProperty(id), spfReadOnly, notify);
  return true;
}

bool CKeloStoreUser::SetNamesGdpr(bool notify) {
  if (!HasNode()) return false;
  for (ULONG id : {FIRST_NAME, LAST_NAME}) AddFlags(GetProperty(id), spfGdpr, notify);
  return true;
}

CString CKeloStoreUser::GetIndexName() const {
  const CString last = GetLastName();
  const CString first = GetFirstName();
  if (last.IsEmpty()) return first;
  if (first.IsEmpty()) return last;
  return last + " " + first;
}

CString CKeloStoreUser::GetGroupKey() const { return UserIndexKey(GetGroupName()); }

CManagedObjectPtr<CKeloStoreGroup> CKeloStoreUser::GetGroup() const {
  if (!HasNode()) return nullptr;
  const CKeloStorage list = storage_.GetParent();
  const CKeloStorage root = list.GetParent();
  if (!list.IsValid() || !root.IsValid()) return nullptr;
  CKeloStoreGroups groups(root.GetStorage(CKeloStoreGroups::GetStorageName(), sofNone));
  CKeloStoreUsersIndices indices(root.GetStorage(CKeloStoreUsersIndices::GetStorageName(), sofNone));
  if (!groups.HasNode() || !indices.HasNode()) return nullptr;
  CManagedObjectPtr<CKeloStoreGroupIndices> groupIndices = indices.GetGroupIndices(true, false);
  if (!groupIndices) return nullptr;
  CManagedObjectPtr<CKeloStoreGroupIndex> entry = groupIndices->FindName(GetGroupName());
  if (!entry) return nullptr;
  return groups.GetGroup(entry->GetGroupStorageName());
}

// User list.

CKeloStoreUsers::CKeloStoreUsers(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreUsers::GetClassId() { return kUsersClass; }
LPCSTR CKeloStoreUsers::GetStorageName() { return "Users"; }
LPCSTR CKeloStoreUsers::GetVersionedStorageName() { return "Users.1"; }

bool CKeloStoreUsers::SetDefaults() { return SetCaption(storage_, 3, kUsersClass, spdTitle); }

CManagedObjectPtr<CKeloStoreUser> CKeloStoreUsers::CreateUser(bool notify) {
  if (!HasNode()) return nullptr;
  CKeloStorage child = storage_.CreateUniqueStorage(sofNone);
  if (!child.IsValid()) return nullptr;
  if (!child.SetClass(kUserClass)) {
    storage_.RemoveStorage(child);
    return nullptr;
  }
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  CManagedObjectPtr<CKeloStoreUser> user = MakeManaged<CKeloStoreUser>(child);
  user->SetDefaults();
  return user;
}

LONG CKeloStoreUsers::GetCount() const { return HasNode() ? CountChildren(storage_) : 0; }

bool CKeloStoreUsers::Maintain(CNotice* notice) {
  for (CManagedObjectPtr<CKeloStoreUser> user = GetFirst(); user; user = GetNext()) user->Maintain(notice);
  return true;
}

CManagedObjectPtr<CKeloStoreUser> CKeloStoreUsers::GetFirst() {
  if (!HasNode()) return nullptr;
  users_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  return WrapChild<CKeloStoreUser>(users_.GetFirst());
}

CManagedObjectPtr<CKeloStoreUser> CKeloStoreUsers::GetNext() {
  if (!HasNode()) return nullptr;
  return WrapChild<CKeloStoreUser>(users_.GetNext());
}

// User settings.

CKeloStoreUserSettings::CKeloStoreUserSettings(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreUserSettings::GetClassId() { return kUserSettingsClass; }
LPCSTR CKeloStoreUserSettings::GetStorageName() { return "Settings"; }

bool CKeloStoreUserSettings::SetDefaults() {
  if (!HasNode()) return false;
  SetCaption(storage_, CAPTION, kUserSettingsClass, kCaptionDisplay);
  for (ULONG id : {PASSWORD_VALID_DAYS, AUTO_LOG_OFF_MINUTES, MIN_PASSWORD_LENGTH}) {
    CKeloProperty number = NamedProperty(storage_, kUserSettingsClass, id);
    if (!number.IsValid()) continue;
    number.SetValueULong(0, false, false);
    SetLook(number, kValueDisplay, spcEdit, sptNumber);
    SetManagerMaskAndFormat(number, kUserSettingsClass, id);
  }
  return true;
}

bool CKeloStoreUserSettings::Maintain(CNotice*) {
  if (ManagerDescribes(kUserSettingsClass, CAPTION)) SetDefaults();
  return true;
}

}  // namespace kelo::store

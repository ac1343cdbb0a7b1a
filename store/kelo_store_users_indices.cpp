/*
 * Finds the groups and users of a user file by their names. A name becomes a 26-character MD5 key,
 * the key names an entry in the group or user list, and the entry holds the storage name of the
 * node it stands for. UserIndexKey gives the main key, while UserIndexKeys adds those made under
 * other code pages, which FindName tries in turn. CKeloStoreUsersIndices opens both lists and
 * builds the group choices from one of them. Each list object keeps a single enumerator, so
 * GetFirst has to come before GetNext, and a second walk on the same object restarts the first.
 */
#include "store/kelo_store_users_indices.h"

#include <optional>
#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/corelib/text/base32_compact.h"
#include "platform/corelib/variants/variant_safe_array.h"
#include "platform/crypto/hash.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_users.h"
#include "store/list_helpers.h"
#include "store/store_attributes.h"

namespace kelo::store {

using kelo::corelib::CBase32Compact;
using kelo::storage::sofNone;
using kelo::corelib::CVariantSafeArray;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The class ids are written to the nodes (FindEntry hands one to CreateChildOfClass) and tested
// again by IsKindOf in the constructors, so a changed id leaves nodes already stored under the old
// one unrecognised.
constexpr char kUsersIndicesClass[] = "{AC1C833C-7A05-4A20-93BB-05C25BEB8E8F}";
constexpr char kGroupIndicesClass[] = "{81B1C706-2E00-4AD6-95E0-E74F411FD7BB}";
constexpr char kGroupIndexClass[] = "{AA9CA778-3596-4FE9-B713-B648CF603785}";
constexpr char kUserIndicesClass[] = "{05FB6E2D-8E8F-4236-8AAD-2AEF164C9F37}";
constexpr char kUserIndexClass[] = "{A2637C2F-D1B1-429B-BFE6-E65BD21ECFF0}";
// The user's group property, whose unknown-group text heads the choices.
constexpr char kUserClass[] = "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}";
// The same number as CKeloStoreUser::GROUP; the two have to change together.
constexpr ULONG kUserGroupProperty = 8;

// The entry named by the key: found by name, or made with the entry class.
template <class Entry>
CManagedObjectPtr<Entry> FindEntry(const CKeloStorage& list, LPCSTR key, bool create) {
  if (key == nullptr || *key == '\0' || !list.IsValid()) return nullptr;
  CKeloStorage child = list.GetStorage(key, sofNone);
  // Only a missing entry is made, so with create an existing one keeps its properties. A new entry
  // has its class but no target yet; the caller fills that in through the setters.
  if (!child.IsValid() && create) child = CreateChildOfClass(list, key, Entry::GetClassId());
  if (!child.IsValid()) return nullptr;
  return MakeManaged<Entry>(child);
}

// The pages of the Windows installations whose user files are read here.
constexpr UINT kFilingPages[] = {1252, 1250, 1251, 1253};

// The compact MD5 key of a name's bytes; empty for no bytes or no digest.
CString KeyOfBytes(std::string_view bytes) {
  // Without this test all empty names would share the digest of empty input and so one entry.
  if (bytes.empty()) return CString();
  const auto digest = kelo::crypto::Md5(bytes);
  if (!digest) return CString();
  // A digest has 128 bits and a character carries five, so 25 characters (125 bits) are too few
  // and 26 are needed; the 27th place is the terminator.
  char key[27] = {};
  if (CBase32Compact::Encode(key, digest->data(), static_cast<int>(digest->size())) != 26) return CString();
  return CString(key, 26);
}

// The name's bytes in a page that holds every one of its characters.
std::optional<std::string> ExactBytesIn(UINT page, const std::u16string& name) {
  const std::string bytes = kelo::text::FromUtf16(name, page);
  // The way back to UTF-16 proves that nothing was replaced. "Ł" has no place in 1252, so whatever
  // it turns into there cannot come back as "Ł", and the page is left out.
  if (bytes.empty() || kelo::text::ToUtf16(bytes, page) != name) return std::nullopt;
  return bytes;
}

// The first entry under the name's keys that names it (`names`, where the
// key needs the check).
template <class Entry, class List, class NamesIt>
CManagedObjectPtr<Entry> FindEntryOfName(List& list, const CString& name, NamesIt names) {
  // The lookup passes create as false, so searching adds no entries. An entry that fails its name
  // check does not end the search: the name may still be filed under one of the later keys.
  for (const UserIndexKeyChoice& choice : UserIndexKeys(name)) {
    CManagedObjectPtr<Entry> entry = list.Find(choice.key, false, false);
    if (entry && (!choice.needs_name_check || names(*entry))) return entry;
  }
  return nullptr;
}

bool RemoveEntry(const CKeloStorage& list, LPCSTR key) {
  return key != nullptr && *key != '\0' && list.IsValid() && list.RemoveStorage(key);
}

// Index setters make a missing property.
bool SetIndexText(const CKeloStorage& entry, ULONG id, LPCSTR text) {
  // Null is refused, but an empty text is passed on and stored.
  if (text == nullptr || !entry.IsValid()) return false;
  CKeloProperty property = entry.CreateProperty(id, sofNone);
  return property.IsValid() && property.SetValueString(text, false, true);
}

}  // namespace

CString UserIndexKey(const CString& name) {
  return KeyOfBytes(kelo::text::SingleByteFormOf(std::string_view(name.GetString(), name.GetLength())));
}

// The order matters, because the search takes the first match and only the first key can go
// without a name check.
std::vector<UserIndexKeyChoice> UserIndexKeys(const CString& name) {
  std::vector<UserIndexKeyChoice> keys;
  auto add = [&keys](const CString& key) {
    if (key.IsEmpty()) return;
    // A repeated key is dropped and the earlier one keeps its flag, so the first key's flag stands
    // even when a page below yields the same key. "Müller" has the same bytes in 1252 and 1250 (ü
    // is FC in both) and no exact form in 1251 or 1253, so the four pages give it one key between
    // them.
    for (const UserIndexKeyChoice& known : keys)
      if (known.key == key) return;
    keys.push_back({key, true});
  };
  add(UserIndexKey(name));
  // An empty name, or a failed digest, ends here; front() below needs at least one key.
  if (keys.empty()) return keys;
  keys.front().needs_name_check = kelo::text::IsMultiByteCodePage(GetACP());
  add(KeyOfBytes(std::string_view(name.GetString(), name.GetLength())));
  const std::u16string wide = name.ToUtf16();
  for (UINT page : kFilingPages)
    if (const std::optional<std::string> bytes = ExactBytesIn(page, wide)) add(KeyOfBytes(*bytes));
  return keys;
}

// Entries.

CKeloStoreGroupIndex::CKeloStoreGroupIndex(const CKeloStorage& storage) {
  // A storage of another class is not attached, which leaves the object without a node; the
  // HasNode tests in the methods rely on this.
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreGroupIndex::GetClassId() { return kGroupIndexClass; }

bool CKeloStoreGroupIndex::SetGroupStorageName(LPCSTR name) {
  return HasNode() && SetIndexText(storage_, GROUP_STORAGE_NAME, name);
}

bool CKeloStoreGroupIndex::SetGroupName(LPCSTR name) { return HasNode() && SetIndexText(storage_, GROUP_NAME, name); }

CKeloStoreUserIndex::CKeloStoreUserIndex(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreUserIndex::GetClassId() { return kUserIndexClass; }

bool CKeloStoreUserIndex::SetUserStorageName(LPCSTR name) {
  return HasNode() && SetIndexText(storage_, USER_STORAGE_NAME, name);
}

// Lists.

CKeloStoreGroupIndices::CKeloStoreGroupIndices(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreGroupIndices::GetClassId() { return kGroupIndicesClass; }
LPCSTR CKeloStoreGroupIndices::GetStorageName() { return "GroupIndices"; }

LONG CKeloStoreGroupIndices::GetCount() const { return HasNode() ? CountChildren(storage_) : 0; }

CManagedObjectPtr<CKeloStoreGroupIndex> CKeloStoreGroupIndices::GetFirst() {
  if (!HasNode()) return nullptr;
  // A fresh enumerator is taken for each walk, so entries added or removed since the last one do
  // not leave it at an old position.
  entries_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  CKeloStorage child = entries_.GetFirst();
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreGroupIndex>(child);
}

CManagedObjectPtr<CKeloStoreGroupIndex> CKeloStoreGroupIndices::GetNext() {
  if (!HasNode()) return nullptr;
  CKeloStorage child = entries_.GetNext();
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreGroupIndex>(child);
}

CManagedObjectPtr<CKeloStoreGroupIndex> CKeloStoreGroupIndices::Find(LPCSTR key, bool create, bool) {
  return FindEntry<CKeloStoreGroupIndex>(storage_, key, create);
}

// A group entry carries the group's name itself, so the check needs no look at the group's node.
CManagedObjectPtr<CKeloStoreGroupIndex> CKeloStoreGroupIndices::FindName(const CString& name) {
  return FindEntryOfName<CKeloStoreGroupIndex>(
      *this, name, [&](const CKeloStoreGroupIndex& entry) { return entry.GetGroupName() == name; });
}

bool CKeloStoreGroupIndices::Remove(LPCSTR key) { return RemoveEntry(storage_, key); }

CKeloStoreUserIndices::CKeloStoreUserIndices(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreUserIndices::GetClassId() { return kUserIndicesClass; }
LPCSTR CKeloStoreUserIndices::GetStorageName() { return "UserIndices"; }

CManagedObjectPtr<CKeloStoreUserIndex> CKeloStoreUserIndices::GetFirst() {
  if (!HasNode()) return nullptr;
  entries_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  CKeloStorage child = entries_.GetFirst();
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreUserIndex>(child);
}

CManagedObjectPtr<CKeloStoreUserIndex> CKeloStoreUserIndices::GetNext() {
  if (!HasNode()) return nullptr;
  CKeloStorage child = entries_.GetNext();
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreUserIndex>(child);
}

CManagedObjectPtr<CKeloStoreUserIndex> CKeloStoreUserIndices::Find(LPCSTR key, bool create, bool) {
  return FindEntry<CKeloStoreUserIndex>(storage_, key, create);
}

// A user entry holds no name, so the check follows it to the user's node and compares the name
// that node is indexed under, which is "Last First" and not the form with a comma. If the user
// list is not valid every check fails, and only a key that needs none can match.
CManagedObjectPtr<CKeloStoreUserIndex> CKeloStoreUserIndices::FindName(const CString& name, const CKeloStorage& users) {
  return FindEntryOfName<CKeloStoreUserIndex>(*this, name, [&](const CKeloStoreUserIndex& entry) {
    const CString node = entry.GetUserStorageName();
    return users.IsValid() && !node.IsEmpty() &&
           CKeloStoreUser(users.GetStorage(node, sofNone)).GetIndexName() == name;
  });
}

bool CKeloStoreUserIndices::Remove(LPCSTR key) { return RemoveEntry(storage_, key); }

// Container.

CKeloStoreUsersIndices::CKeloStoreUsersIndices(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreUsersIndices::GetClassId() { return kUsersIndicesClass; }
LPCSTR CKeloStoreUsersIndices::GetStorageName() { return "UsersIndices"; }

CManagedObjectPtr<CKeloStoreGroupIndices> CKeloStoreUsersIndices::GetGroupIndices(bool create, bool notify) {
  return OpenChildStore<CKeloStoreGroupIndices>(create, notify);
}

CManagedObjectPtr<CKeloStoreUserIndices> CKeloStoreUsersIndices::GetUserIndices(bool create, bool notify) {
  return OpenChildStore<CKeloStoreUserIndices>(create, notify);
}

bool CKeloStoreUsersIndices::GetGroupChoices(CVariantSafeArray& choices) {
  // The group list is made when it is missing, so asking for the choices can write to the file.
  CManagedObjectPtr<CKeloStoreGroupIndices> indices = GetGroupIndices(true, false);
  if (!indices) return false;
  // The count is an upper limit, since entries with a blank name are skipped below.
  ULONG count = static_cast<ULONG>(indices->GetCount());
  const CString unknownGroup = ManagerResourceText(kUserClass, kUserGroupProperty, 0);
  if (!unknownGroup.IsEmpty()) ++count;
  if (count == 0) return false;

  // Every text is gathered first, so that the array is touched only once
  // the whole list is known.
  std::vector<CString> texts;
  if (!unknownGroup.IsEmpty()) texts.push_back(unknownGroup);
  for (CManagedObjectPtr<CKeloStoreGroupIndex> entry = indices->GetFirst(); entry && texts.size() < count;
       entry = indices->GetNext()) {
    CString name = entry->GetGroupName();
    name.TrimLeft();
    if (!name.IsEmpty()) texts.push_back(name);
  }
  // Brings the list to the counted size, which the array is created with. Three entries, one of
  // them blank, and an unknown-group text count as 4 but gather 3 texts, so the last element is an
  // empty string.
  texts.resize(count);
  try {
    CVariantSafeArray array;
    array.Create(VT_BSTR, count, nullptr, 0);
    for (LONG index = 0; index < static_cast<LONG>(count); ++index) {
      CComBSTR text(texts[static_cast<std::size_t>(index)].GetString());
      array.PutElement(&index, static_cast<BSTR>(text));
    }
    // The caller's value is replaced only after the new array is filled, so a failure while
    // building it leaves the old choices in place. Detach then hands the array over without a
    // copy.
    choices.Clear();
    VARIANT made = array.Detach();
    choices.Attach(&made);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace kelo::store

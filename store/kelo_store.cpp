/*
 * Gives access to one node of the storage tree through a single handle, storage_, which Attach
 * sets and the other methods work on. Children are looked up by class or by name and handed out as
 * new store objects, while typed values pass through GetProperty, which opens a property without
 * making one. Inserts and removals made here tell clients only after they have succeeded, and only
 * on request. A new child whose class or copy fails midway is removed again.
 */
#include "store/kelo_store.h"

#include "platform/oleaut/variant.h"
#include "record_format/field.h"

namespace kelo::store {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::eStoreChangeTypes;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CPropertyMap;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::storage::spdInvisible;
using kelo::storage::spdTitle;

namespace {

constexpr char kPackedStream[] = "Packed";

// A default COleDateTime counts as valid and stands for midnight on 30 December 1899, so the
// status has to be set to null explicitly for callers to tell "no date" from a real one.
COleDateTime NullDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::null);
  return date;
}

}  // namespace

COleDateTime KeloDateFromVariant(const VARIANT& value) { return kelo::record_format::DateOf(value); }

// The handle is replaced even when the new one is invalid, so a false result leaves the store
// without a node rather than with its former one.
bool CKeloStore::Attach(const CKeloStorage& storage) {
  storage_ = storage;
  return storage_.IsValid();
}

CString CKeloStore::GetName() const { return storage_.GetName(); }

// sofNoCreate is what keeps the typed setters below from adding properties: an absent one comes
// back invalid and they answer false.
CKeloProperty CKeloStore::GetProperty(ULONG id) const { return storage_.GetProperty(id, sofNoCreate); }

CString CKeloStore::GetPropertyName(ULONG id) const { return GetProperty(id).GetName(); }

bool CKeloStore::IsOfClass(const CKeloStorage& storage, LPCSTR classId) {
  return storage.IsValid() && classId != nullptr && storage.IsClass(classId);
}

// The class decides first: a child found by class id is returned whatever its name, and the
// section name matters only for creation. A null section name therefore makes this a pure lookup,
// which FindChildStore relies on.
CKeloStorage CKeloStore::OpenChildStorage(LPCSTR classId, LPCSTR sectionName, bool create, bool notify) {
  if (!storage_.IsValid()) return CKeloStorage();
  if (classId == nullptr) {
    if (sectionName == nullptr) return CKeloStorage();
    return storage_.GetStorage(sectionName, sofNone);
  }
  CKeloStorage child = storage_.GetStorage(classId, sofNone);
  if (child.IsValid() || sectionName == nullptr || !create) return child;
  // A child under the section name with another class is someone else's
  // node: it is neither taken over nor given this class.
  if (storage_.GetStorage(sectionName, sofNone).IsValid()) return CKeloStorage();
  child = storage_.CreateStorage(sectionName, sofNone);
  if (!child.IsValid()) return child;
  // A node left here without its class would not be found by class, yet would occupy the section
  // name and make each later create attempt stop at the check above. Hence the removal.
  if (!child.SetClass(classId)) {
    storage_.RemoveStorage(sectionName);
    return CKeloStorage();
  }
  // Sent last, so that clients are told of a node that already has its class.
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  return child;
}

CManagedObjectPtr<CKeloStore> CKeloStore::GetChild(LPCOLESTR name) const {
  if (name == nullptr) return nullptr;
  return GetChildA(CString(name));
}

// The result is a plain CKeloStore whatever the child's class; a caller that needs a typed store
// must test the class itself.
CManagedObjectPtr<CKeloStore> CKeloStore::GetChildA(LPCSTR name) const {
  if (name == nullptr || *name == '\0' || !storage_.IsValid()) return nullptr;
  CKeloStorage child = storage_.GetStorage(name, sofNone);
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStore>(child);
}

// Only the name is taken from the given storage, which may sit in another tree; the result is this
// node's own child of that name.
CManagedObjectPtr<CKeloStore> CKeloStore::GetChildNamedAs(const CKeloStorage& storage) const {
  if (!storage.IsValid()) return nullptr;
  return GetChildA(storage.GetName());
}

bool CKeloStore::AddCopyOf(const CKeloStorage& source, bool asChild) {
  if (!storage_.IsValid() || !source.IsValid()) return false;
  if (!asChild) return storage_.AddCopyOf(source, false);
  // A copy that fails must not leave an empty or partial child behind.
  const CString name = source.GetName();
  // With a child of that name already present, the copy runs without the clean-up below, because
  // removing by name after a failure would delete the child that was there before.
  if (name.IsEmpty() || storage_.GetStorage(name, sofNone).IsValid()) {
    return storage_.AddCopyOf(source, true);
  }
  if (storage_.AddCopyOf(source, true)) return true;
  storage_.RemoveStorage(name);
  return false;
}

bool CKeloStore::Merge(const CKeloStorage& source, bool recurse, bool notify, bool force) {
  if (!storage_.IsValid() || !source.IsValid()) return false;
  return storage_.Merge(source, recurse, notify, force);
}

bool CKeloStore::RemoveChild(const CKeloStore* child, bool notify) {
  if (child == nullptr || !child->HasNode() || !storage_.IsValid()) return false;
  // The name is read before the removal, which goes by name; the child object's own handle then
  // serves to identify the node in the notification.
  const CString name = child->GetName();
  if (name.IsEmpty() || !storage_.RemoveStorage(name)) return false;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_DELETE, child->GetStorage());
  return true;
}

bool CKeloStore::RemoveChildA(LPCSTR name) {
  if (name == nullptr || *name == '\0' || !storage_.IsValid()) return false;
  return storage_.RemoveStorage(name);
}

// Without a child the change is reported with a null interface, that is, for this node without
// naming a child.
void CKeloStore::NotifyClients(eStoreChangeTypes type, const CKeloStore* child) {
  if (child != nullptr) {
    NotifyClients(type, child->GetStorage());
    return;
  }
  if (storage_.IsValid()) storage_.NotifyClients(type, nullptr);
}

void CKeloStore::NotifyClients(eStoreChangeTypes type, const CKeloStorage& child) {
  if (storage_.IsValid()) storage_.NotifyClients(type, child.GetInterface());
}

void CKeloStore::NotifyClients(eStoreChangeTypes type, const CKeloProperty& child) {
  if (storage_.IsValid()) storage_.NotifyClients(type, child.GetInterface());
}

void CKeloStore::NotifyClients(eStoreChangeTypes type, const CKeloStream& child) {
  if (storage_.IsValid()) storage_.NotifyClients(type, child.GetInterface());
}

bool CKeloStore::Commit() { return storage_.IsValid() && storage_.Commit(); }

// A property must share at least one display bit with the mask, so a mask of 0 collects nothing.
// Invisible ones are dropped before that unless asked for. With skipEmpty, a property whose built
// text is empty is left out, except that one with the title bit stays.
bool CKeloStore::CollectProperties(CPropertyMap& map, ULONG displayMask, bool skipEmpty,
                                   bool includeInvisible) const {
  if (!storage_.IsValid()) return false;
  CKeloPropertyEnumerator enumerator(storage_.GetPropertyEnumerator());
  for (CKeloProperty property = enumerator.GetFirst(); property.IsValid(); property = enumerator.GetNext()) {
    const ULONG display = property.GetDisplay();
    if ((display & spdInvisible) != 0 && !includeInvisible) continue;
    if ((display & displayMask) == 0) continue;
    if (skipEmpty && (display & spdTitle) == 0 && property.Build().IsEmpty()) continue;
    map.Add(property);
  }
  // The answer comes from the map's count, not from a tally of this call, so entries the caller
  // put in earlier can count too.
  return map.GetCount(false) > 0;
}

// Stops at the first required property that is empty and reports its id. The id is written in that
// case only: a store without a node also answers false but leaves it untouched, so a caller that
// needs to tell the two apart should preset it.
bool CKeloStore::CheckRequired(ULONG* id) const {
  if (!storage_.IsValid()) return false;
  CKeloPropertyEnumerator enumerator(storage_.GetPropertyEnumerator());
  for (CKeloProperty property = enumerator.GetFirst(); property.IsValid(); property = enumerator.GetNext()) {
    if ((property.GetUi() & spuRequired) != 0 && property.IsEmpty()) {
      if (id != nullptr) *id = property.GetId();
      return false;
    }
  }
  return true;
}

CManagedObjectPtr<CKeloStoreStream> CKeloStore::OpenStoreStream(bool create, bool notify) {
  if (!storage_.IsValid()) return nullptr;
  const CString name = GetName();
  CKeloStream stream;
  // A node without a name can only use the packed stream, and for the same reason nothing is
  // created for it further down.
  if (!name.IsEmpty()) stream = storage_.GetStream(name, sofNone);
  if (!stream.IsValid()) stream = storage_.GetStream(kPackedStream, sofNone);
  if (!stream.IsValid() && create && !name.IsEmpty()) {
    stream = storage_.CreateStream(name, sofNone);
    if (stream.IsValid() && notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, stream);
  }
  if (!stream.IsValid()) return nullptr;
  CKeloStream clone = stream.Clone();
  if (!clone.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreStream>(clone);
}

CString CKeloStore::GetPropertyText(ULONG id) const { return GetProperty(id).Build(); }

ULONG CKeloStore::GetPropertyNumber(ULONG id) const { return GetProperty(id).GetValueULong(); }

COleDateTime CKeloStore::GetPropertyDate(ULONG id) const {
  CKeloProperty property = GetProperty(id);
  if (!property.IsValid() || !property.HasValue()) return NullDate();
  return KeloDateFromVariant(property.GetValue());
}

// A null text is refused and does not clear the value; an empty text is passed on to the property
// like any other.
bool CKeloStore::SetPropertyText(ULONG id, LPCSTR text, bool notify) {
  if (text == nullptr) return false;
  CKeloProperty property = GetProperty(id);
  return property.IsValid() && property.SetValueString(text, notify, true);
}

bool CKeloStore::SetPropertyNumber(ULONG id, ULONG value, bool notify) {
  CKeloProperty property = GetProperty(id);
  return property.IsValid() && property.SetValueULong(value, notify, true);
}

bool CKeloStore::SetPropertyDate(ULONG id, const COleDateTime& date, bool notify) {
  CKeloProperty property = GetProperty(id);
  return property.IsValid() && property.SetValueDate(date, notify, true);
}

}  // namespace kelo::store

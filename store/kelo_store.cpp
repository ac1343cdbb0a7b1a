#include "store/kelo_store.h"

#include "platform/oleaut/variant.h"
#include "record_format/field.h"

namespace {

constexpr char kPackedStream[] = "Packed";

COleDateTime NullDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::null);
  return date;
}

}  // namespace

COleDateTime KeloDateFromVariant(const VARIANT& value) { return kelo::record_format::DateOf(value); }

bool CKeloStore::Attach(const CKeloStorage& storage) {
  m_storage = storage;
  return m_storage.IsValid();
}

CString CKeloStore::GetName() const { return m_storage.GetName(); }

CKeloProperty CKeloStore::GetProperty(ULONG id) const { return m_storage.GetProperty(id, sofNoCreate); }

CString CKeloStore::GetPropertyName(ULONG id) const { return GetProperty(id).GetName(); }

bool CKeloStore::IsOfClass(const CKeloStorage& storage, LPCSTR classId) {
  return storage.IsValid() && classId != nullptr && storage.IsClass(classId);
}

CKeloStorage CKeloStore::OpenChildStorage(LPCSTR classId, LPCSTR sectionName, bool create, bool notify) {
  if (!m_storage.IsValid()) return CKeloStorage();
  if (classId == nullptr) {
    if (sectionName == nullptr) return CKeloStorage();
    return m_storage.GetStorage(sectionName, sofNone);
  }
  CKeloStorage child = m_storage.GetStorage(classId, sofNone);
  if (child.IsValid() || sectionName == nullptr || !create) return child;
  // A child under the section name with another class is someone else's
  // node: it is neither taken over nor given this class.
  if (m_storage.GetStorage(sectionName, sofNone).IsValid()) return CKeloStorage();
  child = m_storage.CreateStorage(sectionName, sofNone);
  if (!child.IsValid()) return child;
  if (!child.SetClass(classId)) {
    m_storage.RemoveStorage(sectionName);
    return CKeloStorage();
  }
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  return child;
}

CManagedObjectPtr<CKeloStore> CKeloStore::GetChild(LPCOLESTR name) const {
  if (name == nullptr) return nullptr;
  return GetChildA(CString(name));
}

CManagedObjectPtr<CKeloStore> CKeloStore::GetChildA(LPCSTR name) const {
  if (name == nullptr || *name == '\0' || !m_storage.IsValid()) return nullptr;
  CKeloStorage child = m_storage.GetStorage(name, sofNone);
  if (!child.IsValid()) return nullptr;
  return CManagedObjectPtr<CKeloStore>(new CKeloStore(child));
}

CManagedObjectPtr<CKeloStore> CKeloStore::GetChildNamedAs(const CKeloStorage& storage) const {
  if (!storage.IsValid()) return nullptr;
  return GetChildA(storage.GetName());
}

bool CKeloStore::AddCopyOf(const CKeloStorage& source, bool asChild) {
  if (!m_storage.IsValid() || !source.IsValid()) return false;
  if (!asChild) return m_storage.AddCopyOf(source, false);
  // A copy that fails must not leave an empty or partial child behind.
  const CString name = source.GetName();
  if (name.IsEmpty() || m_storage.GetStorage(name, sofNone).IsValid()) {
    return m_storage.AddCopyOf(source, true);
  }
  if (m_storage.AddCopyOf(source, true)) return true;
  m_storage.RemoveStorage(name);
  return false;
}

bool CKeloStore::Merge(const CKeloStorage& source, bool recurse, bool notify, bool force) {
  if (!m_storage.IsValid() || !source.IsValid()) return false;
  return m_storage.Merge(source, recurse, notify, force);
}

bool CKeloStore::RemoveChild(const CKeloStore* child, bool notify) {
  if (child == nullptr || !child->HasNode() || !m_storage.IsValid()) return false;
  const CString name = child->GetName();
  if (name.IsEmpty() || !m_storage.RemoveStorage(name)) return false;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_DELETE, child->GetStorage());
  return true;
}

bool CKeloStore::RemoveChildA(LPCSTR name) {
  if (name == nullptr || *name == '\0' || !m_storage.IsValid()) return false;
  return m_storage.RemoveStorage(name);
}

void CKeloStore::NotifyClients(eStoreChangeTypes type, const CKeloStore* child) {
  if (child != nullptr) {
    NotifyClients(type, child->GetStorage());
    return;
  }
  if (m_storage.IsValid()) m_storage.NotifyClients(type, nullptr);
}

void CKeloStore::NotifyClients(eStoreChangeTypes type, const CKeloStorage& child) {
  if (m_storage.IsValid()) m_storage.NotifyClients(type, child.GetInterface());
}

void CKeloStore::NotifyClients(eStoreChangeTypes type, const CKeloProperty& child) {
  if (m_storage.IsValid()) m_storage.NotifyClients(type, child.GetInterface());
}

void CKeloStore::NotifyClients(eStoreChangeTypes type, const CKeloStream& child) {
  if (m_storage.IsValid()) m_storage.NotifyClients(type, child.GetInterface());
}

bool CKeloStore::Commit() { return m_storage.IsValid() && m_storage.Commit(); }

bool CKeloStore::CollectProperties(CPropertyMap& map, ULONG displayMask, bool skipEmpty,
                                   bool includeInvisible) const {
  if (!m_storage.IsValid()) return false;
  CKeloPropertyEnumerator enumerator(m_storage.GetPropertyEnumerator());
  for (CKeloProperty property = enumerator.GetFirst(); property.IsValid(); property = enumerator.GetNext()) {
    const ULONG display = property.GetDisplay();
    if ((display & spdInvisible) != 0 && !includeInvisible) continue;
    if ((display & displayMask) == 0) continue;
    if (skipEmpty && (display & spdTitle) == 0 && property.Build().IsEmpty()) continue;
    map.Add(property);
  }
  return map.GetCount(false) > 0;
}

bool CKeloStore::CheckRequired(ULONG* id) const {
  if (!m_storage.IsValid()) return false;
  CKeloPropertyEnumerator enumerator(m_storage.GetPropertyEnumerator());
  for (CKeloProperty property = enumerator.GetFirst(); property.IsValid(); property = enumerator.GetNext()) {
    if ((property.GetUi() & spuRequired) != 0 && property.IsEmpty()) {
      if (id != nullptr) *id = property.GetId();
      return false;
    }
  }
  return true;
}

CManagedObjectPtr<CKeloStoreStream> CKeloStore::OpenStoreStream(bool create, bool notify) {
  if (!m_storage.IsValid()) return nullptr;
  const CString name = GetName();
  CKeloStream stream;
  if (!name.IsEmpty()) stream = m_storage.GetStream(name, sofNone);
  if (!stream.IsValid()) stream = m_storage.GetStream(kPackedStream, sofNone);
  if (!stream.IsValid() && create && !name.IsEmpty()) {
    stream = m_storage.CreateStream(name, sofNone);
    if (stream.IsValid() && notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, stream);
  }
  if (!stream.IsValid()) return nullptr;
  CKeloStream clone = stream.Clone();
  if (!clone.IsValid()) return nullptr;
  return CManagedObjectPtr<CKeloStoreStream>(new CKeloStoreStream(clone));
}

CString CKeloStore::GetPropertyText(ULONG id) const { return GetProperty(id).Build(); }

ULONG CKeloStore::GetPropertyNumber(ULONG id) const { return GetProperty(id).GetValueULong(); }

COleDateTime CKeloStore::GetPropertyDate(ULONG id) const {
  CKeloProperty property = GetProperty(id);
  if (!property.IsValid() || !property.HasValue()) return NullDate();
  return KeloDateFromVariant(property.GetValue());
}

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

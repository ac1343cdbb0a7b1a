#include "store/kelo_store_counters.h"

#include "corelib/storage_client/wrapper_support.h"
#include "store/list_helpers.h"
#include "store/section_table.h"

using kelo::store::Section;
using kelo::store::SectionClass;

namespace {

constexpr ULONG kPropCaption = 3;
constexpr ULONG kPropValue = 4;
constexpr ULONG kPropKind = 5;

CString LoadText(UINT id) { return kelo::corelib::AnsiOf(kelo::corelib::TextArgument(kelo::store::TextId(id))); }

CManagedObjectPtr<CKeloStoreCounter> Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return new CKeloStoreCounter(child);
}

ULONG TypeOfKind(ULONG kind) {
  switch (kind) {
    case CKeloStoreCounter::OPERATING_TIME:
    case CKeloStoreCounter::REMAINING_TIME:
      return sptDuration;
    case CKeloStoreCounter::COUNT:
    case CKeloStoreCounter::EVENTS:
      return sptNumber;
    default:
      return sptNone;
  }
}

}  // namespace

// --- CKeloStoreCounters ----------------------------------------------------

CKeloStoreCounters::CKeloStoreCounters(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreCounters::GetClassId() { return SectionClass(Section::CounterList); }
LPCSTR CKeloStoreCounters::GetStorageName() { return "Counters"; }
bool CKeloStoreCounters::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

bool CKeloStoreCounters::SetDefaults() {
  return kelo::store::SetCaption(m_storage, kPropCaption, GetClassId(), spdTitle);
}

bool CKeloStoreCounters::AddCounter(LPCOLESTR name, CKeloStoreCounter* counter, bool notify) {
  if (name == nullptr || counter == nullptr || !IsValid()) return false;
  if (m_storage.GetStorage(name, sofNone).IsValid()) return true;
  if (counter->IsValid()) return false;
  CKeloStorage child = kelo::store::CreateChildOfClass(m_storage, name, CKeloStoreCounter::GetClassId());
  if (!child.IsValid()) return false;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  if (!counter->Attach(child)) return false;
  return counter->Init();
}

bool CKeloStoreCounters::HasCounters() const {
  CKeloStorageEnumerator children(m_storage.GetStorageEnumerator());
  return children.GetFirst().IsValid();
}

LONG CKeloStoreCounters::GetCount() const { return kelo::store::CountChildren(m_storage); }

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreCounters::GetFirst() {
  m_counters = CKeloStorageEnumerator(m_storage.GetStorageEnumerator());
  return Wrap(m_counters.GetFirst());
}

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreCounters::GetNext() { return Wrap(m_counters.GetNext()); }

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreCounters::GetCounter(LPCSTR name) const {
  if (name == nullptr || !IsValid()) return nullptr;
  return Wrap(m_storage.GetStorage(name, sofNone));
}

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreCounters::GetCounter(LPCOLESTR name) const {
  if (name == nullptr) return nullptr;
  return GetCounter(static_cast<LPCSTR>(kelo::corelib::AnsiOf(CComBSTR(name))));
}

// --- CKeloStoreCounter -----------------------------------------------------

CKeloStoreCounter::CKeloStoreCounter(ULONG kind, LPCSTR name, LPCSTR format, LPCSTR mask)
    : m_kind(kind), m_nameText(name ? name : ""), m_formatText(format ? format : ""), m_maskText(mask ? mask : "") {}

CKeloStoreCounter::CKeloStoreCounter(ULONG kind, UINT nameId, UINT formatId, UINT maskId)
    : m_kind(kind), m_nameText(LoadText(nameId)), m_formatText(LoadText(formatId)), m_maskText(LoadText(maskId)) {}

LPCSTR CKeloStoreCounter::GetClassId() { return SectionClass(Section::Counter); }
bool CKeloStoreCounter::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

bool CKeloStoreCounter::Init() {
  if (!IsValid()) return false;
  kelo::store::SetCaption(m_storage, kPropCaption, GetClassId(), spdTitle);

  CKeloProperty value = m_storage.CreateProperty(kPropValue);
  if (value.IsValid()) {
    if (!m_nameText.IsEmpty()) value.SetName(static_cast<LPCSTR>(m_nameText));
    if (!m_formatText.IsEmpty()) value.SetFormat(static_cast<LPCSTR>(m_formatText));
    if (!m_maskText.IsEmpty()) value.SetMask(static_cast<LPCSTR>(m_maskText));
    value.SetDisplay(spdNone);
    value.SetControl(spcStatic);
    if (ULONG type = TypeOfKind(m_kind); type != sptNone) value.SetType(type);
  }

  CKeloProperty kind = m_storage.CreateProperty(kPropKind);
  if (kind.IsValid()) kind.SetValueULong(m_kind, false, true);
  return true;
}

CString CKeloStoreCounter::GetValueText() const { return GetPropertyText(kPropValue); }

CComVariant CKeloStoreCounter::GetValue() const {
  CKeloProperty value = GetProperty(kPropValue);
  return value.IsValid() ? value.GetValue() : CComVariant();
}

bool CKeloStoreCounter::SetValueText(LPCSTR text, bool notify) {
  if (text == nullptr || !IsValid()) return false;
  CKeloProperty value = m_storage.CreateProperty(kPropValue);
  return value.IsValid() && value.SetValueString(text, notify, true);
}

CString CKeloStoreCounter::GetValueName() const { return GetPropertyName(kPropValue); }

ULONG CKeloStoreCounter::GetKind() const { return GetPropertyNumber(kPropKind); }

CString CKeloStoreCounter::GetFormatOf(ULONG id) const {
  CKeloProperty property = GetProperty(id);
  return property.IsValid() ? property.GetFormat() : CString();
}

CString CKeloStoreCounter::GetMaskOf(ULONG id) const {
  CKeloProperty property = GetProperty(id);
  return property.IsValid() ? property.GetMask() : CString();
}

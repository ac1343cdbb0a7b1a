/*
 * Keeps a list of counters as child storages of one section, each child holding a caption, a value
 * and a kind. A counter starts either as a definition in memory or as a wrapper around an existing
 * child. AddCounter joins the two: it creates the child, attaches the definition to it and lets
 * Init write the texts and the kind. Reading goes through the node afterwards, while the lookups
 * and the GetFirst/GetNext walk return a new wrapper for each child found.
 */
#include "store/kelo_store_counters.h"

#include "platform/corelib/storage_client/wrapper_support.h"
#include "store/list_helpers.h"

namespace kelo::store {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::storage::spcStatic;
using kelo::storage::spdNone;
using kelo::storage::spdTitle;
using kelo::storage::sptDuration;
using kelo::storage::sptNone;
using kelo::storage::sptNumber;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace counters = kelo::record_format::counters;
using kelo::record_format::SectionClass;

namespace {

constexpr ULONG kPropCaption = counters::kCaption.id;
constexpr ULONG kPropValue = counters::kValue.id;
constexpr ULONG kPropKind = counters::kKind.id;

CString LoadText(UINT id) { return kelo::corelib::AnsiOf(kelo::corelib::TextArgument(kelo::store::TextId(id))); }

// Turns an invalid storage into null, which is how callers see both the end of a walk and a name
// that is not there.
CManagedObjectPtr<CKeloStoreCounter> Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreCounter>(child);
}

// A kind outside the four listed gives sptNone, which Init takes as a sign to leave the value's
// type unset.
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

LPCSTR CKeloStoreCounters::GetClassId() { return SectionClass(counters::kSection); }
LPCSTR CKeloStoreCounters::GetStorageName() { return counters::kStorageName; }
bool CKeloStoreCounters::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

bool CKeloStoreCounters::SetDefaults() {
  return kelo::store::SetCaption(storage_, kPropCaption, GetClassId(), spdTitle);
}

bool CKeloStoreCounters::AddCounter(LPCOLESTR name, CKeloStoreCounter* counter, bool notify) {
  if (name == nullptr || counter == nullptr || !IsValid()) return false;
  // This test comes before the one on the counter, so a counter that already holds a node gets
  // true for a taken name and false for a free one.
  if (storage_.GetStorage(name, sofNone).IsValid()) return true;
  if (counter->IsValid()) return false;
  CKeloStorage child = kelo::store::CreateChildOfClass(storage_, name, CKeloStoreCounter::GetClassId());
  if (!child.IsValid()) return false;
  // Clients are told before Attach and Init run, so a handler that reads the child at once does
  // not yet find the value texts or the kind.
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  if (!counter->Attach(child)) return false;
  return counter->Init();
}

bool CKeloStoreCounters::HasCounters() const {
  // A local enumerator leaves counters_ alone, so asking this in the middle of a GetFirst/GetNext
  // walk does not move the walk.
  CKeloStorageEnumerator children(storage_.GetStorageEnumerator());
  return children.GetFirst().IsValid();
}

LONG CKeloStoreCounters::GetCount() const { return kelo::store::CountChildren(storage_); }

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreCounters::GetFirst() {
  // Each GetFirst starts over with a new enumerator. GetNext continues from the shared counters_,
  // so one list object supports one walk at a time, and GetFirst has to come first.
  counters_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  return Wrap(counters_.GetFirst());
}

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreCounters::GetNext() { return Wrap(counters_.GetNext()); }

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreCounters::GetCounter(LPCSTR name) const {
  if (name == nullptr || !IsValid()) return nullptr;
  return Wrap(storage_.GetStorage(name, sofNone));
}

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreCounters::GetCounter(LPCOLESTR name) const {
  if (name == nullptr) return nullptr;
  // The cast selects the LPCSTR overload. The converted temporary lives until the full expression
  // ends, so the pointer stays good during the lookup.
  return GetCounter(static_cast<LPCSTR>(kelo::corelib::AnsiOf(CComBSTR(name))));
}

// --- CKeloStoreCounter -----------------------------------------------------

CKeloStoreCounter::CKeloStoreCounter(ULONG kind, LPCSTR name, LPCSTR format, LPCSTR mask)
    : kind_(kind), name_text_(name ? name : ""), format_text_(format ? format : ""), mask_text_(mask ? mask : "") {}

// The texts are loaded here and kept in the counter's own strings; Init later uses those and does
// not go back to the string table.
CKeloStoreCounter::CKeloStoreCounter(ULONG kind, UINT nameId, UINT formatId, UINT maskId)
    : kind_(kind), name_text_(LoadText(nameId)), format_text_(LoadText(formatId)), mask_text_(LoadText(maskId)) {}

LPCSTR CKeloStoreCounter::GetClassId() { return SectionClass(counters::kEntry); }
bool CKeloStoreCounter::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

// Meant for a counter built from a definition. One opened over an existing node has kind_ 0 and
// empty texts: Init would leave the value's texts alone but overwrite the stored kind with 0.
bool CKeloStoreCounter::Init() {
  if (!IsValid()) return false;
  kelo::store::SetCaption(storage_, kPropCaption, GetClassId(), spdTitle);

  CKeloProperty value = storage_.CreateProperty(kPropValue);
  if (value.IsValid()) {
    if (!name_text_.IsEmpty()) value.SetName(static_cast<LPCSTR>(name_text_));
    if (!format_text_.IsEmpty()) value.SetFormat(static_cast<LPCSTR>(format_text_));
    if (!mask_text_.IsEmpty()) value.SetMask(static_cast<LPCSTR>(mask_text_));
    value.SetDisplay(spdNone);
    value.SetControl(spcStatic);
    if (ULONG type = TypeOfKind(kind_); type != sptNone) value.SetType(type);
  }

  CKeloProperty kind = storage_.CreateProperty(kPropKind);
  if (kind.IsValid()) kind.SetValueULong(kind_, false, true);
  return true;
}

CString CKeloStoreCounter::GetValueText() const { return GetPropertyText(kPropValue); }

CComVariant CKeloStoreCounter::GetValue() const {
  CKeloProperty value = GetProperty(kPropValue);
  return value.IsValid() ? value.GetValue() : CComVariant();
}

bool CKeloStoreCounter::SetValueText(LPCSTR text, bool notify) {
  if (text == nullptr || !IsValid()) return false;
  CKeloProperty value = storage_.CreateProperty(kPropValue);
  return value.IsValid() && value.SetValueString(text, notify, true);
}

CString CKeloStoreCounter::GetValueName() const { return GetPropertyName(kPropValue); }

// Reads the stored kind, not kind_, so a definition's kind shows up here only after Init has
// written it.
ULONG CKeloStoreCounter::GetKind() const { return kelo::record_format::Read(storage_, counters::kKind); }

CString CKeloStoreCounter::GetFormatOf(ULONG id) const {
  CKeloProperty property = GetProperty(id);
  return property.IsValid() ? property.GetFormat() : CString();
}

CString CKeloStoreCounter::GetMaskOf(ULONG id) const {
  CKeloProperty property = GetProperty(id);
  return property.IsValid() ? property.GetMask() : CString();
}

}  // namespace kelo::store

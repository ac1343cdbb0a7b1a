#include "store/kelo_store_transfers.h"

#include <cstdlib>

#include "platform/atl/ccombstr.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/date_time/ole_date_time_ext.h"
#include "store/store_property_helpers.h"

namespace kelo::store {

using kelo::corelib::COleDateTimeExt;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kListClass[] = "{86731AF7-85B2-43CB-AD6C-CE498D4E9929}";
constexpr char kListName[] = "KeloTransfers";
constexpr char kTypeClass[] = "{69F870A9-5A28-4445-94A8-A2CFC910CC7D}";
constexpr char kRecordClass[] = "{C68335B6-72A9-48BF-B52B-7CF1A85E8174}";
constexpr char kRecordName[] = "KeloTransfer";
constexpr char kTimeFormat[] = "%Y%m%d%H%M%S";
// Kind 3 has one record, keyed by 32 zeros.
constexpr char kConstantKey[] = "00000000000000000000000000000000";

struct KindRow {
  LONG kind;
  const char16_t* name;
  LONG mode;
};
constexpr KindRow kKinds[] = {
    {CKeloStoreTransferTypes::PRODUCT_STATE, u"tProductState", 1},
    {CKeloStoreTransferTypes::CLEARING_PULL, u"tClearingPull", 1},
    {CKeloStoreTransferTypes::CLEARING_PUSH, u"tClearingPush", 2},
    {CKeloStoreTransferTypes::MSI, u"tMsi", 1},
    {CKeloStoreTransferTypes::CONFIG_STOCK, u"tConfigStock", 1},
    {CKeloStoreTransferTypes::CONFIG_DEVICES, u"tConfigDevices", 1},
    {CKeloStoreTransferTypes::CONFIG_LINKS, u"tConfigLinks", 1},
};

const KindRow* FindKind(LONG kind) {
  for (const KindRow& row : kKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

COleDateTime NullDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::null);
  return date;
}

CString FormatTime(const COleDateTime& time) {
  if (time.GetStatus() != COleDateTime::valid) return CString();
  return time.Format(kTimeFormat);
}

}  // namespace

// --- kinds and values -------------------------------------------------------

LPCOLESTR CKeloStoreTransferTypes::GetName(LONG kind) {
  const KindRow* row = FindKind(kind);
  return row != nullptr ? row->name : nullptr;
}

LONG CKeloStoreTransferValues::ModeOfKind(LONG kind) {
  const KindRow* row = FindKind(kind);
  return row != nullptr ? row->mode : 0;
}

// --- the list ---------------------------------------------------------------

CKeloStoreTransfers::CKeloStoreTransfers(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreTransfers::GetClassId() { return kListClass; }
LPCSTR CKeloStoreTransfers::GetStorageName() { return kListName; }

CManagedObjectPtr<CKeloStoreTransferType> CKeloStoreTransfers::GetTransferType(LONG kind, bool create, bool notify) {
  return CKeloStoreTransferType::GetTransferType(storage_, kind, create, notify);
}

CManagedObjectPtr<CKeloStoreTransfer> CKeloStoreTransfers::GetTransfer(LONG kind, const CKeloStoreTransferValues* values,
                                                                        bool create, bool notify) {
  CManagedObjectPtr<CKeloStoreTransferType> type = GetTransferType(kind, create, notify);
  if (!type) return nullptr;
  return type->GetTransfer(kind, values, create, notify);
}

bool CKeloStoreTransfers::TestTransfer(LONG kind, const CKeloStoreTransferValues& values) {
  CManagedObjectPtr<CKeloStoreTransfer> record = GetTransfer(kind, &values, false, false);
  return !record || record->Differs(values);
}

bool CKeloStoreTransfers::StoreTransfer(LONG kind, const CKeloStoreTransferValues& values) {
  CManagedObjectPtr<CKeloStoreTransfer> record = GetTransfer(kind, &values, true, false);
  if (!record) return false;
  record->StoreValues(&values);
  return true;
}

// --- the records of one kind ------------------------------------------------

CKeloStoreTransferType::CKeloStoreTransferType(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreTransferType::GetClassId() { return kTypeClass; }

CManagedObjectPtr<CKeloStoreTransferType> CKeloStoreTransferType::GetTransferType(const CKeloStorage& storage,
                                                                                   LONG kind, bool create,
                                                                                   bool notify) {
  LPCOLESTR name = CKeloStoreTransferTypes::GetName(kind);
  if (!storage.IsValid() || name == nullptr) return nullptr;
  CKeloStorage child = storage.GetStorage(name, sofNone);
  if (!child.IsValid() && create) {
    child = storage.CreateStorage(name, sofNone);
    if (!child.IsValid()) return nullptr;
    if (!child.SetClass(kTypeClass)) {
      storage.RemoveStorage(name);
      return nullptr;
    }
    if (notify) storage.NotifyClients(STORE_CHANGE_TYPE_INSERT, child.GetDispatch());
  }
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreTransferType> type = MakeManaged<CKeloStoreTransferType>(child);
  if (!type->HasNode()) return nullptr;
  return type;
}

CManagedObjectPtr<CKeloStoreTransfer> CKeloStoreTransferType::GetTransfer(LONG kind,
                                                                          const CKeloStoreTransferValues* values,
                                                                          bool create, bool notify) {
  return LookUpTransfer(storage_, kind, values, create, notify);
}

CManagedObjectPtr<CKeloStoreTransfer> CKeloStoreTransferType::LookUpTransfer(const CKeloStorage& storage, LONG kind,
                                                                             const CKeloStoreTransferValues* values,
                                                                             bool create, bool notify) {
  if (!storage.IsValid()) return nullptr;
  CComBSTR name;
  if (values != nullptr) {
    LPCSTR key = kConstantKey;
    if (kind != CKeloStoreTransferTypes::CLEARING_PUSH && !values->GetText().IsEmpty()) key = values->GetText();
    name = CKeloStorage::MakeCompactNameOfHex(key);
  } else {
    name = kRecordName;
  }
  if (name.Length() == 0) return nullptr;
  CKeloStorage child = storage.GetStorage(name.m_str, sofNone);
  bool created = false;
  if (!child.IsValid() && create) {
    child = storage.CreateStorage(name.m_str, sofNone);
    if (!child.IsValid()) return nullptr;
    if (!child.SetClass(kRecordClass)) {
      storage.RemoveStorage(name.m_str);
      return nullptr;
    }
    created = true;
  }
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreTransfer> record = MakeManaged<CKeloStoreTransfer>(child);
  if (!record->HasNode()) return nullptr;
  if (created) {
    record->SetDefaults();
    record->StoreValues(values);
    if (notify) storage.NotifyClients(STORE_CHANGE_TYPE_INSERT, child.GetDispatch());
  }
  return record;
}

// --- one record -------------------------------------------------------------

CKeloStoreTransfer::CKeloStoreTransfer(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreTransfer::GetClassId() { return kRecordClass; }
LPCSTR CKeloStoreTransfer::GetStorageName() { return kRecordName; }

bool CKeloStoreTransfer::Write(ULONG id, const VARIANT& value) {
  return kelo::store::WriteValue(storage_, id, value, false);
}

bool CKeloStoreTransfer::SetMode(ULONG mode) { return Write(MODE, CComVariant(static_cast<unsigned int>(mode), VT_UI4)); }
bool CKeloStoreTransfer::SetTimeText(LPCSTR text) { return text != nullptr && Write(TIME, CComVariant(text)); }
bool CKeloStoreTransfer::SetTime(const COleDateTime& time) { return SetTimeText(FormatTime(time)); }
bool CKeloStoreTransfer::SetTimeNow() { return SetTime(COleDateTime::GetCurrentTime()); }
bool CKeloStoreTransfer::SetId(LPCSTR id) { return id != nullptr && Write(ID, CComVariant(id)); }
bool CKeloStoreTransfer::SetText(LPCSTR text) { return text != nullptr && Write(TEXT, CComVariant(text)); }
bool CKeloStoreTransfer::SetText2(LPCSTR text) { return text != nullptr && Write(TEXT2, CComVariant(text)); }

bool CKeloStoreTransfer::NewId() {
  if (!HasNode()) return false;
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) return false;
  OLECHAR text[64] = {};
  if (StringFromGUID2(guid, text, 64) == 0) return false;
  return Write(ID, CComVariant(text));
}

COleDateTime CKeloStoreTransfer::ParseTime(LPCSTR text) {
  if (text == nullptr) return NullDate();
  const CString stamp(text);
  if (stamp.GetLength() <= 13) return NullDate();
  auto field = [&stamp](int first, int length) { return std::atoi(stamp.Mid(first, length).GetString()); };
  return COleDateTime(field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2));
}

COleDateTime CKeloStoreTransfer::GetTime() const {
  CKeloProperty property = GetProperty(TIME);
  if (!property.IsValid() || !property.HasValue()) return NullDate();
  return ParseTime(property.Build());
}

bool CKeloStoreTransfer::StoreValues(const CKeloStoreTransferValues* values) {
  if (!HasNode()) return false;
  if (values == nullptr) {
    SetMode(1);
    SetTimeNow();
    NewId();
    return true;
  }
  SetMode(static_cast<ULONG>(values->GetMode()));
  SetTime(values->GetTime());
  SetId(values->GetId());
  SetText(values->GetText());
  SetText2(values->GetText2());
  return true;
}

bool CKeloStoreTransfer::Differs(const CKeloStoreTransferValues& values) const {
  if (COleDateTimeExt(values.GetTime()).IsValid()) {
    const COleDateTime stored = GetTime();
    if (stored.GetStatus() != COleDateTime::valid) return true;
    // The record keeps whole seconds; a fraction of a second is no change.
    if (ParseTime(FormatTime(values.GetTime())) > stored) return true;
  }
  if (!values.GetText().IsEmpty() && values.GetText() != GetText()) return true;
  if (!values.GetText2().IsEmpty() && values.GetText2() != GetText2()) return true;
  return false;
}

}  // namespace kelo::store

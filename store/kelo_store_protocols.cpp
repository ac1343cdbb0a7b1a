#include "store/kelo_store_protocols.h"

#include "store/store_property_helpers.h"

namespace kelo::store {

using kelo::store::PropertyDefinition;
using Entry = CKeloStoreProtocol;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNoCache;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spcStatic;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::sptDateTime;
using kelo::storage::sptText;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kFileClass[] = "{00A97591-18A3-4BE4-8248-6B653D740763}";
constexpr char kListClass[] = "{2C10E090-B2FF-4126-AB3E-11881DD58C9B}";
constexpr char kListName[] = "Protocols";
constexpr char kEntryClass[] = "{58A90ACF-D5C9-43C3-AC42-F0A0D0D1C511}";
constexpr char kEntryPrefix[] = "Protocol";
constexpr int kNumberDigits = 8;
// Entries are handed out by their number as a LONG (GetNumber), so none is
// numbered beyond the largest LONG; the count after it still fits a ULONG.
constexpr ULONG kLastEntryNumber = 0x7FFFFFFF;

constexpr PropertyDefinition kEntryProperties[] = {
    {Entry::CAPTION, false, false, spdTitle | spdRecord | spdPrint | spdUser, 0, 0, 0, 0, 0},
    {Entry::DATE, true, true, 0, 0, spcStatic, sptDateTime, 0, 0},
    {Entry::ACTION, true, false, 0, 0, spcStatic, sptText, 0, 0},
    {Entry::TYPE, true, false, 0, 0, spcStatic, sptText, 0, 0},
    {Entry::DESCRIPTION, true, false, 0, 0, spcStatic, sptText, 0, 0},
    {Entry::USER, true, false, 0, 0, spcStatic, sptText, 0, 0},
    {Entry::COMMENTS, true, false, 0, 0, spcStatic, sptText, 0, 0},
};

// The properties whose display texts make up an entry's fingerprint, in
// order; the remark date's text follows them.
constexpr ULONG kFingerprintIds[] = {Entry::DATE,        Entry::ACTION, Entry::TYPE,    Entry::DESCRIPTION,
                                     Entry::USER,        Entry::COMMENTS, Entry::REMARK};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// --- the file ---------------------------------------------------------------

CKeloStoreFileProtocol::CKeloStoreFileProtocol(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreFileProtocol::GetClassId() { return kFileClass; }

CManagedObjectPtr<CKeloStoreProtocols> CKeloStoreFileProtocol::GetProtocols(bool create, bool notify) {
  return OpenChildStore<CKeloStoreProtocols>(create, notify);
}

// --- the list ---------------------------------------------------------------

CKeloStoreProtocols::CKeloStoreProtocols(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreProtocols::GetClassId() { return kListClass; }
LPCSTR CKeloStoreProtocols::GetStorageName() { return kListName; }

CString CKeloStoreProtocols::EntryName(ULONG number) {
  CString name;
  name.Format("%s%08lX", kEntryPrefix, static_cast<unsigned long>(number));
  return name;
}

bool CKeloStoreProtocols::SetDefaults() {
  if (!HasNode()) return false;
  storage_.CreateProperty(CAPTION, sofNone);
  CKeloProperty count = storage_.CreateProperty(ENTRY_COUNT, sofNone);
  return count.IsValid() && count.SetValueULong(0, false, true);
}

ULONG CKeloStoreProtocols::GetEntryCount() const {
  if (!HasNode()) return 0;
  return storage_.GetProperty(ENTRY_COUNT, sofNoCache | sofNoCreate).GetValueULong();
}

bool CKeloStoreProtocols::SetEntryCount(ULONG value, bool notify) {
  if (!HasNode()) return false;
  CKeloProperty count = storage_.GetProperty(ENTRY_COUNT, sofNoCache | sofNoCreate);
  return count.IsValid() && count.SetValueULong(value, notify, true);
}

CManagedObjectPtr<CKeloStoreProtocol> CKeloStoreProtocols::GetEntry(ULONG number) const {
  if (!HasNode() || number >= GetEntryCount()) return nullptr;
  CKeloStorage child = storage_.GetStorage(EntryName(number).GetString(), sofNoCache);
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreProtocol> entry = MakeManaged<CKeloStoreProtocol>(child);
  if (!entry->HasNode()) return nullptr;
  return entry;
}

CKeloStorage CKeloStoreProtocols::CreateEntryNode(ULONG* nextCount) {
  if (!HasNode()) return CKeloStorage();
  // Names already taken (by entries written past a stale count) are
  // skipped, so that a new entry never replaces an old one.
  ULONG number = GetEntryCount();
  while (number <= kLastEntryNumber && storage_.GetStorage(EntryName(number).GetString(), sofNoCache).IsValid())
    ++number;
  // A count past the last number is damage: nothing is added behind it.
  if (number > kLastEntryNumber) return CKeloStorage();
  const CString name = EntryName(number);
  CKeloStorage child = storage_.CreateStorage(name.GetString(), sofNoCache);
  if (!child.IsValid()) return child;
  if (!child.SetClass(kEntryClass)) {
    storage_.RemoveStorage(name.GetString());
    return CKeloStorage();
  }
  *nextCount = number + 1;
  return child;
}

bool CKeloStoreProtocols::CountEntry(const CKeloStorage& child, ULONG nextCount) {
  // An entry past the count is one nothing lists: without its count it
  // goes again, so that adding it fails rather than loses it.
  if (SetEntryCount(nextCount, false)) return true;
  storage_.RemoveStorage(child);
  return false;
}

CManagedObjectPtr<CKeloStoreProtocol> CKeloStoreProtocols::AddEntry(bool notify) {
  ULONG next = 0;
  CKeloStorage child = CreateEntryNode(&next);
  if (!child.IsValid() || !CountEntry(child, next)) return nullptr;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  CManagedObjectPtr<CKeloStoreProtocol> entry = MakeManaged<CKeloStoreProtocol>(child);
  entry->SetDefaults();
  return entry;
}

CManagedObjectPtr<CKeloStoreProtocol> CKeloStoreProtocols::AddCopy(const CKeloStoreProtocol* source, bool notify) {
  if (source == nullptr || !source->HasNode()) return nullptr;
  ULONG next = 0;
  CKeloStorage child = CreateEntryNode(&next);
  if (!child.IsValid()) return nullptr;
  if (FAILED(child.GetInterface()->CopyExt(source->GetStorage().GetDispatch(), 0))) {
    storage_.RemoveStorage(child);
    return nullptr;
  }
  if (!CountEntry(child, next)) return nullptr;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  CManagedObjectPtr<CKeloStoreProtocol> entry = MakeManaged<CKeloStoreProtocol>(child);
  if (!entry->HasNode()) return nullptr;
  return entry;
}

// --- one entry --------------------------------------------------------------

CKeloStoreProtocol::CKeloStoreProtocol(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreProtocol::GetClassId() { return kEntryClass; }

bool CKeloStoreProtocol::SetDefaults() {
  if (!HasNode()) return false;
  for (const PropertyDefinition& definition : kEntryProperties) {
    kelo::store::DefineProperty(storage_, kEntryClass, definition);
  }
  return true;
}

CKeloProperty CKeloStoreProtocol::Find(ULONG id) const {
  if (!HasNode()) return CKeloProperty();
  return storage_.GetProperty(id, sofNoCache | sofNoCreate);
}

CString CKeloStoreProtocol::Text(ULONG id) const { return Find(id).Build(); }

bool CKeloStoreProtocol::SetValue(ULONG id, const VARIANT& value, bool notify) {
  return kelo::store::WriteValue(storage_, id, value, notify, sofNoCache);
}

bool CKeloStoreProtocol::SetText(ULONG id, LPCSTR text, bool notify) {
  if (text == nullptr) return false;
  return SetValue(id, CComVariant(text), notify);
}

COleDateTime CKeloStoreProtocol::GetDate(COleDateTime* out) const {
  CKeloProperty property = Find(DATE);
  COleDateTime date;
  date.SetStatus(COleDateTime::null);
  if (property.IsValid() && property.HasValue()) date = KeloDateFromVariant(property.GetValue());
  if (out != nullptr) *out = date;
  return date;
}

CString CKeloStoreProtocol::GetDateText(CString* out) const {
  CString text = Text(DATE);
  if (out != nullptr) *out = text;
  return text;
}

bool CKeloStoreProtocol::SetDate(const COleDateTime& date, bool notify) {
  CComVariant value;
  value.vt = VT_DATE;
  value.date = date;
  return SetValue(DATE, value, notify);
}

bool CKeloStoreProtocol::SetRemarkDate(const COleDateTime& date, bool notify) {
  CComVariant value;
  value.vt = VT_DATE;
  value.date = date;
  return SetValue(REMARK_DATE, value, notify);
}

CString CKeloStoreProtocol::GetRemarkDateText() const {
  CKeloProperty remarkDate = Find(REMARK_DATE);
  CKeloProperty date = Find(DATE);
  if (!remarkDate.IsValid() || !date.IsValid() || !remarkDate.HasValue()) return CString();
  const COleDateTime value = KeloDateFromVariant(remarkDate.GetValue());
  if (value.GetStatus() != COleDateTime::valid) return CString();
  return value.Format(date.GetFormat().GetString());
}

LONG CKeloStoreProtocol::GetNumber() const {
  const CString name = CKeloStore::GetName();
  if (name.GetLength() < kNumberDigits) return -1;
  const CString digits = name.Right(kNumberDigits);
  ULONG number = 0;
  for (int i = 0; i < kNumberDigits; ++i) {
    const int digit = HexDigit(digits[i]);
    if (digit < 0) break;
    number = number * 16 + static_cast<ULONG>(digit);
  }
  return static_cast<LONG>(number);
}

CString CKeloStoreProtocol::GetFingerprint() const {
  CString fingerprint;
  if (!HasNode()) return fingerprint;
  for (ULONG id : kFingerprintIds) fingerprint += Text(id);
  fingerprint += GetRemarkDateText();
  return fingerprint;
}

bool CKeloStoreProtocol::IsSameAs(const CKeloStoreProtocol* other) const {
  if (other == nullptr) return false;
  return GetFingerprint() == other->GetFingerprint();
}

}  // namespace kelo::store

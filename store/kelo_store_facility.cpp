#include "store/kelo_store_facility.h"

#include <cstdlib>
#include <iterator>

#include "platform/com/guid_text.h"

namespace kelo::store {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kPropMode = 4;
constexpr ULONG kPropTime = 5;
constexpr ULONG kPropId = 6;

constexpr LPCSTR kStampFormat = "%Y%m%d%H%M%S";
constexpr int kStampLength = 14;

// The leading decimal digits of a field, as atoi reads them.
int Field(const CString& text, int first, int count) { return std::atoi(text.Mid(first, count).GetString()); }

COleDateTime NullDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::null);
  return date;
}

}  // namespace

// --- Facility --------------------------------------------------------------

CKeloStoreFacility::CKeloStoreFacility(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreFacility::GetClassId() { return "{AD1158B5-6964-4774-8414-AD3065F22021}"; }
LPCSTR CKeloStoreFacility::GetStorageName() { return "KeloFacility"; }
bool CKeloStoreFacility::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CComPtr<IStream> CKeloStoreFacility::GetStream() { return nullptr; }
bool CKeloStoreFacility::Fill(const CKeloStorage&) { return false; }
CString CKeloStoreFacility::ComputeText() { return CString(); }

bool CKeloStoreFacility::Create() {
  if (!IsValid()) return false;
  storage_.SetClass(GetClassId());
  return Fill(storage_);
}

void CKeloStoreFacility::SetMode(ULONG mode) {
  if (!IsValid()) return;
  storage_.CreateProperty(kPropMode).SetValueULong(mode, false, true);
}

void CKeloStoreFacility::SetTimeNow() {
  if (!IsValid()) return;
  CString stamp = COleDateTime::GetCurrentTime().Format(kStampFormat);
  storage_.CreateProperty(kPropTime).SetValueString(stamp.GetString(), false, true);
}

void CKeloStoreFacility::NewId() {
  if (!IsValid()) return;
  GUID id;
  if (FAILED(CoCreateGuid(&id))) return;
  OLECHAR text[64] = {};
  if (StringFromGUID2(id, text, static_cast<int>(std::size(text))) == 0) return;
  storage_.CreateProperty(kPropId).SetValueWide(text, false, true);
}

CString CKeloStoreFacility::GetId() const { return GetPropertyText(kPropId); }

COleDateTime CKeloStoreFacility::GetTime() const {
  CKeloProperty stamp = GetProperty(kPropTime);
  if (!stamp.IsValid()) return NullDate();
  return ParseStamp(stamp.Build());
}

COleDateTime CKeloStoreFacility::ParseStamp(const CString& text) {
  if (text.IsEmpty()) return NullDate();
  COleDateTime date;
  if (text.GetLength() < kStampLength) {
    date.SetStatus(COleDateTime::invalid);
    return date;
  }
  date.SetDateTime(Field(text, 0, 4), Field(text, 4, 2), Field(text, 6, 2), Field(text, 8, 2), Field(text, 10, 2),
                   Field(text, 12, 2));
  return date;
}

// --- Configuration and message ---------------------------------------------

CKeloStoreConfig::CKeloStoreConfig(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreConfig::GetClassId() { return "{63E2CEFA-070E-4166-99F2-768EEF2C008E}"; }
LPCSTR CKeloStoreConfig::GetStorageName() { return "KeloConfig"; }
bool CKeloStoreConfig::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CKeloStoreMessage::CKeloStoreMessage(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreMessage::GetClassId() { return "{866EE280-46DE-47C6-B691-7F919BE33904}"; }
LPCSTR CKeloStoreMessage::GetStorageName() { return "Message"; }
bool CKeloStoreMessage::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

}  // namespace kelo::store

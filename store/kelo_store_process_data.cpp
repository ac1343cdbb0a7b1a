#include "store/kelo_store_process_data.h"

#include "record_format/process_data.h"

namespace kelo::store {

using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace process_data = kelo::record_format::process_data;
using kelo::record_format::Read;

namespace {

COleDateTime NotLoaded() {
  COleDateTime date;
  date.SetStatus(COleDateTime::invalid);
  return date;
}

}  // namespace

CKeloStoreProcessData::CKeloStoreProcessData() : start_(NotLoaded()), end_(NotLoaded()) {}

CKeloStoreProcessData::CKeloStoreProcessData(const CKeloStorage& storage)
    : CKeloStore(storage), start_(NotLoaded()), end_(NotLoaded()) {}

LPCSTR CKeloStoreProcessData::GetClassId() { return kelo::record_format::SectionClass(process_data::kSection); }
LPCSTR CKeloStoreProcessData::GetStorageName() { return kelo::record_format::SectionName(process_data::kSection); }

COleDateTime CKeloStoreProcessData::CachedDate(COleDateTime& cache, kelo::record_format::DateField field,
                                               bool refresh) {
  if (refresh || cache.GetStatus() == COleDateTime::invalid) cache = Read(storage_, field);
  return cache;
}

COleDateTime CKeloStoreProcessData::GetStartDateTime(bool refresh) {
  return CachedDate(start_, process_data::kStart, refresh);
}

COleDateTime CKeloStoreProcessData::GetEndDateTime(bool refresh) {
  return CachedDate(end_, process_data::kEnd, refresh);
}

CString CKeloStoreProcessData::GetStage() const {
  return kelo::record_format::DisplayText(storage_, process_data::kStage.id);
}

CString CKeloStoreProcessData::GetStageFormat() const { return GetProperty(process_data::kStage.id).GetFormat(); }

CString CKeloStoreProcessData::GetChargeNumber() const { return Read(storage_, process_data::kChargeNumber); }

CString CKeloStoreProcessData::GetProgramName() const { return Read(storage_, process_data::kProgramName); }

bool CKeloStoreProcessData::SetChargeNumber(LPCSTR text, bool notify) {
  CKeloProperty property = GetProperty(process_data::kChargeNumber.id);
  if (!property.IsValid() || !Store(property, process_data::kChargeNumber, text, notify, true)) return false;
  property.SetFlags(property.GetFlags() | spfReadOnly);
  return true;
}

}  // namespace kelo::store

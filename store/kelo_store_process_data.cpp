#include "store/kelo_store_process_data.h"

#include "store/section_table.h"

using kelo::store::Section;

namespace {

COleDateTime NotLoaded() {
  COleDateTime date;
  date.SetStatus(COleDateTime::invalid);
  return date;
}

}  // namespace

CKeloStoreProcessData::CKeloStoreProcessData() : m_start(NotLoaded()), m_end(NotLoaded()) {}

CKeloStoreProcessData::CKeloStoreProcessData(const CKeloStorage& storage)
    : CKeloStore(storage), m_start(NotLoaded()), m_end(NotLoaded()) {}

LPCSTR CKeloStoreProcessData::GetClassId() { return kelo::store::SectionClass(Section::ProcessData); }
LPCSTR CKeloStoreProcessData::GetStorageName() { return kelo::store::SectionName(Section::ProcessData); }

COleDateTime CKeloStoreProcessData::CachedDate(COleDateTime& cache, ULONG id, bool refresh) {
  if (refresh || cache.GetStatus() == COleDateTime::invalid) cache = GetPropertyDate(id);
  return cache;
}

COleDateTime CKeloStoreProcessData::GetStartDateTime(bool refresh) { return CachedDate(m_start, START, refresh); }

COleDateTime CKeloStoreProcessData::GetEndDateTime(bool refresh) { return CachedDate(m_end, END, refresh); }

bool CKeloStoreProcessData::SetChargeNumber(LPCSTR text, bool notify) {
  if (text == nullptr) return false;
  CKeloProperty property = GetProperty(CHARGE_NUMBER);
  if (!property.IsValid() || !property.SetValueString(text, notify, true)) return false;
  property.SetFlags(property.GetFlags() | spfReadOnly);
  return true;
}

#include "frame/app/kelo_store_collector.h"

namespace kelo::app {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;


CKeloStorage CKeloStoreCollector::BeginCollect(LPCSTR name, LPCSTR class_id) {
  Attach(CKeloStorage::CreateTemporary(smfSingleWriter));
  section_name_ = name;
  if (!HasNode()) return CKeloStorage();
  CKeloStorage section = storage_.CreateStorage(name);
  if (!section.IsValid() || !section.SetClass(class_id)) return CKeloStorage();
  return section;
}

CKeloStorage CKeloStoreCollector::GetSection() const {
  return HasNode() ? storage_.GetStorage(section_name_, sofNoCreate) : CKeloStorage();
}

void CKeloStoreCollector::SetNumber(const CKeloStorage& section, ULONG id, LPCSTR key, ULONG value) {
  CKeloProperty property = section.CreateProperty(id);
  if (!property.IsValid()) return;
  property.SetName(key);
  property.SetValueULong(value, false, true);
}

void CKeloStoreCollector::SetText(const CKeloStorage& section, ULONG id, LPCSTR key, LPCSTR value) {
  CKeloProperty property = section.CreateProperty(id);
  if (!property.IsValid()) return;
  property.SetName(key);
  property.SetValueString(value ? value : "", false, true);
}

}  // namespace kelo::app

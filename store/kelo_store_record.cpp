#include "store/kelo_store_record.h"

#include "store/kelo_store_device.h"
#include "store/kelo_store_modules.h"
#include "store/kelo_store_signatory.h"
#include "store/section_table.h"

using kelo::store::Section;
using kelo::store::SectionClass;

LPCSTR CKeloStoreRecord::GetClassId() { return SectionClass(Section::Record); }

CManagedObjectPtr<CKeloStoreDevice> CKeloStoreRecord::GetDevice() { return FindChildStore<CKeloStoreDevice>(); }

CManagedObjectPtr<CKeloStoreModules> CKeloStoreRecord::GetModules(bool create) {
  return GetChildStore<CKeloStoreModules>(create, false);
}

CManagedObjectPtr<CKeloStoreSignatory> CKeloStoreRecord::GetSignatory(bool create, bool notify) {
  return GetChildStore<CKeloStoreSignatory>(create, notify);
}

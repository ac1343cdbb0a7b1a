#include "store/kelo_store_record.h"

#include "record_format/section_table.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_modules.h"
#include "store/kelo_store_signatory.h"

namespace kelo::store {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::corelib::CManagedObjectPtr;

LPCSTR CKeloStoreRecord::GetClassId() { return SectionClass(Section::Record); }

CManagedObjectPtr<CKeloStoreDevice> CKeloStoreRecord::GetDevice() { return FindChildStore<CKeloStoreDevice>(); }

CManagedObjectPtr<CKeloStoreModules> CKeloStoreRecord::GetModules(bool create) {
  return GetChildStore<CKeloStoreModules>(create, false);
}

CManagedObjectPtr<CKeloStoreSignatory> CKeloStoreRecord::GetSignatory(bool create, bool notify) {
  return GetChildStore<CKeloStoreSignatory>(create, notify);
}

}  // namespace kelo::store

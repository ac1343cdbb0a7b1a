#include "store/kelo_store_unknown.h"

#include "record_format/section_table.h"
#include "store/kelo_store_calculated_values.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::store {

using kelo::corelib::CManagedObjectPtr;

LPCSTR CKeloStoreUnknown::GetClassId() {
  return kelo::record_format::SectionClass(kelo::record_format::Section::Unknown);
}

CManagedObjectPtr<CKeloStoreDevice> CKeloStoreUnknown::GetDevice(bool create) {
  return GetTyped<CKeloStoreDevice>(create);
}

CManagedObjectPtr<CKeloStoreUserFields> CKeloStoreUnknown::GetUserFields(bool create) {
  return GetTyped<CKeloStoreUserFields>(create);
}

CManagedObjectPtr<CKeloStoreRoutineTest> CKeloStoreUnknown::GetRoutineTest(bool create) {
  return GetTyped<CKeloStoreRoutineTest>(create);
}

CManagedObjectPtr<CKeloStoreClearing> CKeloStoreUnknown::GetClearing(bool create) {
  return GetTyped<CKeloStoreClearing>(create);
}

CManagedObjectPtr<CKeloStoreDevices> CKeloStoreUnknown::GetDevices(bool create) {
  return GetTyped<CKeloStoreDevices>(create);
}

CManagedObjectPtr<CKeloStoreServiceNotes> CKeloStoreUnknown::GetServiceNotes(bool create) {
  return GetTyped<CKeloStoreServiceNotes>(create);
}

CManagedObjectPtr<CKeloStoreServiceNote> CKeloStoreUnknown::GetServiceNote(bool create) {
  return GetTyped<CKeloStoreServiceNote>(create);
}

CManagedObjectPtr<CKeloStoreRuntimes> CKeloStoreUnknown::GetRuntimes(bool create) {
  return GetTyped<CKeloStoreRuntimes>(create);
}

CManagedObjectPtr<CKeloStoreCounters> CKeloStoreUnknown::GetCounters(bool create) {
  return CKeloStoreDevice(storage_).GetCounters(create, false);
}

}  // namespace kelo::store

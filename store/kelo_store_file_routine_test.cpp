#include "store/kelo_store_file_routine_test.h"

#include "record_format/section_table.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_table.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::store {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

LPCSTR CKeloStoreFileRoutineTest::GetClassId() {
  return kelo::record_format::SectionClass(kelo::record_format::Section::RoutineTestFile);
}

CManagedObjectPtr<CKeloStoreRoutineTest> CKeloStoreFileRoutineTest::GetRoutineTest(bool create, bool notify) {
  return GetChildStore<CKeloStoreRoutineTest>(create, notify);
}

CManagedObjectPtr<CKeloStoreClearing> CKeloStoreFileRoutineTest::GetClearing(bool create, bool notify) {
  if (CManagedObjectPtr<CKeloStoreClearing> found = GetChildStore<CKeloStoreClearing>(false, false)) return found;
  if (!create) return nullptr;
  CManagedObjectPtr<CKeloStoreClearing> created = GetChildStore<CKeloStoreClearing>(true, notify);
  if (created) created->SetDefaults(CKeloStoreClearing::TYPE_ROUTINE_TEST);
  return created;
}

CManagedObjectPtr<CKeloStoreTable> CKeloStoreFileRoutineTest::GetRecordsTable(bool create, bool notify) {
  return GetChildStore<CKeloStoreTable>(create, notify);
}

CManagedObjectPtr<CKeloStoreFileRoutineTest> CKeloStoreFileRoutineTest::CreateFromDevice(const CKeloStorage& storage) {
  if (!CKeloStoreDevice::IsKindOf(storage)) return nullptr;
  CKeloStoreDevice device(storage);
  CManagedObjectPtr<CKeloStoreRoutineTest> routineTest = device.GetRoutineTest(false, false);
  if (!routineTest) return nullptr;

  CManagedObjectPtr<CKeloStoreFileRoutineTest> file =
      MakeManaged<CKeloStoreFileRoutineTest>(CKeloStorage::CreateTemporary(smfSingleWriter));
  if (!file->HasNode() || !file->GetStorage().SetClass(GetClassId())) return nullptr;
  if (!file->AddCopyOf(*routineTest, true)) return nullptr;
  if (CManagedObjectPtr<CKeloStoreDeviceInformation> information = device.GetDeviceInformation(false, false)) {
    if (!file->AddCopyOf(*information, true)) return nullptr;
  }
  if (CManagedObjectPtr<CKeloStoreProcessData> processData = device.GetProcessData()) {
    if (!file->AddCopyOf(*processData, true)) return nullptr;
  }
  if (!file->GetClearing(true, false)) return nullptr;
  return file;
}

}  // namespace kelo::store

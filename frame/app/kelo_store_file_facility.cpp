#include "frame/app/kelo_store_file_facility.h"

namespace kelo::app {

using kelo::store::CKeloStoreFacility;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CKeloStoreFileFacility> CKeloStoreFileFacility::CreateTemporary() {
  CManagedObjectPtr<CKeloStoreFileFacility> file = MakeManaged<CKeloStoreFileFacility>();
  if (!file->Create(smfSingleWriter)) return nullptr;
  return file;
}

CManagedObjectPtr<CKeloStoreFacilityExt> CKeloStoreFileFacility::GetFacility(bool create) {
  CKeloStorage child = OpenChildStorage(CKeloStoreFacility::GetClassId(), nullptr, false, false);
  if (child.IsValid()) return MakeManaged<CKeloStoreFacilityExt>(child);
  if (!create) return nullptr;
  child = OpenChildStorage(CKeloStoreFacility::GetClassId(), CKeloStoreFacility::GetStorageName(), true, false);
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<CKeloStoreFacilityExt> facility = MakeManaged<CKeloStoreFacilityExt>(child);
  if (!facility->HasNode()) return nullptr;
  facility->Create();
  return facility;
}

}  // namespace kelo::app

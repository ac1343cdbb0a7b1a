// CKeloStoreFileFacility: the temporary file store that holds a facility
// snapshot for the facility worker.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "frame/app/kelo_store_facility_ext.h"
#include "store/kelo_store_file.h"

namespace kelo::app {

class CKeloStoreFileFacility : public kelo::store::CKeloStoreFile {
 public:
  using kelo::store::CKeloStoreFile::CKeloStoreFile;

  static LPCSTR GetClassId() { return "{97519DEF-1CB9-4758-B391-4599489A4E7C}"; }
  // A new store in memory; null when none can be made.
  static kelo::corelib::CManagedObjectPtr<CKeloStoreFileFacility> CreateTemporary();

  bool InitNewFile() override { return storage_.SetClass(GetClassId()); }
  // The facility child; with create a missing one is made and collected.
  kelo::corelib::CManagedObjectPtr<CKeloStoreFacilityExt> GetFacility(bool create);
};

}  // namespace kelo::app

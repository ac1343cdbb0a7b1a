// FacilitySources: what the facility snapshot copies and hashes of the
// application: its engines, its device database, its settings file and the
// file hashes the command line names in place of a scan.
//
// The engines are the application's and live as long as the program; the
// database and the settings are held for as long as the sources are.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/engine_services.h"

namespace kelo::store {
class CKeloStoreSettings;
}

namespace kelo::app {

struct FacilitySources {
  const CEngineServices& engines;
  CComPtr<kelo::storage::IKeloStorage> database;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreSettings> settings;
  CString file_hashes;
};

}  // namespace kelo::app

/*
 * Adds or deletes a device across the database, the audit trail and the devices engine. The order
 * matters: an addition is audited and connected only after the database accepted it, while a
 * deletion first stops the device and copies its data, since both need what the database then
 * removes.
 */
#include "frame/app/wrappers/engines_helpers.h"

#include "frame/app/profile_settings.h"
#include "frame/app/wrappers/engine_attach.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/app/wrappers/engine_protocol.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_object_device.h"

namespace kelo::app {

using kelo::store::CKeloStoreObjectDevice;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::store::CKeloStoreDevices;

using kelo::store::CKeloStoreFile;

namespace {

constexpr ULONG kRightAdd = 4;
constexpr ULONG kRightDelete = 6;
constexpr ULONG kTemporaryMode = 1;

}  // namespace

bool CEnginesHelpers::AddDevice(const VARIANT& device, const VARIANT& connection, CString& message) {
  message.Empty();
  if (!engines_ || !rights_) return false;
  CKeloStorage added;
  if (!CEngineDatabase(*engines_, *rights_).AddDevice(device, connection, added, message)) return false;
  // The storage the database gave back is audited and connected, not the one the caller passed in.
  CEngineProtocol(*engines_, *rights_).AddCreated(CKeloStoreObjectDevice::GetStorageName(), kRightAdd, added);
  if (CProfileSettings::GetConnectAfterCreate()) CEngineDevices(*engines_).CreateAndConnect(added);
  return true;
}

bool CEnginesHelpers::AddDevice(const CKeloStorage& device, CString& message) {
  // The empty VARIANT means that no connection is passed.
  return AddDevice(StorageVariant(device), CComVariant(), message);
}

bool CEnginesHelpers::DeleteDevice(const CKeloStorage& device, CString& message) {
  message.Empty();
  if (!engines_ || !rights_) return false;
  // The running device object ends before its data goes.
  const bool stopped = CEngineDevices(*engines_).Destroy(device);
  // The copy is taken before the deletion because the audit below needs the device's data. A
  // failed copy does not hold up the deletion; it leaves copy invalid and the audit call is
  // skipped. copy_file stays in scope until the audit is done.
  CKeloStoreFile copy_file;
  CKeloStorage copy;
  if (copy_file.Create(kTemporaryMode) && copy_file.AddCopyOf(device, true))
    copy = copy_file.GetStorage().GetStorage(device.GetName(), sofNoCreate);
  CEngineDatabase database(*engines_, *rights_);
  if (!database.DeleteDevice(device, message)) {
    // A device the database kept, as a copy put back, runs on.
    const CManagedObjectPtr<CKeloStoreDevices> list = stopped ? database.GetDatabaseObject() : nullptr;
    const CKeloStorage kept = list ? list->GetStorage().GetStorage(device.GetName(), sofNoCreate) : CKeloStorage();
    if (kept.IsValid()) CEngineDevices(*engines_).CreateAndConnect(kept);
    return false;
  }
  if (copy.IsValid()) CEngineProtocol(*engines_, *rights_).AddRemoved(CKeloStoreObjectDevice::GetStorageName(), kRightDelete, copy);
  return true;
}

}  // namespace kelo::app

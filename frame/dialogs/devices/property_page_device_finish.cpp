#include "frame/dialogs/devices/property_page_device_finish.h"

#include "frame/app/wrappers/engines_helpers.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/device_texts.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store_devices.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDevices;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kChangeAdded = 2;

CComVariant VariantOf(const CKeloStorage& storage) {
  return storage.IsValid() ? CComVariant(storage.GetDispatch()) : CComVariant();
}

}  // namespace

CKeloStorage FileDevice(const CKeloStorage& list, const CKeloStorage& draft, const CKeloStorage& connection) {
  if (!list.IsValid() || !draft.IsValid()) return CKeloStorage();
  CKeloStorage copy = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!copy.IsValid() || !copy.AddCopyOf(draft, false)) return CKeloStorage();
  copy.RemoveStorage(device_ids::kConnections);
  if (connection.IsValid() && !copy.AddCopyOf(connection, true)) return CKeloStorage();
  CKeloStorage device = list.CreateUniqueStorage();
  if (!device.IsValid()) return CKeloStorage();
  if (!device.SetClass(device_ids::kDevice) || !device.AddCopyOf(copy, false)) {
    list.RemoveStorage(device);
    return CKeloStorage();
  }
  return device;
}

CPropertyPageDeviceFinish::CPropertyPageDeviceFinish(CKeloStoreDevices* devices)
    : CPropertyPageMessage(device_texts::kFinishText), devices_(devices) {
  SetText(kTextTitle, device_texts::kWizardCaption);
  SetText(kTextHeaderTitle, device_texts::kFinishTitle);
  SetText(kTextFooter, device_texts::kFooter);
}

CPropertyPageDeviceFinish::~CPropertyPageDeviceFinish() = default;

bool CPropertyPageDeviceFinish::OnFinishPage() {
  CKeloStorage draft;
  CKeloStorage connection;
  GetStorage(kLocalDraft, &draft);
  GetStorage(kLocalConnection, &connection);
  if (!draft.IsValid()) return false;
  return devices_ ? FileIntoList(draft, connection) : FileIntoDatabase(draft, connection);
}

bool CPropertyPageDeviceFinish::FileIntoList(const CKeloStorage& draft, const CKeloStorage& connection) {
  const CKeloStorage device = FileDevice(devices_->GetStorage(), draft, connection);
  if (!device.IsValid()) {
    SetFooterMessage(LoadDialogText(device_texts::kDeviceNotAdded));
    return false;
  }
  devices_->GetStorage().NotifyClients(kChangeAdded, device.GetDispatch());
  return true;
}

bool CPropertyPageDeviceFinish::FileIntoDatabase(const CKeloStorage& draft, const CKeloStorage& connection) {
  CString message;
  const bool added = kelo::app::CEnginesHelpers().AddDevice(VariantOf(draft), VariantOf(connection), message);
  if (!added && message.IsEmpty()) message = LoadDialogText(device_texts::kDeviceNotAdded);
  SetFooterMessage(message);
  return added;
}

}  // namespace kelo::dialogs

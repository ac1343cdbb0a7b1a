#include "frame/dialogs/devices/property_page_device_administration.h"

#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/wizard_device.h"
#include "store/kelo_store_devices.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDevices;

CPropertyPageDeviceAdministration::CPropertyPageDeviceAdministration(CKeloStoreDevices* devices)
    : devices_(devices) {
  SetText(kTextGroup, device_texts::kDevicesGroup);
  SetText(kTextTitle, device_texts::kDevicesGroup);
}

CPropertyPageDeviceAdministration::~CPropertyPageDeviceAdministration() = default;

bool CPropertyPageDeviceAdministration::IsWizardAvailable() const { return CWizardDevice::IsAvailable(); }

void CPropertyPageDeviceAdministration::RunWizard() {
  CWizardDevice wizard(devices_.Get());
  wizard.DoModal(GetWindow());
}

}  // namespace kelo::dialogs

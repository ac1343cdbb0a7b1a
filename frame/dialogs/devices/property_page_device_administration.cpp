#include "frame/dialogs/devices/property_page_device_administration.h"

#include <wx/window.h>

#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/wizard_device.h"
#include "frame/dialogs/dynamic_dialog_template_ext.h"
#include "frame/dialogs/window_styles.h"
#include "store/kelo_store_devices.h"

namespace kelo::dialogs {

CPropertyPageDeviceAdministration::CPropertyPageDeviceAdministration(CKeloStoreDevices* devices)
    : devices_(devices) {
  SetText(kTextGroup, device_texts::kDevicesGroup);
  SetText(kTextTitle, device_texts::kDevicesGroup);
}

CPropertyPageDeviceAdministration::~CPropertyPageDeviceAdministration() = default;

void CPropertyPageDeviceAdministration::BuildContent(CControlDefinitions& list, int width, int) {
  list.Add(device_texts::kStartWizard, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, width,
           CDynamicDialogTemplateExt::GetMetric(5), kIdStart, kClassButton);
  GetAnchors().Add(kIdStart, kTopLeft, kTopRight);
}

void CPropertyPageDeviceAdministration::OnSessionChanged() {
  const bool available = CWizardDevice::IsAvailable();
  if (wxWindow* button = GetControl(kIdStart)) button->Enable(available);
}

void CPropertyPageDeviceAdministration::OnControlCommand(int id, ControlNotification notification) {
  if (id != kIdStart || notification != ControlNotification::kClicked || !CWizardDevice::IsAvailable()) return;
  CWizardDevice wizard(devices_.Get());
  wizard.DoModal(GetWindow());
}

}  // namespace kelo::dialogs

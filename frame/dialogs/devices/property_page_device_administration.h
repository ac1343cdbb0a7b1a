// CPropertyPageDeviceAdministration: the settings sheet's device page
// whose one button starts the device wizard, enabled only for a user who
// holds every right the wizard needs.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "frame/dialogs/devices/property_page_wizard_start.h"

namespace kelo::store {
class CKeloStoreDevices;
}

namespace kelo::dialogs {

class CPropertyPageDeviceAdministration : public CPropertyPageWizardStart {
 public:
  // `devices` may be null: the wizard then files into the record database.
  explicit CPropertyPageDeviceAdministration(kelo::store::CKeloStoreDevices* devices);
  ~CPropertyPageDeviceAdministration() override;

  CString GetIconName() const override { return "952"; }

 protected:
  bool IsWizardAvailable() const override;
  void RunWizard() override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevices> devices_;
};

}  // namespace kelo::dialogs

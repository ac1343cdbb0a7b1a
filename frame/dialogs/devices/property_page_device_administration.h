// CPropertyPageDeviceAdministration: the settings sheet's device page
// whose one button starts the device wizard, enabled only for a user who
// holds every right the wizard needs.
#pragma once

#include "corelib/system/managed_object.h"
#include "frame/dialogs/property_page_complex.h"

class CKeloStoreDevices;

namespace kelo::dialogs {

class CPropertyPageDeviceAdministration : public CPropertyPageComplex {
 public:
  static constexpr int kIdStart = 200;

  // `devices` may be null: the wizard then files into the record database.
  explicit CPropertyPageDeviceAdministration(CKeloStoreDevices* devices);
  ~CPropertyPageDeviceAdministration() override;

  CString GetIconName() const override { return "952"; }

 protected:
  void BuildContent(CControlDefinitions& list, int width, int height) override;
  void OnSessionChanged() override;
  void OnControlCommand(int id, ControlNotification notification) override;

 private:
  CManagedObjectPtr<CKeloStoreDevices> devices_;
};

}  // namespace kelo::dialogs

// CWizardAddDevice: the main window's road to a new device. It asks the
// devices engine for the catalogue of every installed model, lets the user
// choose a maker, a model, its information, a connection type and the
// connection's parameters, and on Finish files the device into the record
// database's device list, audits it and (by "Devices"/
// "ConnectAfterCreate") creates and connects it at once. The catalogue is
// a temporary storage that is never committed.
//
// GUI thread only.
#pragma once

#include "frame/dialogs/devices/property_page_add_device.h"
#include "kits/dialog_kit/wizard_base.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

class CWizardAddDevice : public CWizardBase {
 public:
  // The catalogue comes from the engines of `services`, and the device is
  // filed and audited with them; they must outlive the wizard.
  explicit CWizardAddDevice(const AuditServices& services);
  ~CWizardAddDevice() override;

  const AuditServices& GetServices() const { return services_; }

  // Each answers whether it now holds a storage.
  bool SetCatalogue(const kelo::corelib::CKeloStorage& storage);
  bool SetModel(const kelo::corelib::CKeloStorage& storage);
  bool SetConnection(const kelo::corelib::CKeloStorage& storage);
  const kelo::corelib::CKeloStorage& GetCatalogue() const { return catalogue_; }
  const kelo::corelib::CKeloStorage& GetModel() const { return model_; }
  const kelo::corelib::CKeloStorage& GetConnection() const { return connection_; }
  bool SetManufacturer(const CString& maker);
  const CString& GetManufacturer() const { return manufacturer_; }

  // The catalogue's device list, invalid without one.
  kelo::corelib::CKeloStorage GetModels() const;
  // Files the chosen model with the chosen connection (the Finish); the
  // new device, invalid when it could not be filed or, where the profile
  // commits the database at once, its commit failed (it is taken back then).
  kelo::corelib::CKeloStorage FileNewDevice();

 private:
  const AuditServices services_;
  CPropertyPageAddDeviceWelcome welcome_;
  CPropertyPageAddDeviceCompanies companies_;
  CPropertyPageAddDeviceDevices devices_;
  CPropertyPageAddDeviceDeviceSettings device_settings_;
  CPropertyPageAddDeviceConnectionType connection_type_;
  CPropertyPageAddDeviceConnectionParameters connection_parameters_;
  CPropertyPageAddDeviceFinished finished_;
  CString manufacturer_;
  kelo::corelib::CKeloStorage catalogue_;
  kelo::corelib::CKeloStorage model_;
  kelo::corelib::CKeloStorage connection_;
};

}  // namespace kelo::dialogs

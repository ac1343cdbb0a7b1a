// CWizardDevice: the device wizard. It builds a catalogue of the models
// that the installed device modules offer, lets the user choose a maker, a
// model, its information, a connection type and the connection's
// parameters, and files the new device: into the device list it was given
// (the configurator's), or without one through the engines into the record
// database, audited and (by "Devices"/"ConnectAfterCreate") connected.
//
// The pages share the sheet values below; drafts live in temporary
// storages that are never committed.
//
// GUI thread only.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"

namespace kelo::store {
class CKeloStoreDevices;
}

namespace kelo::dialogs {

namespace device_wizard {

// Sheet values.
inline constexpr int kValueLines = 1;       // the model lines (string array)
inline constexpr int kValueMaker = 2;       // the chosen maker (text)
inline constexpr int kValueDraft = 3;       // the model draft (storage)
inline constexpr int kValueConnection = 4;  // the chosen connection section (storage)

// Page keys, in the order the pages follow each other.
inline constexpr int kKeyMessage = 100;
inline constexpr int kKeyMakers = 101;
inline constexpr int kKeyModels = 102;
inline constexpr int kKeyInformation = 103;
inline constexpr int kKeyConnectionType = 104;
inline constexpr int kKeyConnection = 105;
inline constexpr int kKeyFinish = 106;

// Rights on the devices object.
inline constexpr ULONG kRightAdd = 4;
inline constexpr ULONG kRightModify = 5;
inline constexpr ULONG kRightDelete = 6;

}  // namespace device_wizard

class CWizardDevice : public CPropertySheetDynamic {
 public:
  // `devices` may be null: the device then goes into the record database.
  explicit CWizardDevice(kelo::store::CKeloStoreDevices* devices);
  ~CWizardDevice() override;

  // Whether the logged-in user holds every right the wizard's pages need.
  static bool IsAvailable();

 protected:
  CString GetStateSection() const override { return "Windows\\WizardDevice"; }
  void CreatePages() override;
  int GetNextPage(const CPropertyPageDynamic* page) override;
  int GetPrevPage(const CPropertyPageDynamic* page) override;
  bool IsFinishPage(const CPropertyPageDynamic* page) override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevices> devices_;
};

}  // namespace kelo::dialogs

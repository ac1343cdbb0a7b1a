// CPropertySheetSettings: the settings sheet of the main program, a tree
// of pages by groups: the program's settings, the maintenance pages (the
// expert switch, the data feed and the deposits), the devices (the wizard's
// page and one page per configured device), the add-ons and links (the
// link wizard's pages and one page per link) and, for the configurator,
// device and link lists of its own instead of the record database's: the
// working copy of a received configuration, whose pages ask the user's
// rights but audit nothing, since applying the copy audits each change.
// In surveillance mode the settings group also holds the surveillance page.
// The user administration group shows the company page, and the users,
// groups, audit and user settings pages once the company's strong room
// holds its certificate store (added when it appears while the sheet runs).
//
// It follows the device and link lists while it runs: a device or link
// that is added gets its page (shown at once), one that is removed loses
// it once the event that told it has returned.
//
// When changing the options is audited, the program's registry settings
// are taken before the sheet runs and after it; when they differ, one
// audit entry holds both (see registry_snapshot.h). A modeless sheet
// takes both snapshots itself through BeginAudit and EndAudit.
//
// GUI thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "frame/app/collection_rights_needed.h"
#include "kits/dialog_kit/event_sink.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "frame/dialogs/audit_services.h"
#include "frame/dialogs/devices/settings_page_services.h"

namespace kelo::store {
class CKeloStoreDevices;
class CKeloStoreLinks;
}

namespace kelo::dialogs {

class CPropertySheetSettings : public CPropertySheetDynamic {
 public:
  // Group flags.
  static constexpr UINT kGroupSettings = 1;
  static constexpr UINT kGroupMaintenance = 2;
  static constexpr UINT kGroupUsers = 4;
  static constexpr UINT kGroupDevices = 8;
  static constexpr UINT kGroupLinks = 16;
  static constexpr UINT kAllGroups = 31;
  // Page keys.
  static constexpr int kKeyGeneral = 1;
  static constexpr int kKeyDevicesSettings = 2;
  static constexpr int kKeyClearing = 3;
  static constexpr int kKeySystem = 4;
  static constexpr int kKeySurface = 5;
  static constexpr int kKeyNetwork = 6;
  static constexpr int kKeySurveillance = 7;  // in surveillance mode only
  static constexpr int kKeyExpert = 8;
  static constexpr int kKeyDataFeed = 9;
  static constexpr int kKeyDeposits = 10;
  static constexpr int kKeyCompany = 13;
  static constexpr int kKeyUsers = 14;
  static constexpr int kKeyGroups = 15;
  static constexpr int kKeyAudit = 16;
  static constexpr int kKeyUserSettings = 17;
  static constexpr int kKeyDeviceAdministration = 19;
  static constexpr int kKeyAddOnAdministration = 20;
  static constexpr int kKeyLinkAdministration = 21;

  // The pages work with `services` and `pages`, which must outlive the
  // sheet.
  CPropertySheetSettings(const AuditServices& services, SettingsPageServices pages);
  ~CPropertySheetSettings() override;

  void SetGroups(UINT groups) { groups_ = groups; }
  // What the pages of the groups need: a user without one of them is asked
  // to log in when the sheet comes up.
  static void AddRightsNeeded(UINT groups, kelo::app::CCollectionRightsNeeded& rights);
  // The device list the device pages and the wizard work on instead of
  // the record database's; null for the database's.
  void SetDevices(kelo::store::CKeloStoreDevices* devices);
  // Likewise the link list of the link pages.
  void SetLinks(kelo::store::CKeloStoreLinks* links);

  int DoModal(wxWindow* parent = nullptr) override;
  // The before snapshot, when the settings group is shown and changing the
  // options is audited.
  void BeginAudit();
  // Compares with the before snapshot and writes the audit entry when the
  // settings changed; true when an entry was written.
  bool EndAudit();

  // The page key of a device of the shown list, by its storage's name;
  // -1 for one that has no page.
  int FindDeviceKey(const CString& name) const;

 protected:
  // A user who lacks a right some page needs is asked to log in.
  void OnFirstDisplay() override;
  void OnLoadState() override;
  CString GetStateSection() const override { return "Windows\\PropertySheetSettings"; }
  void CreatePages() override;
  void OnDestroySheet() override;
  // The tree does not leave a page that holds unapplied changes, unless
  // "Automatic Apply" is on in surveillance mode and applying them works.
  bool CanSelectPage(int index) override;
  // Unapplied changes are thrown away only when the user says so.
  bool CanDiscardChanges() override;

 private:
  bool HoldsEveryRightNeeded() const;
  void CreateSettingsPages();
  void CreateMaintenancePages();
  void CreateUserPages();
  // The users, groups, audit and user settings pages; once.
  void AddUserAdministrationPages();
  void CreateDevicePages();
  bool AddDevicePage(const kelo::corelib::CKeloStorage& device, bool activate);
  void CreateLinkPages();
  bool AddLinkPage(const kelo::corelib::CKeloStorage& link, bool activate);
  void Watch(const kelo::corelib::CKeloStorage& storage);
  void OnStorageChanged(DISPID id, DISPPARAMS* arguments);
  // Drops the pages of devices and links that left their lists, once the
  // event that told it has returned.
  void RemoveGonePagesLater();
  void Disconnect();

  const AuditServices services_;
  const SettingsPageServices pages_;
  UINT groups_ = kAllGroups;
  bool surveillance_ = false;  // the program ran in surveillance mode when the pages were made
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevices> devices_;       // the given list, or none
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevices> shown_devices_;  // the list the pages show
  std::vector<CComPtr<CEventSink>> sinks_;             // one per watched storage
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLinks> links_;           // the given list, or none
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLinks> shown_links_;     // the list the pages show
  std::map<std::string, int> device_keys_;             // device storage name -> page key
  std::map<std::string, int> link_keys_;               // link storage name -> page key
  int next_page_key_ = 1000;
  kelo::corelib::CKeloStorage before_;                                 // the before snapshot, while auditing
};

}  // namespace kelo::dialogs

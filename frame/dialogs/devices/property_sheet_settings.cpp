/*
 * Builds the settings sheet from the page groups set in groups_, keeps its device and link pages
 * in step with the storages and audits changes of the options. CreatePages adds the fixed pages
 * and one page for each listed device and suitable link, and Watch connects sinks to the storages
 * behind them. Their events arrive in OnStorageChanged, which adds pages at once and removes them
 * later. DoModal wraps the run in BeginAudit and EndAudit, which compare registry snapshots.
 */
#include "frame/dialogs/devices/property_sheet_settings.h"

#include <utility>

#include <wx/button.h>

#include <memory>

#include "platform/contracts/storage_interfaces.h"
#include "frame/app/audit.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/configurators/auditor.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/property_page_device_administration.h"
#include "frame/dialogs/devices/property_page_device_settings.h"
#include "frame/dialogs/devices/property_page_link_administration.h"
#include "frame/dialogs/devices/property_page_link_information.h"
#include "frame/dialogs/devices/property_page_settings_devices.h"
#include "frame/dialogs/devices/property_page_settings_general.h"
#include "frame/dialogs/devices/property_page_settings_network.h"
#include "frame/dialogs/devices/property_page_settings_surface.h"
#include "frame/dialogs/devices/property_page_settings_surveillance.h"
#include "frame/dialogs/devices/property_page_settings_system.h"
#include "frame/dialogs/devices/registry_snapshot.h"
#include "frame/dialogs/devices/wizard_device.h"
#include "frame/dialogs/devices/wizard_link.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/maintenance/property_page_data_feed.h"
#include "frame/dialogs/maintenance/property_page_deposits.h"
#include "frame/dialogs/maintenance/property_page_expert.h"
#include "frame/dialogs/maintenance/wizard_maintenance.h"
#include "frame/dialogs/property_page_settings_clearing.h"
#include "frame/dialogs/surveillance_mode.h"
#include "kits/dialog_kit/registered_message.h"
#include "frame/dialogs/users/property_page_stock_company.h"
#include "frame/dialogs/users/property_page_stock_groups.h"
#include "frame/dialogs/users/property_page_stock_record.h"
#include "frame/dialogs/users/property_page_stock_users.h"
#include "frame/app/wrappers/engine_user.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreObjectLink;
using kelo::storage::DIID__IKeloStorageEvents;
using kelo::storage::DISPID_STORAGE_EVENTS_ON_CHANGED;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreObjectSettings;
using kelo::store::CKeloStoreStrongRoom;
namespace {

constexpr UINT kTextCaption = 109;
// One number serves as the right to ask for, in the check whether auditing is on and in the audit
// entry itself, so these stay in step.
constexpr ULONG kRightChangeOptions = 4;
constexpr ULONG kChangeAdded = 2;
constexpr ULONG kChangeRemoved = 4;

bool IsOptionsChangeAudited(kelo::app::IUserRights& rights) {
  return kelo::configurators::IsChangeAudited(rights.GetUserSession(), [&] {
    return rights.IsAuditEnabled(CComBSTR(CKeloStoreObjectSettings::GetStorageName()), kRightChangeOptions);
  });
}

}  // namespace

CPropertySheetSettings::CPropertySheetSettings(const AuditServices& services, SettingsPageServices pages)
    : services_(services), pages_(std::move(pages)) {
  SetSheetCaption(LoadDialogText(kTextCaption));
  SetTreeViewMode(true);
}

// The sinks' handlers capture this, so none may stay connected once the sheet is gone.
CPropertySheetSettings::~CPropertySheetSettings() { Disconnect(); }

// Takes effect only before the pages are created, since CreateDevicePages passes the pointer on to
// them. Left unset, the pages get null and the shown devices come from the engine's database.
void CPropertySheetSettings::SetDevices(CKeloStoreDevices* devices) { devices_ = devices; }

void CPropertySheetSettings::SetLinks(CKeloStoreLinks* links) { links_ = links; }

// Gives the page's key, not its index, or -1 if the device has no page. FindPageIndex turns the
// key into the current index, which shifts when pages are removed.
int CPropertySheetSettings::FindDeviceKey(const CString& name) const {
  const auto found = device_keys_.find(name.str());
  return found == device_keys_.end() ? -1 : found->second;
}

int CPropertySheetSettings::DoModal(wxWindow* parent) {
  BeginAudit();
  const int result = CPropertySheetDynamic::DoModal(parent);
  EndAudit();
  return result;
}

// An invalid before_ stands for "no audit for this run": either the settings group is not shown or
// the change is not audited. EndAudit then returns at once.
void CPropertySheetSettings::BeginAudit() {
  before_ = (groups_ & kGroupSettings) && IsOptionsChangeAudited(services_.rights) ? TakeRegistrySnapshot() : CKeloStorage();
}

// Returns true only if an entry was added. before_ is cleared before anything else can fail, so a
// second call finds nothing to compare and cannot write the same change twice.
bool CPropertySheetSettings::EndAudit() {
  if (!before_.IsValid()) return false;
  const CKeloStorage before = before_;
  before_ = CKeloStorage();
  const CKeloStorage after = TakeRegistrySnapshot();
  // Compare is true for equal contents, so an unchanged registry gives no entry.
  if (!after.IsValid() || after.Compare(before, nullptr)) return false;
  return kelo::app::AddAuditEntry(CKeloStoreObjectSettings::GetStorageName(), kRightChangeOptions,
                                  kelo::configurators::AuditEntryState(after),
                                  kelo::configurators::AuditEntryState(before));
}

// Holds the user on a page with unapplied changes. Selecting the page that is already active skips
// the check.
bool CPropertySheetSettings::CanSelectPage(int index) {
  auto* current = dynamic_cast<CPropertyPageDynamic*>(GetActivePage());
  if (current && current != GetPage(index)) {
    current->CheckModified();
    const wxButton* apply = GetButton(ID_APPLY_NOW);
    // An enabled Apply button counts as unapplied even when the active page itself reports no
    // change.
    const bool unapplied = current->IsModified() || (apply && apply->IsEnabled());
    const bool automatic_apply = surveillance_ && kelo::app::CProfileSettings::GetAutomaticApply();
    // With automatic apply the page is applied here and the change of page goes on only if OnApply
    // succeeds; without it OnApply is not called and the change is refused.
    if (unapplied && !(automatic_apply && current->OnApply())) return false;
  }
  return CPropertySheetDynamic::CanSelectPage(index);
}

// Only the active page is checked anew; the others answer with the state they last had. With no
// modified page the sheet closes without a question, otherwise only a Yes lets the changes go.
bool CPropertySheetSettings::CanDiscardChanges() {
  if (auto* current = dynamic_cast<CPropertyPageDynamic*>(GetActivePage())) current->CheckModified();
  bool modified = false;
  for (int index = 0; index < GetPageCount(); ++index) modified = modified || GetPage(index)->IsModified();
  if (!modified) return true;
  const std::string text = ToWx(LoadDialogText(device_texts::kTextDiscardChanges)).utf8_string();
  return kelo::ui::ShowMessageBox(this, text, ToWx(GetSheetCaption()).utf8_string(),
                                  kelo::ui::MB_YESNO | kelo::ui::MB_ICONQUESTION) == kelo::ui::IDYES;
}

// Collects the rights for a set of groups given as bits, so several groups can be asked for in one
// call. It works on its arguments alone and needs no sheet.
void CPropertySheetSettings::AddRightsNeeded(UINT groups, kelo::app::CCollectionRightsNeeded& rights) {
  if (groups & kGroupSettings) rights.Add(CKeloStoreObjectSettings::GetStorageName(), kRightChangeOptions);
  if (groups & kGroupMaintenance) CWizardMaintenance::AddRightsNeeded(rights);
  for (ULONG right : {device_wizard::kRightAdd, device_wizard::kRightModify, device_wizard::kRightDelete}) {
    if (groups & kGroupDevices) rights.Add(CKeloStoreObjectDevice::GetStorageName(), right);
    if (groups & kGroupLinks) rights.Add(CKeloStoreObjectLink::GetStorageName(), right);
  }
  if (groups & kGroupUsers) {
    CPropertyPageStockCompany::AddRightsNeeded(rights);
    CPropertyPageStockUsers::AddRightsNeeded(rights);
    CPropertyPageStockGroups::AddRightsNeeded(rights);
    CPropertyPageStockAudit::AddRightsNeeded(rights);
    CPropertyPageStockSettings::AddRightsNeeded(rights);
  }
}

bool CPropertySheetSettings::HoldsEveryRightNeeded() const {
  kelo::app::CCollectionRightsNeeded rights;
  AddRightsNeeded(groups_, rights);
  return rights.IsGranted(services_.rights);
}

// Asks for a login only if the current session lacks one of the rights the shown groups need. If
// the login fails, the sheet stays open with the rights it has.
void CPropertySheetSettings::OnFirstDisplay() {
  if (HoldsEveryRightNeeded()) return;
  // The pages follow the new session's rights.
  if (services_.rights.Login()) PostKeloMessage(this, RegisteredMessage(kMsgSessionChanged));
}

void CPropertySheetSettings::OnLoadState() { SetTreeViewMode(true); }

void CPropertySheetSettings::CreatePages() {
  // Has to come first: CreateSettingsPages chooses its pages by this flag, and CanSelectPage later
  // needs it for the automatic apply.
  surveillance_ = IsSurveillanceMode(services_.engines);
  if (groups_ & kGroupSettings) CreateSettingsPages();
  if (groups_ & kGroupMaintenance) CreateMaintenancePages();
  if (groups_ & kGroupUsers) CreateUserPages();
  if (groups_ & kGroupDevices) CreateDevicePages();
  if (groups_ & kGroupLinks) CreateLinkPages();
}

void CPropertySheetSettings::CreateSettingsPages() {
  AddPage(std::make_unique<CPropertyPageSettingsGeneral>(services_.rights), kKeyGeneral);
  AddPage(std::make_unique<CPropertyPageSettingsDevices>(services_.rights), kKeyDevicesSettings);
  AddPage(std::make_unique<CPropertyPageSettingsClearing>(services_.rights), kKeyClearing);
  // In surveillance mode the calendar and backup switches stand on its
  // own page only.
  AddPage(std::make_unique<CPropertyPageSettingsSystem>(services_.rights, pages_.window, !surveillance_), kKeySystem);
  AddPage(std::make_unique<CPropertyPageSettingsSurface>(services_.rights), kKeySurface);
  AddPage(std::make_unique<CPropertyPageSettingsNetwork>(services_.rights, pages_.sync_worker), kKeyNetwork);
  if (surveillance_) AddPage(std::make_unique<CPropertyPageSettingsSurveillance>(services_.rights, pages_.window), kKeySurveillance);
}

void CPropertySheetSettings::CreateMaintenancePages() {
  AddPage(std::make_unique<CPropertyPageExpert>(services_.rights), kKeyExpert);
  AddPage(std::make_unique<CPropertyPageDataFeed>(services_.rights), kKeyDataFeed);
  AddPage(std::make_unique<CPropertyPageDeposits>(services_.rights), kKeyDeposits);
}

void CPropertySheetSettings::CreateUserPages() {
  CKeloStorage company;
  // Without a company the group gets no page at all, not even the company page.
  if (!kelo::app::CEngineUser(services_.engines).GetCompany(company)) return;
  AddPage(std::make_unique<CPropertyPageStockCompany>(services_, pages_.administration), kKeyCompany);
  CKeloStoreCompany store(company);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = store.GetStrongRoom(false, false);
  // The user pages need both the strong room and its certificate store. If either is missing, only
  // the company page shows for now and the watches below wait for the rest.
  if (room && room->GetCertificate(false, false)) {
    AddUserAdministrationPages();
    return;
  }
  // The strong room and its certificate store may come while the sheet runs.
  Watch(company);
  // An existing room is watched for its certificate store. If the room is missing too, the watch
  // on the company reports it, and OnStorageChanged then watches the new room.
  if (room) Watch(room->GetStorage());
}

void CPropertySheetSettings::AddUserAdministrationPages() {
  // The four pages are added together, so finding the first is enough to know that they are there.
  // A further certificate event then adds nothing.
  if (FindPageIndex(kKeyUsers) >= 0) return;
  AddPage(std::make_unique<CPropertyPageStockUsers>(services_), kKeyUsers);
  AddPage(std::make_unique<CPropertyPageStockGroups>(services_), kKeyGroups);
  AddPage(std::make_unique<CPropertyPageStockAudit>(services_), kKeyAudit);
  AddPage(std::make_unique<CPropertyPageStockSettings>(services_), kKeyUserSettings);
}

void CPropertySheetSettings::CreateDevicePages() {
  AddPage(std::make_unique<CPropertyPageDeviceAdministration>(devices_.Get()), kKeyDeviceAdministration);
  // A list given through SetDevices comes before the one in the database. shown_devices_ is also
  // the list that RemoveGonePagesLater checks the pages against.
  shown_devices_ = devices_ ? devices_ : kelo::app::CEngineDatabase(services_.engines, services_.rights).GetDatabaseObject();
  if (!shown_devices_) return;
  Watch(shown_devices_->GetStorage());
  for (auto device = shown_devices_->GetFirst(); device; device = shown_devices_->GetNext())
    AddDevicePage(device->GetStorage(), false);
}

// Serves both the first filling and the events of new devices. A device whose name already has a
// page is refused, so one reported twice still gets a single page.
bool CPropertySheetSettings::AddDevicePage(const CKeloStorage& device, bool activate) {
  if (!device.IsValid() || FindDeviceKey(device.GetName()) >= 0) return false;
  CManagedObjectPtr<CKeloStoreDevice> store = MakeManaged<CKeloStoreDevice>(device);
  // Keys only count up and are not given out again, so the key of a removed page cannot lead to a
  // newer one.
  const int key = next_page_key_++;
  if (!AddPage(std::make_unique<CPropertyPageDeviceSettings>(store.Get(), devices_.Get(), services_), key)) return false;
  // Noted only after the page was really added; a failed AddPage leaves the name free for another
  // try.
  device_keys_[device.GetName().str()] = key;
  if (activate) SetActivePage(FindPageIndex(key));
  return true;
}

void CPropertySheetSettings::CreateLinkPages() {
  AddPage(std::make_unique<CPropertyPageLinkAdministration>(links_.Get(), link_wizard::kKindAddOns, services_), kKeyAddOnAdministration);
  AddPage(std::make_unique<CPropertyPageLinkAdministration>(links_.Get(), link_wizard::kKindLinks, services_), kKeyLinkAdministration);
  kelo::app::CEngineDatabase database(services_.engines, services_.rights);
  // As with the devices, a given list comes first. The pages receive links_, which may be null,
  // while shown_links_ is what the sheet lists and watches.
  shown_links_ = links_ ? links_ : database.GetFileDatabase();
  if (!shown_links_) {
    // The database's link list comes with its first link: the root tells.
    CKeloStorage root;
    if (database.GetDatabase(root)) Watch(root);
    return;
  }
  Watch(shown_links_->GetStorage());
  for (auto link = shown_links_->GetFirst(); link; link = shown_links_->GetNext()) AddLinkPage(link->GetStorage(), false);
}

bool CPropertySheetSettings::AddLinkPage(const CKeloStorage& link, bool activate) {
  if (!link.IsValid() || link_keys_.count(link.GetName().str())) return false;
  CManagedObjectPtr<CKeloStoreLink> store = MakeManaged<CKeloStoreLink>(link);
  // An add-on shows among the add-ons, a link among the links; another
  // kind gets no page.
  const ULONG variant = store->GetVariant();
  // Variant 1 gives an add-on page and 2 a link page; 3, for example, gives 0, and the method
  // returns false without using up a key or noting the name.
  const int kind = variant == 1 ? link_wizard::kKindAddOns : variant == 2 ? link_wizard::kKindLinks : 0;
  if (kind == 0) return false;
  const int key = next_page_key_++;
  if (!AddPage(std::make_unique<CPropertyPageLinkInformation>(store.Get(), links_.Get(), kind, services_), key)) return false;
  link_keys_[link.GetName().str()] = key;
  if (activate) SetActivePage(FindPageIndex(key));
  return true;
}

void CPropertySheetSettings::Watch(const CKeloStorage& storage) {
  CComPtr<CEventSink> sink = MakeComObject<CEventSink>(
      DIID__IKeloStorageEvents, [this](DISPID id, DISPPARAMS* arguments) { OnStorageChanged(id, arguments); });
  // Only a connected sink is kept, so Disconnect has just those to undo.
  if (sink->Connect(storage.GetUnknown())) sinks_.push_back(sink);
}

void CPropertySheetSettings::OnStorageChanged(DISPID id, DISPPARAMS* arguments) {
  if (id != DISPID_STORAGE_EVENTS_ON_CHANGED || !arguments || arguments->cArgs < 3) return;
  // The arguments come last first: the child, the type, the storage.
  CComVariant type(arguments->rgvarg[1]);
  // The type may come as another number type; the conversion makes ulVal valid to read, and an
  // event whose type cannot be converted is dropped.
  if (FAILED(type.ChangeType(VT_UI4))) return;
  if (type.ulVal == kChangeAdded) {
    // One new child is tested against each kind in turn. For the users the steps build on each
    // other: a room added to a company is watched, and a certificate store added to that room
    // brings the user pages.
    const CKeloStorage child(arguments->rgvarg[0]);
    if (child.IsValid() && child.IsClass(device_ids::kDevice)) AddDevicePage(child, true);
    if (child.IsValid() && child.IsClass(device_ids::kLink)) AddLinkPage(child, true);
    const CKeloStorage parent(arguments->rgvarg[2]);
    if (child.IsValid() && CKeloStoreStrongRoom::IsKindOf(child) && parent.IsValid() && CKeloStoreCompany::IsKindOf(parent))
      Watch(child);
    if (child.IsValid() && CKeloStoreCertificate::IsKindOf(child)) AddUserAdministrationPages();
    // Only the first link list is taken. Its links are read right after the watch starts, since
    // some may have been put in before; links reported again by an event are refused by name in
    // AddLinkPage.
    if (child.IsValid() && child.IsClass(device_ids::kLinkList) && !shown_links_) {
      shown_links_ = MakeManaged<CKeloStoreLinks>(child);
      Watch(child);
      for (auto link = shown_links_->GetFirst(); link; link = shown_links_->GetNext()) AddLinkPage(link->GetStorage(), true);
    }
  } else if (type.ulVal == kChangeRemoved) {
    RemoveGonePagesLater();
  }
}

void CPropertySheetSettings::RemoveGonePagesLater() {
  // CallAfter runs this from the event loop, after the storage's notification has returned, so no
  // page is destroyed in the middle of the event that reports the removal.
  CallAfter([this] {
    auto drop_gone = [this](std::map<std::string, int>& keys, const CKeloStorage& list) {
      for (auto it = keys.begin(); it != keys.end();) {
        // The name is looked up without creating it, as a creating lookup would bring the removed
        // entry back. An invalid list finds nothing, and the pages noted for it go.
        if (list.IsValid() && list.GetStorage(it->first.c_str(), sofNoCreate).IsValid()) {
          ++it;
          continue;
        }
        // The index is looked up for each page in turn because a removal shifts the ones behind
        // it. erase returns the next entry, which keeps the loop valid.
        if (const int index = FindPageIndex(it->second); index >= 0) RemovePage(index);
        it = keys.erase(it);
      }
    };
    drop_gone(device_keys_, shown_devices_ ? shown_devices_->GetStorage() : CKeloStorage());
    drop_gone(link_keys_, shown_links_ ? shown_links_->GetStorage() : CKeloStorage());
  });
}

// Runs from OnDestroySheet and again from the destructor; the second call finds an empty list and
// does nothing.
void CPropertySheetSettings::Disconnect() {
  for (const CComPtr<CEventSink>& sink : sinks_) sink->Disconnect();
  sinks_.clear();
}

void CPropertySheetSettings::OnDestroySheet() {
  // The sinks go before the base takes the sheet down, so that a late storage event cannot add
  // pages to it.
  Disconnect();
  CPropertySheetDynamic::OnDestroySheet();
}

}  // namespace kelo::dialogs

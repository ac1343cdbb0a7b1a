// The device wizard and the settings audit over the build's engines on a
// profile of the test's own: the real devices, database and audit-trail
// engines, the real property view, the demonstration device module and the
// file transport; only the user engine is a stand-in, so that the test
// chooses which rights are granted and audited. Every page writes a
// screenshot into the build tree.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/hinterland.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/sink_devices.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/message_ids.h"
#include "kits/dialog_kit/footer_message.h"
#include "platform/contracts/device_ids.h"
#include "frame/app/workers/thread_sync.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/app/wrappers/engines_helpers.h"
#include "frame/dialogs/devices/device_clipboard.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/property_page_device_administration.h"
#include "frame/dialogs/devices/property_page_device_settings.h"
#include "frame/dialogs/devices/property_page_settings_devices.h"
#include "frame/dialogs/devices/property_page_link_information.h"
#include "frame/dialogs/devices/property_page_settings_general.h"
#include "frame/dialogs/devices/property_page_settings_network.h"
#include "frame/dialogs/devices/property_page_settings_surface.h"
#include "frame/dialogs/devices/property_page_settings_surveillance.h"
#include "frame/dialogs/devices/property_page_settings_system.h"
#include "frame/dialogs/devices/property_sheet_settings.h"
#include "frame/dialogs/devices/registry_snapshot.h"
#include "frame/dialogs/devices/wizard_add_device.h"
#include "frame/dialogs/devices/wizard_link.h"
#include "frame/configurators/auditors.h"
#include "frame/configurators/working_set_storage.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/wizard_device.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/fields/dialog_property_edit_ext.h"
#include "frame/dialogs/service_notes/dialog_service_notes.h"
#include "frame/dialogs/surveillance_mode.h"
#include "frame/dialogs/testing/surveillance_period.h"
#include "store/kelo_store_file_users.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "frame/dialogs/property_page_prop_view.h"
#include "frame/dialogs/testing/engines_fixture.h"
#include "frame/dialogs/testing/property_view_input.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/guid_text.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/file_size_limit.h"
#include "platform/text/code_page.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_links.h"

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::storage::smfSingleWriter;

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreObjectLink;
using kelo::store::CKeloStoreObjectSettings;
using kelo::store::CKeloStoreServiceNotes;

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreUserFields;

namespace {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using namespace kelo::dialogs;
using kelo::app::CKeloApp;
using kelo::configurators::CAuditor;
using kelo::configurators::CAuditorDevice;
using kelo::configurators::CopyWithoutSecrets;
using kelo::configurators::CWorkingSetStorage;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using kelo::dialogs::testing::AddDemoDevice;
using kelo::dialogs::testing::FindTreeItem;

// The property of the file transport's parameter section that takes the watched folder. Both
// wizard tests write it straight into the storage instead of typing a path into the view.
constexpr ULONG kMainPath = 6;
// Looked up as a whole list entry, so it has to match the maker's name as the demonstration module
// registers it.
constexpr const char* kDemoMaker = "Quorvane GmbH";

// The engines of the build on a fresh profile, whose session of nobody
// may add, change and delete devices and links and change the options.
class DeviceDialogs : public kelo::dialogs::testing::EnginesFixture {
 protected:
  // The rights are granted before the base's SetUp runs, so whatever the base starts already finds
  // them. Devices and links get rights 4, 5 and 6, the settings object right 4.
  void SetUp() override {
    for (ULONG right : {4u, 5u, 6u}) {
      Grant(CKeloStoreObjectDevice::GetStorageName(), right);
      Grant(CKeloStoreObjectLink::GetStorageName(), right);
    }
    if (grant_options_) Grant(CKeloStoreObjectSettings::GetStorageName(), 4);
    EnginesFixture::SetUp();
  }

  // Read once, inside SetUp. A derived fixture that wants a session without the options right
  // clears it before it calls this SetUp; clearing it in a test body comes too late.
  bool grant_options_ = true;

  // Asks the engine at each call. The tests check the pointer before they use it and then keep it,
  // so that the counts before and after come from the same list object.
  CManagedObjectPtr<CKeloStoreDevices> DatabaseDevices() { return kelo::app::CEngineDatabase().GetDatabaseObject(); }
};

// The wizard's shown page when it is a list page, else null.
wxListBox* ListOf(CPropertySheet* wizard) {
  // Control 10000 is the list on the pages of CWizardDevice and CWizardLink that these tests read.
  // The pointer belongs to the page shown now, so it has to be fetched again after a page change.
  auto* page = dynamic_cast<CPropertyPageDynamic*>(wizard->GetActivePage());
  return page ? page->GetControlAs<wxListBox>(10000) : nullptr;
}

// A null list gives an empty vector, so a failure message can print the entries without a check of
// its own. The texts are UTF-8, and expected names have to be written that way too.
std::vector<std::string> Entries(wxListBox* list) {
  std::vector<std::string> entries;
  for (unsigned i = 0; list && i < list->GetCount(); ++i) entries.push_back(list->GetString(i).utf8_string());
  return entries;
}

// Waits until the list is enabled and holds the text, because a page may fill its list after it is
// shown. SetSelection sends no event in wxWidgets, so this suits pages that look at the selection
// when Next is pressed. Returns false when the entry does not turn up in time.
bool Choose(CPropertySheet* wizard, const std::string& text) {
  wxListBox* list = ListOf(wizard);
  if (!list || !WaitUntil([&] { return list->IsEnabled() && list->FindString(wxString::FromUTF8(text)) != wxNOT_FOUND; }))
    return false;
  list->SetSelection(list->FindString(wxString::FromUTF8(text)));
  return true;
}

// Pressing Next is not enough as proof, since a page can refuse to be left. The call succeeds once
// the page with the zero-based index is active; from the welcome page, index 0, the next one is 1.
bool GoTo(CPropertySheet* wizard, int index) {
  return wizard->PressButton(ID_WIZNEXT) && WaitUntil([&] { return wizard->GetActiveIndex() == index; });
}

// The wizard's pages share their storages as dispatch values of the sheet. A value that is absent
// or of another type gives an invalid storage, which the callers assert on before they write into
// it.
CKeloStorage SheetStorage(CPropertySheetDynamic* wizard, int value) {
  CComVariant stored;
  if (!wizard->GetValues().GetValue(value, &stored) || stored.vt != VT_DISPATCH) return CKeloStorage();
  return CKeloStorage(stored.pdispVal);
}

// Walks CWizardDevice from page 0 to page 6 while a settings sheet over the same device list stays
// open. The counts of devices, audit entries and pages are taken before the wizard starts, because
// the checks at the end are differences against them.
TEST_F(DeviceDialogs, ADeviceAddedThroughTheWizardIsFiledAuditedAndReadsItsWatchedFolder) {
  const fs::path folder = profile_.root() / "incoming";
  fs::create_directories(folder);
  const CManagedObjectPtr<CKeloStoreDevices> devices = DatabaseDevices();
  ASSERT_TRUE(devices);
  const LONG devices_before = devices->GetCount(true);
  const ULONG audits_before = AuditEntries();
  // The settings sheet over the record database, open meanwhile.
  auto* sheet = new CPropertySheetSettings(AuditServices{app_.Engines(), app_}, SettingsPageServicesOf(app_));
  // With the device group alone, the filed device is the one thing that can add a page, so the
  // count has to grow by exactly one.
  sheet->SetGroups(CPropertySheetSettings::kGroupDevices);
  ASSERT_TRUE(sheet->CreateModeless());
  const int pages_before = sheet->GetPageCount();

  // No list is handed in. The device is then filed in the record database's list, which the count
  // after Finish confirms.
  auto* wizard = new CWizardDevice(nullptr);
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-welcome"));

  // The makers of the installed modules, each once; the demonstration
  // module's maker is one of them.
  ASSERT_TRUE(GoTo(wizard, 1));
  ASSERT_TRUE(Choose(wizard, kDemoMaker)) << ::testing::PrintToString(Entries(ListOf(wizard)));
  const std::vector<std::string> makers = Entries(ListOf(wizard));
  EXPECT_EQ(std::count(makers.begin(), makers.end(), kDemoMaker), 1);
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-makers"));

  // Only the maker's own models, by their type names.
  ASSERT_TRUE(GoTo(wizard, 2));
  ASSERT_TRUE(Choose(wizard, "Demo Generic")) << ::testing::PrintToString(Entries(ListOf(wizard)));
  // rfind with position 0 can match at the very start only, so a result of 0 means that the name
  // begins with Demo.
  for (const std::string& model : Entries(ListOf(wizard))) EXPECT_EQ(model.rfind("Demo", 0), 0u) << model;
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-models"));

  ASSERT_TRUE(GoTo(wizard, 3));
  // This is the storage the wizard itself works on, not a copy: what the test writes here is what
  // the information page checks when Next is pressed.
  const CKeloStorage draft = SheetStorage(wizard, device_wizard::kValueDraft);
  ASSERT_TRUE(draft.IsValid());
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-information"));
  // The serial number the model requires is still missing: no way on.
  const CKeloStorage information = draft.GetStorage(device_ids::kInformation);
  // CheckRequired answers false and hands back the id of a required property without a value. The
  // test fills exactly that id and so does not depend on the number the model uses.
  ULONG missing = 0;
  ASSERT_FALSE(information.CheckRequired(&missing));
  // The press may be refused or accepted, but page 4 must not become active either way. After
  // Settle the index is checked again, in case the page change comes late.
  EXPECT_FALSE(wizard->PressButton(ID_WIZNEXT) && wizard->GetActiveIndex() == 4);
  Settle();
  EXPECT_EQ(wizard->GetActiveIndex(), 3);
  // What the user types into the view.
  ASSERT_TRUE(information.GetProperty(missing).SetValueString("SN-4711", false, true));
  auto* page = dynamic_cast<CPropertyPagePropView*>(wizard->GetActivePage());
  ASSERT_TRUE(page && page->GetView());
  // The value went into the storage behind the view's back, so the view is told to read it again
  // before Next is pressed.
  page->GetView()->Refresh(0);

  // The model offers the file transport only, which is chosen at once.
  ASSERT_TRUE(GoTo(wizard, 4));
  wxListBox* types = ListOf(wizard);
  // Nobody selects anything here: the wait ends when the page has filled its list with a single
  // entry and selected it by itself.
  ASSERT_TRUE(WaitUntil([&] { return types->GetCount() == 1 && types->GetSelection() == 0; }));
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-connection-type"));

  ASSERT_TRUE(GoTo(wizard, 5));
  // Read after page 5 is reached, because the connection is the outcome of the type chosen on page
  // 4.
  const CKeloStorage connection = SheetStorage(wizard, device_wizard::kValueConnection);
  ASSERT_TRUE(connection.IsValid());
  // What the user types into the view: the folder the device writes to.
  const CKeloStorage file = connection.GetStorage(kelo::devices::kClassFileParameters);
  ASSERT_TRUE(file.IsValid());
  ASSERT_TRUE(file.CreateProperty(kMainPath).SetValueString(folder.c_str(), false, true));
  if (auto* view_page = dynamic_cast<CPropertyPagePropView*>(wizard->GetActivePage()); view_page && view_page->GetView())
    view_page->GetView()->Refresh(0);
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-connection"));

  ASSERT_TRUE(GoTo(wizard, 6));
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-finish"));
  ASSERT_TRUE(wizard->PressButton(ID_WIZFINISH));
  // The wizard is modeless, so Finish leaves the object alive and its return code can be read.
  // Destroy comes after that; a top-level window is deleted later, in the event loop, which Settle
  // gives its turn. The pointer must not be used afterwards.
  EXPECT_EQ(wizard->GetReturnCode(), ID_WIZFINISH);
  wizard->Destroy();
  Settle();

  // Filed in the record database's device list, with the chosen
  // connection as its own section and no offered connections left.
  ASSERT_EQ(devices->GetCount(true), devices_before + 1);
  // The old count is the index of the new device, because indexes start at 0 and it is filed last:
  // with 2 devices before, it is number 2 of then 3.
  CManagedObjectPtr<CKeloStoreDevice> added = devices->GetDevice(static_cast<ULONG>(devices_before));
  ASSERT_TRUE(added);
  EXPECT_TRUE(added->GetStorage().GetStorage(device_ids::kConnection).IsValid());
  EXPECT_FALSE(added->GetStorage().GetStorage(device_ids::kConnections).IsValid());
  EXPECT_EQ(AuditEntries(), audits_before + 1);
  // The open sheet shows the new device's page at once.
  EXPECT_TRUE(WaitUntil([&] { return sheet->GetPageCount() == pages_before + 1; }));
  auto* shown = dynamic_cast<CPropertyPageDeviceSettings*>(sheet->GetActivePage());
  // Compared by storage name, since the page and the list may hold different wrapper objects for
  // the same device.
  EXPECT_TRUE(shown && shown->GetDeviceStorage().GetName() == added->GetStorage().GetName());
  sheet->Destroy();

  // Connected at once: the transport takes a cycle the device writes.
  const fs::path cycle = folder / "cycle.txt";
  // Copied beside the watched folder first and then renamed into it. A rename within one file
  // system happens in one step, so the transport cannot meet a half-written file. That the file
  // vanishes is the sign that it was taken.
  fs::copy_file(fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo/demo_cycle_1.txt", profile_.root() / "c.txt");
  fs::rename(profile_.root() / "c.txt", cycle);
  EXPECT_TRUE(WaitUntil([&] { return !fs::exists(cycle); })) << "the watched folder is not read";
}

}  // namespace

// The main window's wizard: the same road over pages of their own; the
// device is filed, audited and reads its watched folder.
TEST_F(DeviceDialogs, TheAddDeviceWizardFilesTheChosenModelWithItsConnection) {
  // The walk goes through CWizardAddDevice, whose model and connection are read through GetModel
  // and GetConnection instead of sheet values. On the way it meets two refusals: a required value
  // that is missing, and a database file that cannot grow.
  const fs::path folder = profile_.root() / "incoming-2";
  fs::create_directories(folder);
  const CManagedObjectPtr<CKeloStoreDevices> devices = DatabaseDevices();
  ASSERT_TRUE(devices);
  const LONG devices_before = devices->GetCount(true);
  const ULONG audits_before = AuditEntries();
  auto* wizard = new CWizardAddDevice(AuditServices{app_.Engines(), app_});
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "add-device-welcome"));
  // Fetches the list of the page that is active at the time of the call. On a page without a list
  // it gives null, which choose turns into false.
  auto page_list = [&] {
    auto* page = dynamic_cast<CPropertyPageAddDeviceList*>(wizard->GetActivePage());
    return page ? page->GetList() : nullptr;
  };
  // Unlike Choose it does not wait: the entry has to be there when it is called. Since
  // SetSelection sends no event, the listbox event is built by hand with the control's id, object
  // and index and given to the list's handlers, so that the page learns of the choice.
  auto choose = [&](const std::string& text) {
    wxListBox* list = page_list();
    const int index = list ? list->FindString(wxString::FromUTF8(text)) : wxNOT_FOUND;
    if (index == wxNOT_FOUND) return false;
    list->SetSelection(index);
    // What a click on the entry tells the page.
    wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
    selected.SetEventObject(list);
    selected.SetInt(index);
    list->GetEventHandler()->ProcessEvent(selected);
    return true;
  };
  ASSERT_TRUE(GoTo(wizard, 1));
  ASSERT_TRUE(choose(kDemoMaker));
  ASSERT_TRUE(Screenshot(wizard, "add-device-makers"));
  ASSERT_TRUE(GoTo(wizard, 2));
  ASSERT_TRUE(choose("Demo Generic"));
  ASSERT_TRUE(Screenshot(wizard, "add-device-models"));
  ASSERT_TRUE(GoTo(wizard, 3));
  Settle();
  // Refused without the serial number the model requires, which the page
  // names itself: the message window stands behind the modal wizard.
  auto* information_page = dynamic_cast<CPropertyPageAddDeviceBase*>(wizard->GetActivePage());
  ASSERT_TRUE(information_page);
  // The press itself succeeds although the page stays. The refusal is read from the page's own
  // text, which has to name the missing value, and the index must still be 3.
  ASSERT_TRUE(wizard->PressButton(ID_WIZNEXT));
  ASSERT_TRUE(WaitUntil([&] { return information_page->GetRefusal().Contains("Serial number"); }))
      << information_page->GetRefusal();
  EXPECT_EQ(wizard->GetActiveIndex(), 3);
  ASSERT_TRUE(Screenshot(wizard, "add-device-information-refused"));
  // The serial number, given to the shown view.
  const CKeloStorage information = wizard->GetModel().GetStorage(device_ids::kInformation);
  ULONG missing = 0;
  ASSERT_FALSE(information.CheckRequired(&missing));
  ASSERT_TRUE(information.GetProperty(missing).SetValueString("SN-4712", true, true));
  // A second value whose name speaks of a password gives the audit check at the end something to
  // look for: it has to be in the filed device and must not be in the audit trail.
  const kelo::corelib::CKeloProperty password = information.CreateProperty(40);
  ASSERT_TRUE(password.SetName("Service password") && password.SetValueString("Wz-4711-pass", true, true));
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "add-device-information"));
  ASSERT_TRUE(GoTo(wizard, 4));
  // Every connection the model offers, the file transport among them.
  std::string file_type;
  // Looks through the offered connections for one whose section holds file parameters and takes
  // its text of property 4, which is also how the type page lists it. The test thus does not have
  // to know the label.
  CKeloStorageEnumerator offered(wizard->GetModel().GetStorage(device_ids::kConnections).GetStorageEnumerator());
  for (CKeloStorage child = offered.GetFirst(); child.IsValid(); child = offered.GetNext()) {
    const CKeloStorage section = child.GetStorage(device_ids::kConnection);
    if (section.GetStorage(kelo::devices::kClassFileParameters).IsValid())
      file_type = CKeloStore(section).GetPropertyText(4).str();
  }
  ASSERT_FALSE(file_type.empty());
  EXPECT_EQ(page_list()->GetSelection(), wxNOT_FOUND) << "with more than one type none is chosen";
  ASSERT_TRUE(choose(file_type));
  ASSERT_TRUE(Screenshot(wizard, "add-device-connection-type"));
  ASSERT_TRUE(GoTo(wizard, 5));
  // Taken after page 5 is reached, when the wizard holds the connection of the chosen type. The
  // folder is written into that storage directly.
  const CKeloStorage file = wizard->GetConnection().GetStorage(kelo::devices::kClassFileParameters);
  ASSERT_TRUE(file.CreateProperty(kMainPath).SetValueString(folder.c_str(), true, true));
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "add-device-connection"));
  ASSERT_TRUE(GoTo(wizard, 6));
  ASSERT_TRUE(Screenshot(wizard, "add-device-finished"));
  // A database file that cannot grow, as on a full disk: the device is not
  // added, and the page says so.
  {
    const fs::path database = kelo::app::CFileSystemHandler::GetInstance()->GetFileName(
        kelo::app::CFileSystemHandler::kindDatabase).GetString();
    // The limit equals the present size of the database file, so any growth fails. It lasts for
    // this block only and is gone before Finish is pressed the second time.
    const kelo::sys::testing::FileSizeLimit full(fs::file_size(database));
    // The result is left unread on purpose: what counts is the state afterwards, namely the same
    // page, the refusal text, and unchanged numbers of devices and audit entries.
    wizard->PressButton(ID_WIZFINISH);
    Settle();
  }
  auto* finished_page = dynamic_cast<CPropertyPageAddDeviceBase*>(wizard->GetActivePage());
  ASSERT_TRUE(finished_page);
  EXPECT_EQ(wizard->GetActiveIndex(), 6);
  EXPECT_EQ(finished_page->GetRefusal(), ToWx(LoadDialogText(device_texts::kDeviceNotAdded)));
  EXPECT_EQ(devices->GetCount(true), devices_before);
  EXPECT_EQ(AuditEntries(), audits_before);
  ASSERT_TRUE(Screenshot(wizard, "add-device-not-kept"));
  // The same wizard is finished again without the limit. The failed attempt therefore must have
  // kept the model, the serial number and the connection, and must not have left half a device
  // behind, or the count below would be off.
  ASSERT_TRUE(wizard->PressButton(ID_WIZFINISH));
  wizard->Destroy();
  Settle();

  ASSERT_EQ(devices->GetCount(true), devices_before + 1);
  CManagedObjectPtr<CKeloStoreDevice> added = devices->GetDevice(static_cast<ULONG>(devices_before));
  ASSERT_TRUE(added);
  EXPECT_TRUE(added->GetStorage().IsClass(device_ids::kDevice));
  EXPECT_FALSE(added->GetStorage().GetStorage(device_ids::kConnections).IsValid());
  EXPECT_EQ(AuditEntries(), audits_before + 1);
  // The entry holds the device as filed, without its password.
  EXPECT_TRUE(kelo::app::testing::StorageHoldsText(added->GetStorage(), "Wz-4711-pass"));
  // The order of the three checks matters for their meaning: the filed device does hold the
  // password, the trail does hold the serial number, so a password missing from the trail is not
  // due to an empty device or a search that finds nothing.
  EXPECT_TRUE(TrailHolds("SN-4712"));
  EXPECT_FALSE(TrailHolds("Wz-4711-pass"));
  const fs::path cycle = folder / "cycle.txt";
  // The same copy and rename as in the other wizard test, so that the transport sees a complete
  // file.
  fs::copy_file(fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo/demo_cycle_1.txt", profile_.root() / "c2.txt");
  fs::rename(profile_.root() / "c2.txt", cycle);
  EXPECT_TRUE(WaitUntil([&] { return !fs::exists(cycle); })) << "the watched folder is not read";
}

// The makers and a maker's models by their shown names in the user's
// collation, whatever order their modules register in, letters beyond
// ASCII (in the catalogue's code page) among their kin; names differing
// only in case are two makers.
TEST_F(DeviceDialogs, TheAddDeviceWizardListsMakersAndModelsInTheUsersCollationWhateverTheirOrder) {
  // One collation with the lists expected under it: the makers, and the models of the maker Zared,
  // who is registered three times and has to appear once.
  struct Case {
    const char* collation;
    std::vector<std::string> makers;
    std::vector<std::string> zared_models;
  };
  // Under C, case is still ignored, so melag comes before Zared, but a letter beyond ASCII follows
  // z and puts the umlaut maker last. Under the German collation it counts as an A: Aesculap comes
  // first, because e is before r. Digits compare as text in both, so vario 10 precedes Vario 2.
  const std::vector<Case> cases = {
      {"C", {"Aesculap", "D\u00fcrr Dental AG", "melag", "quorvane", "Quorvane GmbH", "Zared", "\u00c4rztebedarf"},
       {"vario 10", "Vario 2", "\u00d6ko"}},
      {"de_DE.UTF-8",
       {"Aesculap", "\u00c4rztebedarf", "D\u00fcrr Dental AG", "melag", "quorvane", "Quorvane GmbH", "Zared"},
       {"\u00d6ko", "vario 10", "Vario 2"}},
  };
  // Maker and type in the catalogue's code page, as the modules file them.
  std::vector<std::pair<std::string, std::string>> registered = {
      {"Zared", "vario 10"}, {"quorvane", "Q"}, {"\xC4rztebedarf", "A"}, {"Quorvane GmbH", "Q"}, {"Aesculap", "A"},
      {"D\xFCrr Dental AG", "D"}, {"melag", "M"}, {"Zared", "\xD6ko"}, {"Zared", "Vario 2"}};
  // The values are copied into strings because setenv and unsetenv may invalidate what getenv
  // returned. LC_ALL outranks LC_COLLATE and has to go, or the collation of the case would have no
  // effect.
  const char* saved_all = std::getenv("LC_ALL");
  const std::string before_all = saved_all ? saved_all : "";
  const char* saved = std::getenv("LC_COLLATE");
  const std::string before = saved ? saved : "";
  unsetenv("LC_ALL");
  for (const Case& c : cases) {
    setenv("LC_COLLATE", c.collation, 1);
    for (int order = 0; order < 3; ++order) {
      // The list has nine entries and is never put back, so the six runs all see different orders:
      // rotated by 2, 4 and 6 under the first collation, then by 8, 1 and 3 under the second.
      std::rotate(registered.begin(), registered.begin() + 2, registered.end());
      CKeloStorage catalogue = CKeloStorage::CreateTemporary(smfSingleWriter);
      CKeloStorage models = catalogue.CreateStorage("Devices");
      ASSERT_TRUE(models.SetClass(device_ids::kDeviceList));
      for (size_t i = 0; i < registered.size(); ++i) {
        // The models are called Model0, Model1 and so on in the order they are registered. Neither
        // their storage names nor their positions match the expected order, so that order has to
        // come from the maker and type texts.
        CKeloStorage information = models.CreateStorage(("Model" + std::to_string(i)).c_str()).CreateStorage("Info");
        ASSERT_TRUE(information.SetClass(device_ids::kInformation));
        ASSERT_TRUE(information.CreateProperty(CKeloStoreDeviceInformation::COMPANY)
                        .SetValueString(registered[i].first.c_str(), false, true));
        ASSERT_TRUE(information.CreateProperty(CKeloStoreDeviceInformation::TYPE)
                        .SetValueString(registered[i].second.c_str(), false, true));
      }
      auto* wizard = new CWizardAddDevice(AuditServices{app_.Engines(), app_});
      ASSERT_TRUE(wizard->CreateModeless());
      // The made-up catalogue goes in before page 1 is activated, and the maker is set before page
      // 2 is. Next is not pressed, so nothing has to be selected in a list.
      ASSERT_TRUE(wizard->SetCatalogue(catalogue));
      ASSERT_TRUE(wizard->SetActivePage(1));
      auto* page = dynamic_cast<CPropertyPageAddDeviceList*>(wizard->GetActivePage());
      ASSERT_TRUE(page);
      EXPECT_EQ(Entries(page->GetList()), c.makers) << c.collation << " " << order;
      ASSERT_TRUE(wizard->SetManufacturer("Zared"));
      ASSERT_TRUE(wizard->SetActivePage(2));
      page = dynamic_cast<CPropertyPageAddDeviceList*>(wizard->GetActivePage());
      ASSERT_TRUE(page);
      EXPECT_EQ(Entries(page->GetList()), c.zared_models) << c.collation << " " << order;
      wizard->Destroy();
      Settle();
    }
  }
  // A variable that was unset or empty before is unset again, otherwise its saved value returns.
  // LC_ALL was removed above and comes back only if it had a value.
  before.empty() ? unsetenv("LC_COLLATE") : setenv("LC_COLLATE", before.c_str(), 1);
  if (!before_all.empty()) setenv("LC_ALL", before_all.c_str(), 1);
}

// Escape cancels the wizard on its welcome page, a page of texts only,
// where nothing took the focus that brings the key to the sheet, and on
// the maker page from within its list, a control that has keys of its own;
// Return on the welcome page is Next, as on every page with a default
// button. The pointer rests on the wizard, which gives it the keys on a
// display without a window manager.
TEST_F(DeviceDialogs, EscapeCancelsTheAddDeviceWizardOnItsWelcomePageAndInTheMakerListAndReturnGoesOn) {
  // The key, the page it is pressed on and the page that has to be active afterwards. The entry
  // with page 1 puts the focus into the maker list first; the others leave the focus wherever the
  // opened wizard has it.
  const struct {
    const char* name;
    int page_index;
    int key;
    int page_after;  // -1: the wizard is cancelled
  } cases[] = {
      {"Escape on the welcome page", 0, WXK_ESCAPE, -1},
      {"Escape in the maker list", 1, WXK_ESCAPE, -1},
      {"Return on the welcome page", 0, WXK_RETURN, 1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    auto* wizard = new CWizardAddDevice(AuditServices{app_.Engines(), app_});
    ASSERT_TRUE(wizard->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
    wizard->Raise();
    // The result is ignored: without a window manager the window may never report itself active,
    // and the test still goes on, relying on the pointer that is placed over the wizard below.
    WaitUntil([&] { return wizard->IsActive(); }, 5000);
    if (each.page_index != 0) {
      ASSERT_TRUE(wizard->SetActivePage(each.page_index));
      auto* page = dynamic_cast<CPropertyPageAddDeviceList*>(wizard->GetActivePage());
      ASSERT_TRUE(page);
      page->GetList()->SetFocus();
      // A key goes to the window that holds the focus. Without this wait, Escape could arrive
      // before the list has it and would test the welcome page's case again.
      ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == page->GetList(); }, 5000));
    }
    const wxRect area = wizard->GetScreenRect();
    wxUIActionSimulator().MouseMove(area.GetPosition() + wxPoint(area.width / 2, area.height / 3));
    Settle();
    EXPECT_TRUE(kelo::ui::testing::PressKey(each.key));
    if (each.page_after < 0) {
      // Cancelling a modeless wizard hides it without deleting it, so the return code can still be
      // read before Destroy.
      EXPECT_TRUE(WaitUntil([&] { return !wizard->IsShown(); }, 10000)) << "the key did nothing";
      EXPECT_EQ(wizard->GetReturnCode(), kelo::dialogs::IDCANCEL);
    } else {
      EXPECT_TRUE(WaitUntil([&] { return wizard->GetActiveIndex() == each.page_after; }, 10000))
          << "the key did nothing";
      EXPECT_TRUE(wizard->IsShown());
      EXPECT_TRUE(Screenshot(wizard, "device-wizard-after-return"));
    }
    wizard->Destroy();
    Settle();
  }
}

// A key of the profile's registry with values of the given kinds.
void WriteValue(const std::string& key_path, const char* name, DWORD type, const std::string& data) {
  // Returns nothing because ASSERT_EQ needs a void function. RegCreateKeyExA also creates missing
  // keys along the path. For REG_DWORD the text is parsed as a decimal number; for other types the
  // terminating zero is stored too, so the text xyz takes 4 bytes.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (type == REG_DWORD) {
    const DWORD number = static_cast<DWORD>(std::stoul(data));
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  } else {
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.c_str()), static_cast<DWORD>(data.size() + 1));
  }
  RegCloseKey(key);
}

// Writes one value of each kind that the snapshot treats differently, a GUID sub-key and a Windows
// sub-key, and takes the snapshot through the overload with a path, so that the program's own
// settings play no part.
TEST_F(DeviceDialogs, TheSettingsSnapshotNumbersValuesInOrderKeepsSecretsByNameAndLeavesWindowsOut) {
  const std::string root = "Software\\Quorvane\\SnapshotTest";
  WriteValue(root, "Station", REG_SZ, "Ward 3");
  WriteValue(root, "Middle", REG_BINARY, "xyz");
  WriteValue(root, "Copy", REG_DWORD, "1");
  WriteValue(root, "Password", REG_SZ, "s3cret");
  WriteValue(root + "\\{13A66127-23AF-4680-867E-3C06B57F0887}", "Count", REG_DWORD, "7");
  WriteValue(root + "\\Windows\\PropertySheetSettings", "WindowPlacement", REG_SZ, "1 2 3 4");
  const CKeloStorage snapshot = TakeRegistrySnapshot(root.c_str());
  ASSERT_TRUE(snapshot.IsValid());
  std::map<ULONG, std::string> names;
  // The map by id serves the count and the messages; it is then turned round so that values are
  // looked up by name. The content checks therefore hold in whatever order the registry lists the
  // values.
  for (ULONG id : snapshot.GetAllPropertyIds()) names[id] = snapshot.GetProperty(id).GetName().str();
  ASSERT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
  std::map<std::string, ULONG> ids;
  for (const auto& [id, name] : names) ids[name] = id;
  ASSERT_TRUE(ids.count("Station") && ids.count("Copy") && ids.count("Password"));
  EXPECT_EQ(std::string(snapshot.GetProperty(ids["Station"]).Build()), "Ward 3");
  EXPECT_EQ(snapshot.GetProperty(ids["Copy"]).GetValueULong(), 1u);
  EXPECT_TRUE(std::string(snapshot.GetProperty(ids["Password"]).Build()).empty()) << "a secret keeps its name only";
  // Four values take ids 3 to 6 in the key's order (by name or as written,
  // the binary one is second either way); it leaves its id empty instead of
  // moving the values after it up.
  EXPECT_EQ(snapshot.GetAllPropertyIds(), (std::vector<ULONG>{3, 5, 6})) << ::testing::PrintToString(names);
  // A braced GUID key under its compact name; the windows' places not at all.
  ULONG children = 0;
  CKeloStorageEnumerator walk(snapshot.GetStorageEnumerator());
  for (CKeloStorage child = walk.GetFirst(); child.IsValid(); child = walk.GetNext()) {
    ++children;
    // A GUID in braces has 38 characters and its compact name 26, so the length alone tells that
    // the child was not named after the key as it stands.
    EXPECT_EQ(child.GetName().GetLength(), 26) << child.GetName().str();
  }
  EXPECT_EQ(children, 1u);
  // The test key lies outside the program's own key, so it is removed together with its sub-keys
  // here.
  RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Quorvane\\SnapshotTest");
}

// ---- the settings sheet -----------------------------------------------------

namespace {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

// Message boxes answered Yes unless a test says otherwise.
struct AnsweringBoxes : kelo::ui::testing::CAnsweringDialogs {
  AnsweringBoxes() { answer = kelo::ui::IDYES; }
};

// Runs one settings sheet per test, modeless, so that the test can act on it while the event loop
// turns. Message boxes go to boxes_, which records their texts and gives the answer set there. A
// sheet stored in sheet_ is destroyed by TearDown.
class SettingsSheet : public DeviceDialogs {
 protected:
  void SetUp() override {
    // A fatal failure inside the base's SetUp would only end that function. The macro ends this
    // one too, so the rest does not run over engines that did not start.
    ASSERT_NO_FATAL_FAILURE(DeviceDialogs::SetUp());
    kelo::ui::SetDialogProvider(&boxes_);
  }
  void TearDown() override {
    // The order matters: the sheet goes first and Settle lets its deletion finish, as its pages
    // work on the list in devices_. The message box provider is a member of this fixture and is
    // taken out after that, and the base's teardown comes last.
    if (sheet_) sheet_->Destroy();
    sheet_ = nullptr;
    Settle();
    devices_ = nullptr;
    kelo::ui::SetDialogProvider(nullptr);
    DeviceDialogs::TearDown();
  }
  // A null list leaves the sheet on the record database's devices. Groups and list are set before
  // CreateModeless, which needs them to make the pages, and before BeginAudit, which depends on
  // whether the settings group is shown.
  void Open(UINT groups, CKeloStoreDevices* devices = nullptr) {
    sheet_ = new CPropertySheetSettings(AuditServices{app_.Engines(), app_}, SettingsPageServicesOf(app_));
    sheet_->SetGroups(groups);
    sheet_->SetDevices(devices);
    sheet_->BeginAudit();
    ASSERT_TRUE(sheet_->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return sheet_->IsShownOnScreen(); }));
    Settle();
  }
  template <class Page>
  Page* PageOf(int key) {
    // Page positions depend on the groups shown, so pages are found by key. Null means that the
    // page is not there, that the sheet would not switch to it, or that it is of another type.
    const int index = sheet_->FindPageIndex(key);
    if (index < 0 || !sheet_->SetActivePage(index)) return nullptr;
    Settle();
    return dynamic_cast<Page*>(sheet_->GetActivePage());
  }
  // The settings of a demonstration device, its location's cell opened by
  // a click and the text typed into it; the cell's editor holds the focus.
  void OpenLocationCell(const char* text, wxTextCtrl** editor) {
    using kelo::dialogs::view_input::ClickIntoRow;
    // The list is kept in the fixture rather than in a local variable, because the sheet goes on
    // working with it after this helper has returned.
    devices_ = CKeloStoreDevices::CreateTemporary(smfSingleWriter);
    ASSERT_TRUE(devices_);
    AddDemoDevice(*devices_, "Steriliser 3");
    Open(CPropertySheetSettings::kGroupDevices, devices_.Get());
    // Page 0 is the wizard's page, so the only device of the list has page 1.
    auto* page = dynamic_cast<CPropertyPageDeviceSettings*>(sheet_->GetPage(1));
    ASSERT_TRUE(page && sheet_->SetActivePage(1));
    Settle();
    wxWindow* view = page->GetControl(CPropertyPagePropView::kIdView);
    // Property 9 of the information section is the location. The click opens its cell and the text
    // is typed as keys, so the window that holds the focus afterwards is the cell's editor, which
    // the caller gets.
    ASSERT_TRUE(ClickIntoRow(view, page->GetView(), device_ids::kInformation, 9, text));
    *editor = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    ASSERT_TRUE(*editor) << "the click left the focus off the cell";
  }
  AnsweringBoxes boxes_;
  CPropertySheetSettings* sheet_ = nullptr;
  CManagedObjectPtr<CKeloStoreDevices> devices_;
};

// Makes three audited runs over one sheet: one that only visits pages, one that changes the
// station name, and one that enters the same name again. EndAudit and the number of audit entries
// have to agree each time.
TEST_F(SettingsSheet, AChangedSettingIsAuditedOnceWithBothStatesAndAnUnchangedRunNever) {
  Open(CPropertySheetSettings::kAllGroups);
  // Every page of the settings group, as the user sees it.
  for (int key : {CPropertySheetSettings::kKeyGeneral, CPropertySheetSettings::kKeyDevicesSettings,
                  CPropertySheetSettings::kKeyClearing, CPropertySheetSettings::kKeySystem,
                  CPropertySheetSettings::kKeySurface,
                  CPropertySheetSettings::kKeyNetwork, CPropertySheetSettings::kKeyDeviceAdministration}) {
    ASSERT_TRUE(PageOf<CPropertyPageDynamic>(key)) << key;
    EXPECT_TRUE(Screenshot(sheet_, "settings-page-" + std::to_string(key)));
  }
  const ULONG before = AuditEntries();
  // Open has taken the first snapshot. Going through the pages must not write anything to the
  // profile that the snapshot would show, or this run would count as a change.
  EXPECT_FALSE(sheet_->EndAudit()) << "nothing changed";
  EXPECT_EQ(AuditEntries(), before);

  // The station name, typed with blanks around it, is stored without them;
  // a password among the settings never reaches the entry.
  WriteValue(kelo::app::CProfileSettings::GetProfileKeyPath().str(), "Proxy password", REG_SZ, "Pr0xy-4711");
  sheet_->BeginAudit();
  auto* general = PageOf<CPropertyPageSettingsGeneral>(CPropertySheetSettings::kKeyGeneral);
  ASSERT_TRUE(general);
  auto* edit = general->GetControlAs<wxTextCtrl>(CPropertyPageSettingsGeneral::kIdName);
  ASSERT_TRUE(edit);
  // SetValue on a text control sends a text event, so the page learns of the change as it would
  // from typing.
  edit->SetValue("  Ward 3 ");
  // Unapplied, the change keeps the tree on its page.
  wxTreeCtrl* tree = sheet_->GetTree();
  ASSERT_TRUE(tree);
  const wxTreeItemId other = FindTreeItem(tree, tree->GetRootItem(), "Network");
  ASSERT_TRUE(other.IsOk());
  // Selecting the item makes the tree ask for a page change. CanSelectPage has to turn it down
  // because the general page holds an unapplied change.
  tree->SelectItem(other);
  Settle();
  EXPECT_EQ(sheet_->GetActivePage(), general);
  // OnApply is called directly on the page, which stores the name without the outer blanks. Only
  // then can the second snapshot in EndAudit differ from the first.
  ASSERT_TRUE(general->OnApply());
  EXPECT_EQ(std::string(kelo::app::CProfileSettings::GetStationName()), "Ward 3");
  EXPECT_TRUE(sheet_->EndAudit());
  EXPECT_EQ(AuditEntries(), before + 1);
  EXPECT_TRUE(TrailHolds("Ward 3"));
  EXPECT_FALSE(TrailHolds("Pr0xy-4711"));

  // The same name again, blanks aside, is no change.
  sheet_->BeginAudit();
  // The blanks are removed before the name is stored, so the profile holds the same text again,
  // both snapshots are equal and no entry is written.
  edit->SetValue("Ward 3  ");
  ASSERT_TRUE(general->OnApply());
  EXPECT_FALSE(sheet_->EndAudit());
  EXPECT_EQ(AuditEntries(), before + 1);
}

// The device page as a user repairs a device filed without the serial
// number its model requires: the refusal names the missing value, the
// serial number can be typed, Apply stores both and OK then closes.
TEST_F(SettingsSheet, ADevicePageNamesTheMissingValueTakesItAndAppliesAndOkCloses) {
  using kelo::dialogs::view_input::TypeIntoRow;
  using kelo::ui::testing::ClickOn;
  const CManagedObjectPtr<CKeloStoreDevices> devices = DatabaseDevices();
  ASSERT_TRUE(devices);
  const CKeloStorage device = AddDemoDevice(*devices, "Steriliser 9");
  const CKeloStorage information = device.GetStorage(device_ids::kInformation);
  ULONG missing = 0;
  // The device has to start without its required value, otherwise the first Apply would go
  // through. The id found here also serves as the row to type into and the property to check.
  ASSERT_FALSE(information.CheckRequired(&missing));
  // The property's name is in the ANSI code page while the footer is read as UTF-8, so it is
  // converted before the search.
  const std::string missing_label = kelo::text::AnsiToUtf8(information.GetProperty(missing).GetName().GetString());
  Open(CPropertySheetSettings::kAllGroups);
  CPropertyPageDeviceSettings* page = nullptr;
  // The device's page is looked for by its storage name, because all groups are shown and its
  // position is not fixed. The loop ends at the first page that matches and can be activated.
  for (int index = 0; index < sheet_->GetPageCount() && !page; ++index)
    if (auto* each = dynamic_cast<CPropertyPageDeviceSettings*>(sheet_->GetPage(index));
        each && each->GetDeviceStorage().GetName() == device.GetName() && sheet_->SetActivePage(index))
      page = each;
  ASSERT_TRUE(page);
  Settle();
  wxWindow* view = page->GetControl(CPropertyPagePropView::kIdView);
  auto footer = [&] { return page->GetControl(kIdFooter)->GetLabel().utf8_string(); };

  // The location is typed first and Apply is refused. After the second Apply it has to be stored
  // together with the serial number, which shows that a refusal does not lose what was typed.
  ASSERT_TRUE(TypeIntoRow(view, page->GetView(), device_ids::kInformation, 9, "Ward 4"));
  ASSERT_TRUE(ClickOn(sheet_->GetButton(ID_APPLY_NOW)));
  EXPECT_TRUE(WaitUntil([&] { return footer().find(missing_label) != std::string::npos; }, 5000)) << footer();
  EXPECT_TRUE(Screenshot(sheet_, "settings-device-page-missing"));

  ASSERT_TRUE(TypeIntoRow(view, page->GetView(), device_ids::kInformation, missing, "SN-4713"))
      << "the serial-number cell takes no typing";
  ASSERT_TRUE(ClickOn(sheet_->GetButton(ID_APPLY_NOW)));
  // The Apply button turns grey once nothing is left to apply. The footer is printed if that does
  // not happen, as it would name the reason.
  EXPECT_TRUE(WaitUntil([&] { return !sheet_->GetButton(ID_APPLY_NOW)->IsEnabled(); }, 5000)) << footer();
  // With sofNoCreate the check does not itself create the property it asks for.
  EXPECT_EQ(std::string(information.GetProperty(9, sofNoCreate).Build()), "Ward 4");
  EXPECT_EQ(std::string(information.GetProperty(missing, sofNoCreate).Build()), "SN-4713");
  EXPECT_TRUE(Screenshot(sheet_, "settings-device-page-applied"));

  ASSERT_TRUE(ClickOn(sheet_->GetButton(IDOK)));
  EXPECT_TRUE(WaitUntil([&] { return !sheet_->IsShown(); }, 5000)) << "OK after Apply leaves the sheet open";
  // Everything was applied before, so OK has nothing left to store and must close the sheet with
  // its own return code.
  EXPECT_EQ(sheet_->GetReturnCode(), IDOK);
}

// What is typed into a cell right after the click that opened it lands
// there whole, with or without a window manager.
TEST_F(SettingsSheet, TheFirstTextTypedIntoACellOpenedByAClickIsKept) {
  wxTextCtrl* editor = nullptr;
  // The helper asserts inside, and the macro stops the test here if it failed. Without it the
  // editor pointer could still be null in the next line.
  ASSERT_NO_FATAL_FAILURE(OpenLocationCell("Ward 6", &editor));
  EXPECT_TRUE(WaitUntil([&] { return editor->GetValue() == "Ward 6"; }, 5000)) << editor->GetValue();
  EXPECT_TRUE(Screenshot(sheet_, "settings-device-page-clicked-cell"));
}

// Escape cancels the settings as Cancel does, wherever the keyboard is:
// on the sheet as it opens, in the tree of its pages after a click on one
// and in a field of a page, which the page's window holds.
TEST_F(SettingsSheet, EscapeCancelsTheSettingsFromTheTreeAndTheFieldsOfAPage) {
  // The cases differ in the window that gets the focus. The function returns that window after
  // bringing its page to the front; an empty function leaves the focus where the opened sheet put
  // it.
  const struct {
    const char* name;
    std::function<wxWindow*(CPropertySheetSettings&)> focus;  // null: as the sheet opens
  } cases[] = {
      {"as it opens", nullptr},
      {"in the tree", [](CPropertySheetSettings& sheet) -> wxWindow* { return sheet.GetTree(); }},
      {"in a field", [&](CPropertySheetSettings&) -> wxWindow* {
         auto* general = PageOf<CPropertyPageSettingsGeneral>(CPropertySheetSettings::kKeyGeneral);
         return general ? general->GetControl(CPropertyPageSettingsGeneral::kIdName) : nullptr;
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    ASSERT_NO_FATAL_FAILURE(Open(CPropertySheetSettings::kAllGroups));
    sheet_->Raise();
    WaitUntil([&] { return sheet_->IsActive(); }, 5000);
    if (each.focus) {
      wxWindow* focused = each.focus(*sheet_);
      ASSERT_TRUE(focused);
      focused->SetFocus();
      // The key is sent to whatever has the focus, so the case means something only once the
      // chosen window has it.
      ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == focused; }, 5000));
    }
    const wxRect area = sheet_->GetScreenRect();
    wxUIActionSimulator().MouseMove(area.GetPosition() + wxPoint(area.width / 2, area.height / 2));
    Settle();
    EXPECT_TRUE(kelo::ui::testing::PressKey(WXK_ESCAPE));
    EXPECT_TRUE(WaitUntil([&] { return !sheet_->IsShown(); }, 10000)) << "Escape did nothing";
    EXPECT_EQ(sheet_->GetReturnCode(), kelo::dialogs::IDCANCEL);
    // The next round opens a sheet of its own. The pointer is cleared as well, so that TearDown
    // does not destroy this one a second time.
    sheet_->Destroy();
    sheet_ = nullptr;
    Settle();
  }
}

// In an open cell of a page's property view, Escape is the cell's: it
// throws the typed text away and leaves the sheet open; from the view,
// the next Escape cancels the sheet.
TEST_F(SettingsSheet, EscapeInAnOpenCellCancelsTheEditAndTheNextOneTheSettings) {
  wxTextCtrl* editor = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenLocationCell("Ward 6", &editor));
  // The text has to be in the editor before Escape is pressed; otherwise the key might overtake
  // the typing.
  ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == "Ward 6"; }, 5000)) << editor->GetValue();
  EXPECT_TRUE(kelo::ui::testing::PressKey(WXK_ESCAPE));
  EXPECT_TRUE(WaitUntil([&] { return !editor->IsShown(); }, 10000)) << "the cell stays open";
  // If the cell's Escape were also passed on to the sheet, Settle gives that time to take effect
  // before the sheet is checked.
  Settle();
  EXPECT_TRUE(sheet_->IsShown()) << "the edit's Escape closed the settings";
  EXPECT_TRUE(kelo::ui::testing::PressKey(WXK_ESCAPE));
  EXPECT_TRUE(WaitUntil([&] { return !sheet_->IsShown(); }, 10000)) << "Escape in the view did nothing";
}

// An unsaved change is not thrown away without a question.
TEST_F(SettingsSheet, CancelAsksBeforeItDiscardsAChange) {
  using kelo::ui::testing::ClickOn;
  using kelo::ui::testing::TypeText;
  Open(CPropertySheetSettings::kGroupSettings);
  auto* general = PageOf<CPropertyPageSettingsGeneral>(CPropertySheetSettings::kKeyGeneral);
  ASSERT_TRUE(general);
  auto* edit = general->GetControlAs<wxTextCtrl>(CPropertyPageSettingsGeneral::kIdName);
  ASSERT_TRUE(ClickOn(edit));
  // Typed as keys after a real click, since the point is an edit the user made and has not
  // applied.
  ASSERT_TRUE(TypeText("Ward 5"));
  ASSERT_TRUE(WaitUntil([&] { return edit->GetValue() == "Ward 5"; }, 5000)) << edit->GetValue();
  // Cleared so that the count below covers only what Cancel asks. The first answer is No, which
  // must keep the sheet and the text; the second is Yes.
  boxes_.texts.clear();
  boxes_.answer = kelo::ui::IDNO;
  ASSERT_TRUE(ClickOn(sheet_->GetButton(IDCANCEL)));
  EXPECT_EQ(boxes_.texts.size(), 1u) << "Cancel asks nothing";
  EXPECT_TRUE(sheet_->IsShown()) << "No keeps the sheet";
  boxes_.answer = kelo::ui::IDYES;
  ASSERT_TRUE(ClickOn(sheet_->GetButton(IDCANCEL)));
  EXPECT_TRUE(WaitUntil([&] { return !sheet_->IsShown(); }, 5000));
  // The fresh profile has no station name, so an empty one shows that closing the sheet did not
  // store the text.
  EXPECT_EQ(std::string(kelo::app::CProfileSettings::GetStationName()), "") << "the change is discarded";
}

TEST_F(SettingsSheet, UncheckingInitialisationUnchecksAndDisablesConnectingAtTheStart) {
  Open(CPropertySheetSettings::kGroupSettings);
  auto* page = PageOf<CPropertyPageSettingsDevices>(CPropertySheetSettings::kKeyDevicesSettings);
  ASSERT_TRUE(page);
  auto* init = page->GetControlAs<wxCheckBox>(CPropertyPageSettingsDevices::kIdInit);
  auto* connect = page->GetControlAs<wxCheckBox>(CPropertyPageSettingsDevices::kIdConnect);
  ASSERT_TRUE(init && connect);
  // The test starts from both boxes being checked, which is how the page shows a fresh profile.
  ASSERT_TRUE(init->GetValue() && connect->GetValue() && connect->IsEnabled());
  init->SetValue(false);
  // SetValue on a check box sends no event, unlike a click. CheckModified is therefore called by
  // hand to let the page bring the second box into line.
  page->CheckModified();
  EXPECT_FALSE(connect->GetValue());
  EXPECT_FALSE(connect->IsEnabled());
  init->SetValue(true);
  page->CheckModified();
  EXPECT_TRUE(connect->IsEnabled());
  EXPECT_FALSE(connect->GetValue()) << "checking initialisation again leaves connecting off";
  // Stored as the boxes now stand: initialisation on again, connecting still off, although both
  // were on at first.
  ASSERT_TRUE(page->OnApply());
  EXPECT_TRUE(kelo::app::CProfileSettings::GetAutomaticInit());
  EXPECT_FALSE(kelo::app::CProfileSettings::GetAutomaticConnect());
}

// The calendar and the backup are switched on where the program shows
// its settings; a switch that changed makes the main window build its
// menus again, and nothing else does.
TEST_F(SettingsSheet, TheSystemPageSwitchesTheCalendarAndTheBackupOnForTheExtrasMenu) {
  // The same number as kCommandSettingsChanged in settings_check_boxes.cpp, which keeps it private
  // to that file. When one changes, the other has to follow.
  constexpr UINT kSettingsChanged = 32911;
  Open(CPropertySheetSettings::kGroupSettings);
  auto* page = PageOf<CPropertyPageSettingsSystem>(CPropertySheetSettings::kKeySystem);
  ASSERT_TRUE(page);
  struct Case {
    const char* name;
    int box;
    bool calendar;
    bool backup;
    size_t posted;
  };
  // The number of posts is a running total over the cases: 1 after the backup, 2 after the
  // calendar, still 2 when Apply finds nothing changed, and 3 when the backup is switched off.
  // Each case starts from the state the one before left.
  const Case cases[] = {
      {"the backup is switched on", CPropertyPageSettingsSystem::kIdBackup, false, true, 1},
      {"the calendar too", CPropertyPageSettingsSystem::kIdCalendar, true, true, 2},
      {"nothing changed", 0, true, true, 2},
      {"the backup is switched off", CPropertyPageSettingsSystem::kIdBackup, true, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A box of 0 means that nothing is clicked and Apply runs on an unchanged page.
    if (c.box != 0) {
      auto* box = page->GetControlAs<wxCheckBox>(c.box);
      ASSERT_TRUE(box && box->IsEnabled());
      const bool before = box->GetValue();
      // Clicks 6 pixels from the left edge at half height, on the box itself rather than on its
      // label. The wait that follows makes sure the state has turned before Apply reads it.
      ASSERT_TRUE(kelo::ui::testing::ClickOn(box, wxPoint(6, box->GetSize().y / 2)));
      ASSERT_TRUE(WaitUntil([&] { return box->GetValue() != before; }, 5000));
      EXPECT_TRUE(WaitUntil([&] { return page->IsModified(); }, 5000));
    }
    ASSERT_TRUE(page->OnApply());
    EXPECT_EQ(kelo::app::CProfileSettings::GetEnableCalendar(), c.calendar);
    EXPECT_EQ(kelo::app::CProfileSettings::GetEnableRazu(), c.backup);
    const std::vector<UINT> posted = bus_.Posted();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), kSettingsChanged), static_cast<long>(c.posted));
  }
  EXPECT_TRUE(Screenshot(sheet_, "settings-system-features"));
}

TEST_F(SettingsSheet, AColourChangedOnTheSurfacePageIsModifiedUntilAppliedAndThenInTheProfile) {
  Open(CPropertySheetSettings::kGroupSettings);
  auto* page = PageOf<CPropertyPageSettingsSurface>(CPropertySheetSettings::kKeySurface);
  ASSERT_TRUE(page);
  const CKeloStorage colors = page->GetStoreStorage().GetStorage(kelo::app::CKeloStoreSettingsSurfaceColors::GetStorageName());
  ASSERT_TRUE(colors.IsValid());
  // Checked once before the change, so that the later result comes from the colour and not from a
  // page that counts as modified as soon as it is opened.
  page->CheckModified();
  EXPECT_FALSE(page->IsModified());
  // The page compares and stores its own settings storage, so writing the property there stands
  // for choosing the colour in the view. OnApply then has to bring it to the profile value read at
  // the end.
  ASSERT_TRUE(colors.GetProperty(4).SetValueULong(0x00FF00, false, true));
  page->CheckModified();
  EXPECT_TRUE(page->IsModified());
  ASSERT_TRUE(page->OnApply());
  EXPECT_FALSE(page->IsModified());
  EXPECT_EQ(kelo::app::CProfileSettings::GetColorReleaseYes(), kelo::app::COLORREF{0x00FF00});
}

TEST_F(SettingsSheet, TheDevicePagesFollowTheGivenListAsDevicesComeAndGo) {
  CManagedObjectPtr<CKeloStoreDevices> list = CKeloStoreDevices::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(list);
  // Filed before the sheet opens, so its page is made together with the sheet. The second device
  // comes while the sheet runs and takes the other road, through the notification.
  AddDemoDevice(*list, "Steriliser 1");
  Open(CPropertySheetSettings::kGroupDevices, list.Get());
  ASSERT_EQ(sheet_->GetPageCount(), 2) << "the wizard's page and the device's";
  auto* first = dynamic_cast<CPropertyPageDeviceSettings*>(sheet_->GetPage(1));
  ASSERT_TRUE(first);
  sheet_->SetActivePage(1);
  Settle();
  EXPECT_TRUE(Screenshot(sheet_, "settings-device-page"));

  // A device filed into the list gets its page, shown at once.
  const CKeloStorage added = AddDemoDevice(*list, "Washer 2");
  // The sheet learns of the new device through this notification of the list, which the test sends
  // itself with the new storage as the argument.
  list->GetStorage().NotifyClients(2, added.GetDispatch());
  ASSERT_TRUE(WaitUntil([&] { return sheet_->GetPageCount() == 3; }));
  auto* shown = dynamic_cast<CPropertyPageDeviceSettings*>(sheet_->GetActivePage());
  ASSERT_TRUE(shown);
  EXPECT_EQ(std::string(shown->GetDeviceStorage().GetName()), "Washer 2");

  // Deleting it on its page, confirmed, removes the device and its page.
  ASSERT_TRUE(shown->DeleteDevice());
  ASSERT_EQ(boxes_.texts.size(), 1u);
  EXPECT_NE(boxes_.texts[0].find("\"Washer 2\""), std::string::npos) << boxes_.texts[0];
  // The page goes later than the device, once the event that told of the deletion has returned,
  // hence the wait.
  EXPECT_TRUE(WaitUntil([&] { return sheet_->GetPageCount() == 2; }));
  EXPECT_FALSE(list->GetStorage().GetStorage("Washer 2", sofNoCreate).IsValid());
  // Refused, nothing goes.
  boxes_.answer = kelo::ui::IDNO;
  // Asked on the page of the device that is left, with No as the answer: the call reports false
  // and the storage stays.
  EXPECT_FALSE(first->DeleteDevice());
  EXPECT_TRUE(list->GetStorage().GetStorage("Steriliser 1", sofNoCreate).IsValid());
}

// A deletion the database file cannot keep, as on a full disk, leaves the
// device and its page, and the page says the device was not deleted.
TEST_F(SettingsSheet, ADeviceDeletionTheDatabaseFileCannotKeepLeavesTheDeviceAndSaysSo) {
  using kelo::ui::testing::ClickOn;
  const CManagedObjectPtr<CKeloStoreDevices> devices = DatabaseDevices();
  ASSERT_TRUE(devices);
  AddDemoDevice(*devices, "Washer 2");
  // Committed first, so that the file already holds the device and the deletion is the one thing
  // it has to take in while the limit is on.
  ASSERT_TRUE(kelo::app::CEngineDatabase().Commit());
  Open(CPropertySheetSettings::kGroupDevices);
  CPropertyPageDeviceSettings* page = nullptr;
  for (int i = 0; i < sheet_->GetPageCount() && !page; ++i) {
    auto* candidate = dynamic_cast<CPropertyPageDeviceSettings*>(sheet_->GetPage(i));
    if (candidate && std::string(candidate->GetDeviceStorage().GetName()) == "Washer 2") {
      sheet_->SetActivePage(i);
      page = candidate;
    }
  }
  ASSERT_TRUE(page);
  Settle();
  const int pages_before = sheet_->GetPageCount();
  {
    // With a limit of 0 the file cannot take the deletion. The block includes the click, the
    // answered question and a Settle, so the whole attempt runs under the limit; the checks come
    // after it is lifted.
    const kelo::sys::testing::FileSizeLimit full(0);
    ASSERT_TRUE(ClickOn(page->GetControl(CPropertyPageDeviceSettings::kIdDeleteDevice)));
    ASSERT_TRUE(WaitUntil([&] { return boxes_.texts.size() == 1u; }));
    Settle();
  }
  // The expected text is taken from the resources by its message id and converted from UTF-16,
  // then brought into the footer's form, so the test does not depend on the wording.
  const CString not_deleted(kelo::text::Utf16ToUtf8(
      kelo::app::CResourceLibrary::GetInstance().GetString(kelo::app::kMsgDeviceNotDeleted).value_or(u"")).c_str());
  ASSERT_FALSE(not_deleted.IsEmpty());
  auto* footer = page->GetControlAs<wxStaticText>(kIdFooter);
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->GetLabelText(), ToWx(NormaliseFooterMessage(not_deleted)));
  // The page goes on with the device the list holds.
  const CKeloStorage kept = devices->GetStorage().GetStorage("Washer 2", sofNoCreate);
  ASSERT_TRUE(kept.IsValid());
  // Compared by object, not by name: the page has to work with the very storage the list holds,
  // since a detached copy would have the same name but lose later changes.
  EXPECT_EQ(page->GetDeviceStorage().GetDispatch(), kept.GetDispatch());
  EXPECT_EQ(sheet_->GetPageCount(), pages_before);
  EXPECT_TRUE(Screenshot(sheet_, "settings-device-not-deleted"));
}

TEST_F(SettingsSheet, AddOnsAndLinksGetTheirPagesByKindAndADeletedLinkLosesItsPage) {
  CManagedObjectPtr<CKeloStoreLinks> list = CKeloStoreLinks::Create(smfSingleWriter);
  ASSERT_TRUE(list);
  // Kind 1 is an add-on and kind 2 a link; 7 stands for a kind the sheet does not show. The
  // product equals the name, so the pages can be told apart by it.
  for (auto [name, kind] : {std::pair{"Scanner", 1u}, std::pair{"Archive", 2u}, std::pair{"Other", 7u}}) {
    CManagedObjectPtr<CKeloStoreLink> link = list->CreateLink(name);
    ASSERT_TRUE(link);
    ASSERT_TRUE(link->GetStorage().CreateProperty(CKeloStoreLink::PRODUCT).SetValueString(name, false, true));
    ASSERT_TRUE(link->GetStorage().CreateProperty(CKeloStoreLink::VARIANT_).SetValueULong(kind, false, true));
  }
  // Set up by hand because Open hands over a device list, while this sheet needs the list of
  // links. That list has to be set before the pages are made.
  sheet_ = new CPropertySheetSettings(AuditServices{app_.Engines(), app_}, SettingsPageServicesOf(app_));
  sheet_->SetGroups(CPropertySheetSettings::kGroupLinks);
  sheet_->SetLinks(list.Get());
  ASSERT_TRUE(sheet_->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return sheet_->IsShownOnScreen(); }));
  // Two wizard pages and one page each for the add-on and the link.
  ASSERT_EQ(sheet_->GetPageCount(), 4);
  std::vector<std::string> products;
  CPropertyPageLinkInformation* archive = nullptr;
  for (int i = 0; i < sheet_->GetPageCount(); ++i) {
    if (auto* page = dynamic_cast<CPropertyPageLinkInformation*>(sheet_->GetPage(i))) {
      const std::string product = CKeloStoreLink(page->GetLinkStorage()).GetProduct().str();
      products.push_back(product);
      if (product == "Archive") archive = page;
    }
  }
  // Sorted because the order of the pages is not what is tested here, only which links have one.
  std::sort(products.begin(), products.end());
  EXPECT_EQ(products, (std::vector<std::string>{"Archive", "Scanner"})) << "the other kind gets no page";
  ASSERT_TRUE(archive);
  sheet_->SetActivePage(archive);
  Settle();
  EXPECT_TRUE(Screenshot(sheet_, "settings-link-page"));
  // The question is answered with Yes by the fixture. The page disappears after the call, so
  // archive must not be used from here on.
  ASSERT_TRUE(archive->DeleteLink());
  EXPECT_TRUE(WaitUntil([&] { return sheet_->GetPageCount() == 3; }));
  EXPECT_FALSE(list->FindByName("Archive"));
}

TEST_F(SettingsSheet, TheFocusedUserFieldIsCopiedAsADocumentAndRemovedWhenConfirmed) {
  CManagedObjectPtr<CKeloStoreDevices> list = CKeloStoreDevices::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(list);
  CKeloStoreDevice device(AddDemoDevice(*list, "Steriliser 1"));
  CManagedObjectPtr<CKeloStoreUserFields> fields = device.GetUserFields(true, false);
  ASSERT_TRUE(fields);
  // The field is made before the sheet opens, so the page has it in its view from the start and it
  // can be given the focus.
  const CKeloProperty room = fields->AddField("Room", "Sterilisation 2", spdDevice | spdRecord | spdPrint, false, false, false);
  ASSERT_TRUE(room.IsValid());
  Open(CPropertySheetSettings::kGroupDevices, list.Get());
  auto* page = dynamic_cast<CPropertyPageDeviceSettings*>(sheet_->GetPage(1));
  ASSERT_TRUE(page);
  sheet_->SetActivePage(1);
  Settle();
  // Copying and removing both work on the focused row of the view, so the focus has to be on the
  // field first.
  ASSERT_TRUE(page->FocusProperty(room, false));
  Settle();
  EXPECT_TRUE(Screenshot(sheet_, "settings-device-page-field"));

  // Copied, the field is a document the page would take.
  ASSERT_TRUE(page->CopyFocused());
  EXPECT_TRUE(page->HasClipboardDocument());
  // Removed after the question names it.
  boxes_.answer = kelo::ui::IDNO;
  // With No the field has to survive, and the same row still has the focus for the second attempt.
  EXPECT_FALSE(page->RemoveFocused());
  EXPECT_TRUE(fields->FindFieldByName("Room").IsValid());
  boxes_.answer = kelo::ui::IDYES;
  ASSERT_TRUE(page->RemoveFocused());
  ASSERT_FALSE(boxes_.texts.empty());
  EXPECT_NE(boxes_.texts.back().find("\"Room\""), std::string::npos) << boxes_.texts.back();
  // Asked without creating anything. Once its last field is gone the section itself may be gone
  // too, so a null result counts as removed.
  CManagedObjectPtr<CKeloStoreUserFields> left = device.GetUserFields(false, false);
  EXPECT_FALSE(left && left->FindFieldByName("Room").IsValid());
}

TEST_F(SettingsSheet, TheDevicePageAddsAFieldThroughItsDialogAndACancelledNoteChangesNothing) {
  using kelo::ui::testing::modal::Press;
  using kelo::ui::testing::modal::WhenShown;
  CManagedObjectPtr<CKeloStoreDevices> list = CKeloStoreDevices::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(list);
  CKeloStoreDevice device(AddDemoDevice(*list, "Steriliser 2"));
  Open(CPropertySheetSettings::kGroupDevices, list.Get());
  auto* page = dynamic_cast<CPropertyPageDeviceSettings*>(sheet_->GetPage(1));
  ASSERT_TRUE(page);
  sheet_->SetActivePage(1);
  Settle();
  const bool had_fields = device.GetUserFields(false, false) != nullptr;

  // Registered before AddField is called: the dialog is modal and AddField does not return until
  // it is closed. The callback fills both edits, takes the field over with Add and then closes
  // with OK.
  WhenShown<CDialogPropertyEditExt>([](CDialogPropertyEditExt& d) {
    d.GetNameEdit()->SetValue("Room");
    d.GetValueEdit()->SetValue("Sterilisation 3");
    Press(&d, CDialogPropertyEdit::kIdAdd);
    EXPECT_TRUE(Press(&d, IDOK));
  });
  ASSERT_TRUE(page->AddField(CDialogPropertyEditExt::kKindUserFields));
  CManagedObjectPtr<CKeloStoreUserFields> fields = device.GetUserFields(false, false);
  ASSERT_TRUE(fields);
  const CKeloProperty room = fields->FindFieldByName("Room");
  ASSERT_TRUE(room.IsValid());
  EXPECT_EQ(std::string(room.Build()), "Sterilisation 3");
  CComVariant focused;
  // The row with the focus is read from the view and compared by property id with the field found
  // in the device.
  ASSERT_EQ(page->GetView()->GetFocusedItem(&focused), S_OK);
  EXPECT_EQ(CKeloProperty(focused).GetId(), room.GetId()) << "the new field has the focus";
  EXPECT_TRUE(Screenshot(sheet_, "settings-device-page-new-field"));
  (void)had_fields;

  const bool had_notes = device.GetServiceNotes(false, false) != nullptr;
  // Again the answer is prepared before the modal call. The invalid storage passed below means
  // that no existing note is edited.
  WhenShown<CDialogServiceNotes>([](CDialogServiceNotes& d) { EXPECT_TRUE(Press(&d, IDCANCEL)); });
  EXPECT_FALSE(page->EditServiceNote(CKeloStorage()));
  // Whether the device had notes before is compared rather than assumed: cancelling must neither
  // create the section nor remove it.
  EXPECT_EQ(device.GetServiceNotes(false, false) != nullptr, had_notes);
}

TEST_F(SettingsSheet, SwitchingTheCopyStartsAndStopsTheWorkerAndTheFolderIsStoredAsTyped) {
  const fs::path shared = profile_.root() / "shared records";
  fs::create_directories(shared);
  Open(CPropertySheetSettings::kGroupSettings);
  auto* page = PageOf<CPropertyPageSettingsNetwork>(CPropertySheetSettings::kKeyNetwork);
  ASSERT_TRUE(page);
  auto* copy = page->GetControlAs<wxCheckBox>(CPropertyPageSettingsNetwork::kIdCopy);
  auto* folder = page->GetControlAs<wxTextCtrl>(CPropertyPageSettingsNetwork::kIdFolder);
  ASSERT_TRUE(copy && folder);
  // Asks with false, so that looking for the worker does not create it. Before the first use the
  // pointer may be null, which counts as not running.
  auto running = [&] {
    kelo::app::CThreadSync* worker = app_.GetSyncThread(false);
    return worker && worker->IsRunning();
  };
  ASSERT_FALSE(running());
  // Blanks around the path are dropped when it is stored, but the one inside the folder's name has
  // to stay.
  folder->SetValue(wxString::FromUTF8(" " + shared.string() + " "));
  copy->SetValue(true);
  page->CheckModified();
  ASSERT_TRUE(page->OnApply());
  EXPECT_EQ(std::string(kelo::app::CProfileSettings::GetNetworkFolder()), shared.string());
  EXPECT_TRUE(WaitUntil(running)) << "switched on, the worker runs";
  // Only the folder changed: the worker is left as it is.
  folder->SetValue(wxString::FromUTF8(shared.string()));
  page->CheckModified();
  ASSERT_TRUE(page->OnApply());
  EXPECT_TRUE(running());
  copy->SetValue(false);
  page->CheckModified();
  ASSERT_TRUE(page->OnApply());
  // The worker is a thread and ends some time after Apply has returned, so its end is waited for.
  EXPECT_TRUE(WaitUntil([&] { return !running(); })) << "switched off, the worker ends";
}

TEST_F(DeviceDialogs, AChangeCommittedThroughADevicesWorkingSetIsAuditedOnceWithoutItsSecrets) {
  const CManagedObjectPtr<CKeloStoreDevices> devices = DatabaseDevices();
  ASSERT_TRUE(devices);
  // Built by hand with a plain value at 5 and a password at 40. All this is in place before the
  // working set is made, so the first Commit finds no change.
  CKeloStorage device = devices->GetStorage().CreateStorage("Audited");
  ASSERT_TRUE(device.SetClass(device_ids::kDevice));
  const CKeloStorage information = device.CreateStorage("0000.Information");
  ASSERT_TRUE(information.SetClass(device_ids::kInformation));
  ASSERT_TRUE(information.CreateProperty(5).SetValueString("Steriliser 7", false, true));
  const kelo::corelib::CKeloProperty password = information.CreateProperty(40);
  ASSERT_TRUE(password.SetName("Password") && password.SetValueString("s3cret", false, true));
  // The working set combines the device with an auditor for devices. Commit compares and tells the
  // auditor when something differs, so the three calls below have to add 0, 1 and again 0 entries.
  CManagedObjectPtr<CWorkingSetStorage> working_set =
      MakeManaged<CWorkingSetStorage>(device, MakeManagedAs<CAuditor, CAuditorDevice>(app_.Engines(), app_), 0);
  const ULONG before = AuditEntries();
  EXPECT_TRUE(working_set->Commit());
  EXPECT_EQ(AuditEntries(), before) << "nothing changed";
  ASSERT_TRUE(information.GetProperty(5).SetValueString("Steriliser 8", false, true));
  ASSERT_TRUE(working_set->Commit());
  EXPECT_EQ(AuditEntries(), before + 1);
  EXPECT_TRUE(working_set->Commit());
  EXPECT_EQ(AuditEntries(), before + 1) << "committed again unchanged";
  // What the audit gets never holds the secret's value.
  const CKeloStorage copy = CopyWithoutSecrets(device);
  EXPECT_EQ(DeviceClipboardText(copy).find("s3cret"), std::string::npos);
}

// A session that may not change the options.
class SettingsSheetWithoutOptionsRight : public SettingsSheet {
 protected:
  void SetUp() override {
    // Has to come before the base's SetUp, which reads the flag while it grants the rights.
    grant_options_ = false;
    SettingsSheet::SetUp();
  }
};

TEST_F(SettingsSheetWithoutOptionsRight, TheSheetAsksForALogInAndThePagesStayLocked) {
  Open(CPropertySheetSettings::kGroupSettings);
  EXPECT_TRUE(WaitUntil([&] { return dialogs_.logins == 1; })) << "the log-in is offered once";
  auto* general = PageOf<CPropertyPageSettingsGeneral>(CPropertySheetSettings::kKeyGeneral);
  ASSERT_TRUE(general);
  wxWindow* edit = general->GetControl(CPropertyPageSettingsGeneral::kIdName);
  ASSERT_TRUE(edit);
  EXPECT_FALSE(edit->IsEnabled()) << "the log-in was refused";
}

// Clipboard texts a device page must refuse whole.
std::vector<std::pair<std::string, std::string>> HostileClipboardTexts() {
  // Most of the texts use the class id of the user fields or the service notes, which a page would
  // take, so that each is refused for its own fault and not for an unknown class.
  const std::string fields = CKeloStoreUserFields::GetClassId();
  const std::string notes = CKeloStoreServiceNotes::GetClassId();
  std::string huge = "<KeloStorage Class=\"" + fields + "\" Name=\"F\">";
  while (huge.size() <= kMaxClipboardText) huge += "<KeloProperty Id=\"5\" Name=\"Field\" Value=\"x\"/>";
  // Closed properly, so this text is well-formed and its size is the one reason to refuse it. The
  // loop stops with the first field that takes it over kMaxClipboardText.
  huge += "</KeloStorage>";
  return {
      {"empty", ""},
      {"plain text", "Steriliser 1 is ready"},
      {"too large", huge},
      {"broken XML", "<KeloStorage Class=\"" + fields + "\" Name=\"F\"><KeloProperty Id=\"5\""},
      {"a device", "<KeloStorage Class=\"{13A66127-23AF-4680-867E-3C06B57F0887}\" Name=\"D\"></KeloStorage>"},
      {"no class", "<KeloStorage Name=\"F\"><KeloProperty Id=\"5\" Name=\"A\" Value=\"1\"/></KeloStorage>"},
      {"text before the document", "x<KeloStorage Class=\"" + fields + "\" Name=\"F\"></KeloStorage>"},
      {"fields holding a section", "<KeloStorage Class=\"" + fields + "\" Name=\"F\"><KeloStorage Class=\"" +
                                       std::string(device_ids::kDevice) + "\" Name=\"D\"/></KeloStorage>"},
      {"a wrapper of two sections", "<KeloStorage Name=\"\"><KeloStorage Class=\"" + fields +
                                        "\" Name=\"A\"/><KeloStorage Class=\"" + fields + "\" Name=\"B\"/></KeloStorage>"},
      {"notes holding a device", "<KeloStorage Class=\"" + notes + "\" Name=\"N\"><KeloStorage Class=\"" +
                                     std::string(device_ids::kDevice) + "\" Name=\"D\"/></KeloStorage>"},
  };
}

void PutOnClipboard(const std::string& text) {
  ASSERT_TRUE(wxTheClipboard->Open());
  // The clipboard takes ownership of the data object, so it is not deleted here. Closing the
  // clipboard again lets the page open it to read.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
  wxTheClipboard->Close();
}

TEST_F(SettingsSheet, HostileClipboardTextIsRefusedAndChangesNothingAProperDocumentIsPasted) {
  CManagedObjectPtr<CKeloStoreDevices> list = CKeloStoreDevices::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(list);
  const CKeloStorage device = AddDemoDevice(*list, "Steriliser 1");
  Open(CPropertySheetSettings::kGroupDevices, list.Get());
  auto* page = dynamic_cast<CPropertyPageDeviceSettings*>(sheet_->GetPage(1));
  ASSERT_TRUE(page);
  sheet_->SetActivePage(1);
  Settle();
  // The device as text serves as a fingerprint: after each refused text it has to come out the
  // same, character for character.
  const std::string unchanged = DeviceClipboardText(device);
  ASSERT_FALSE(unchanged.empty());
  for (const auto& [what, text] : HostileClipboardTexts()) {
    EXPECT_FALSE(ParseDeviceClipboard(text)) << what;
    PutOnClipboard(text);
    // Called directly instead of waiting for the clipboard's change to be heard. A false answer
    // then means that the text was read and refused, not that it has not been read yet.
    page->ReadClipboard();
    EXPECT_FALSE(page->HasClipboardDocument()) << what;
    EXPECT_FALSE(page->Paste()) << what;
    EXPECT_EQ(DeviceClipboardText(device), unchanged) << what;
  }

  // User fields copied from another device are taken over.
  CKeloStoreDevice other(CKeloStorage::CreateTemporary(smfSingleWriter));
  CManagedObjectPtr<CKeloStoreUserFields> source = other.GetUserFields(true, false);
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->AddField("Room", "Sterilisation 2", spdDevice | spdRecord | spdPrint, false, false, false).IsValid());
  PutOnClipboard(DeviceClipboardText(source->GetStorage()));
  // The page hears the clipboard's change and reads it on its own.
  ASSERT_TRUE(WaitUntil([&] { return page->HasClipboardDocument(); }));
  ASSERT_TRUE(page->Paste());
  CManagedObjectPtr<CKeloStoreUserFields> fields = CKeloStoreDevice(device).GetUserFields(false, false);
  ASSERT_TRUE(fields);
  EXPECT_TRUE(fields->FindFieldByName("Room").IsValid());
  // A text that is no document has to withdraw the offer again, so that Paste does not stay
  // available with the earlier content.
  PutOnClipboard("plain text");
  EXPECT_TRUE(WaitUntil([&] { return !page->HasClipboardDocument(); }));
}

}  // namespace

// ---- the link wizard ----------------------------------------------------------

namespace {

using kelo::corelib::CManagedObjectPtr;

// Writes one product of the catalogue as XML: property 5 holds the name, 10 the maker, 11 the
// product and 12 a further text that the wizard shows behind the product. The values go in without
// escaping, so they must not contain markup characters.
std::string LinkStorage(const std::string& name, const std::string& maker, const std::string& product) {
  auto property = [](int id, const std::string& value) {
    return "<KeloProperty Id=\"" + std::to_string(id) + "\" Value=\"" + value + "\"/>";
  };
  return "<KeloStorage Name=\"" + name + "\" Class=\"" + device_ids::kLink + "\">" + property(5, name) +
         property(10, maker) + property(11, product) + property(12, "Archive") + "</KeloStorage>";
}

// Writes a catalogue with two products of one maker and one of another, adds a link through the
// wizard and then opens the wizard again, to see that the added product is left out.
TEST_F(DeviceDialogs, ALinkChosenFromTheCatalogueIsVerifiedAndAddedToTheDatabase) {
  kelo::app::CFileSystemHandler* files = kelo::app::CFileSystemHandler::GetInstance();
  // The database engine reads a catalogue only inside the link folder,
  // where the installation puts it.
  const fs::path link_folder = files->GetFolder(kelo::app::CFileSystemHandler::kindLinkFolder).GetString();
  ASSERT_TRUE(kelo::app::CProfileSettings::WriteProfileString("FileSystem", "LinkFile",
                                                              (link_folder / "KeloLink.xml").c_str()));
  // Read back through the file handler after the profile entry was written, so the file is created
  // exactly where the program will look for it.
  const fs::path catalogue = files->GetFileName(kelo::app::CFileSystemHandler::kindLinkFile).GetString();
  fs::create_directories(catalogue.parent_path());
  std::ofstream(catalogue) << "<?xml version=\"1.0\"?>\n<KeloStorage Name=\"Links\" Class=\"" << device_ids::kLinkList
                           << "\">" << LinkStorage("HygiaArchive", "Hygia Soft", "Archive 3")
                           << LinkStorage("HygiaScan", "Hygia Soft", "Scan 1")
                           << LinkStorage("OtherTool", "Other Maker", "Tool") << "</KeloStorage>";
  ASSERT_TRUE(link_wizard::IsWizardAvailable(app_));
  // The settings sheet over a database without links, open meanwhile.
  ASSERT_FALSE(kelo::app::CEngineDatabase().GetFileDatabase());
  auto* sheet = new CPropertySheetSettings(AuditServices{app_.Engines(), app_}, SettingsPageServicesOf(app_));
  sheet->SetGroups(CPropertySheetSettings::kGroupLinks);
  ASSERT_TRUE(sheet->CreateModeless());
  const int pages_before = sheet->GetPageCount();

  auto* wizard = new CWizardLink(link_wizard::kKindLinks, nullptr, AuditServices{app_.Engines(), app_});
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
  // This wizard starts with its maker list as page 0, so nothing has to be passed before the
  // choice. Both makers have to be listed, each once, although one has two products.
  ASSERT_TRUE(Choose(wizard, "Hygia Soft")) << ::testing::PrintToString(Entries(ListOf(wizard)))
                                              << " catalogue " << catalogue;
  EXPECT_EQ(Entries(ListOf(wizard)), (std::vector<std::string>{"Hygia Soft", "Other Maker"}));
  ASSERT_TRUE(Screenshot(wizard, "link-wizard-makers"));
  ASSERT_TRUE(GoTo(wizard, 1));
  // The entry is the product followed by property 12: Archive 3 and Archive give Archive 3
  // Archive.
  ASSERT_TRUE(Choose(wizard, "Archive 3 Archive"));
  EXPECT_EQ(Entries(ListOf(wizard)).size(), 2u) << "the maker's products only";
  ASSERT_TRUE(Screenshot(wizard, "link-wizard-products"));
  ASSERT_TRUE(GoTo(wizard, 2));
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "link-wizard-settings"));
  // Taken right before Finish, so the difference of one further down belongs to the filed link.
  const ULONG audits = AuditEntries();
  ASSERT_TRUE(wizard->PressButton(ID_WIZFINISH));
  // Fetched for the failure message alone: if finishing was refused, the label of control 102 on
  // the settings page is printed, when there is one.
  auto* settings = dynamic_cast<CPropertyPageDynamic*>(wizard->GetActivePage());
  EXPECT_EQ(wizard->GetReturnCode(), ID_WIZFINISH)
      << (settings && settings->GetControl(102) ? settings->GetControl(102)->GetLabel().utf8_string() : "");
  wizard->Destroy();
  Settle();

  // Asked for again, since the list did not exist before the wizard filed the link.
  CManagedObjectPtr<CKeloStoreLinks> links = kelo::app::CEngineDatabase().GetFileDatabase();
  ASSERT_TRUE(links);
  CManagedObjectPtr<CKeloStoreLink> added = links->FindByName("HygiaArchive");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->GetVariant(), 2u) << "a link, not an add-on";
  EXPECT_FALSE(links->FindByName("HygiaScan"));
  EXPECT_EQ(AuditEntries(), audits + 1);
  // The open sheet noticed the new link list and shows the link's page.
  EXPECT_TRUE(WaitUntil([&] { return sheet->GetPageCount() == pages_before + 1; }));
  sheet->Destroy();

  // Held by the database now, the product is not offered again.
  auto* again = new CWizardLink(link_wizard::kKindLinks, nullptr, AuditServices{app_.Engines(), app_});
  ASSERT_TRUE(again->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return again->IsShownOnScreen(); }));
  ASSERT_TRUE(Choose(again, "Hygia Soft"));
  ASSERT_TRUE(GoTo(again, 1));
  ASSERT_TRUE(Choose(again, "Scan 1 Archive"));
  EXPECT_EQ(Entries(ListOf(again)), (std::vector<std::string>{"Scan 1 Archive"}));
  again->Destroy();
  // The catalogue lies in the link folder and not in a folder of the test, so it is removed here.
  fs::remove(catalogue);
}

// Surveillance mode comes from the user file's period, signed with the
// company's key by the user engine's own writer. In it the sheet shows the
// surveillance page, the System page holds the file types alone, a page's
// change is applied as the tree leaves it ("Automatic Apply") and the
// device wizard offers the tracing connection; outside it none of that,
// although the profile asks for all of it.
TEST_F(SettingsSheet, SurveillanceModeOffersItsPageAutomaticApplyAndTheTracingConnection) {
  constexpr UINT kSettingsChanged = 32911;
  // Both options are on in the profile for both rounds. Whatever differs between the rounds
  // therefore comes from the mode and not from the settings.
  kelo::app::CProfileSettings::SetAutomaticApply(true);
  kelo::app::CProfileSettings::SetTraceConnection(true);
  kelo::crypto::CCertificate company_key;
  ASSERT_TRUE(company_key.Create("O=Praxis Nord", 0, nullptr, true));
  ASSERT_TRUE(kelo::dialogs::testing::PutCompanyCertificate(users_->company_, company_key));
  ASSERT_TRUE(users_->root_.SetClass(kelo::store::CKeloStoreFileUsers::GetClassId()));

  // A model draft that offers a plain and a tracing connection.
  const CKeloStorage draft = CKeloStorage::CreateTemporary(smfSingleWriter);
  const CKeloStorage offered = draft.CreateStorage("Connections");
  ASSERT_TRUE(offered.SetClass(device_ids::kConnections));
  // Two offered connections that differ in property 7: 0 for the plain one, 1 for the tracing one.
  // Property 4 gives the text the wizard lists.
  for (const auto& [name, flags] : {std::pair{"File", 0u}, std::pair{"Trace", 1u}}) {
    const CKeloStorage section = offered.CreateStorage(name).CreateStorage("Connection");
    ASSERT_TRUE(section.SetClass(device_ids::kConnection));
    ASSERT_TRUE(section.CreateProperty(4).SetValueString(name, false, true));
    ASSERT_TRUE(section.CreateProperty(7).SetValueULong(flags, false, true));
  }

  // The round outside the mode comes first, because the period signed for the second round stays
  // in the user file.
  for (const bool mode : {false, true}) {
    SCOPED_TRACE(mode ? "in surveillance mode" : "outside it");
    if (mode) ASSERT_TRUE(kelo::dialogs::testing::SignPeriodAroundToday(users_->root_, company_key));
    // Makes sure the mode is what the round expects; otherwise every check below would compare
    // against the wrong side.
    ASSERT_EQ(IsSurveillanceMode(app_.Engines()), mode);
    Open(CPropertySheetSettings::kGroupSettings);
    EXPECT_EQ(sheet_->FindPageIndex(CPropertySheetSettings::kKeySurveillance) >= 0, mode);
    auto* system = PageOf<CPropertyPageSettingsSystem>(CPropertySheetSettings::kKeySystem);
    ASSERT_TRUE(system);
    // In the mode the System page has no calendar box; the surveillance page has one instead,
    // which is clicked further down.
    EXPECT_EQ(system->GetControl(CPropertyPageSettingsSystem::kIdCalendar) == nullptr, mode);
    EXPECT_TRUE(Screenshot(sheet_, mode ? "settings-system-surveillance" : "settings-system-plain"));

    // A changed station name and a click on another page of the tree.
    auto* general = PageOf<CPropertyPageSettingsGeneral>(CPropertySheetSettings::kKeyGeneral);
    ASSERT_TRUE(general);
    // The text event that SetValue sends marks the page as changed, so the selection of another
    // page has to deal with an unapplied change.
    general->GetControlAs<wxTextCtrl>(CPropertyPageSettingsGeneral::kIdName)->SetValue("Ward 8");
    wxTreeCtrl* tree = sheet_->GetTree();
    ASSERT_TRUE(tree);
    const wxTreeItemId network = FindTreeItem(tree, tree->GetRootItem(), "Network");
    ASSERT_TRUE(network.IsOk());
    tree->SelectItem(network);
    Settle();
    // Outside the mode the tree stays on the page and the name is not stored. In the mode the
    // change is applied first and the tree then moves on, so the page is another one and the
    // profile holds Ward 8.
    EXPECT_EQ(sheet_->GetActivePage() != general, mode);
    EXPECT_EQ(std::string(kelo::app::CProfileSettings::GetStationName()), mode ? "Ward 8" : "");

    if (mode) {
      auto* page = PageOf<CPropertyPageSettingsSurveillance>(CPropertySheetSettings::kKeySurveillance);
      ASSERT_TRUE(page);
      EXPECT_TRUE(Screenshot(sheet_, "settings-surveillance"));
      for (int id : {CPropertyPageSettingsSurveillance::kIdAutomaticApply,
                     CPropertyPageSettingsSurveillance::kIdTraceConnection}) {
        auto* box = page->GetControlAs<wxCheckBox>(id);
        EXPECT_TRUE(box && box->GetValue()) << id << " shows the profile's value";
      }
      // Only the calendar and the backup make the menus build again.
      const struct {
        // The box to toggle and whether applying it has to post the command that rebuilds the
        // menus.
        int box;
        bool menus_rebuilt;
      } clicks[] = {{CPropertyPageSettingsSurveillance::kIdCiphering, false},
                    {CPropertyPageSettingsSurveillance::kIdCalendar, true}};
      for (const auto& click : clicks) {
        // Counted before and after each click, because the bus keeps everything posted so far and
        // only the difference belongs to this box.
        const std::vector<UINT> before = bus_.Posted();
        auto* box = page->GetControlAs<wxCheckBox>(click.box);
        ASSERT_TRUE(box);
        box->SetValue(!box->GetValue());
        // Setting a check box from code sends no event, so the page is asked to compare its boxes
        // with what it loaded before Apply is called.
        page->CheckModified();
        ASSERT_TRUE(page->IsModified());
        ASSERT_TRUE(page->OnApply());
        const std::vector<UINT> after = bus_.Posted();
        EXPECT_EQ(std::count(after.begin(), after.end(), kSettingsChanged) -
                      std::count(before.begin(), before.end(), kSettingsChanged),
                  click.menus_rebuilt ? 1 : 0)
            << click.box;
      }
      EXPECT_TRUE(kelo::app::CProfileSettings::GetCiphering()) << "the default was off";
      EXPECT_TRUE(kelo::app::CProfileSettings::GetEnableCalendar());
    }
    sheet_->Destroy();
    sheet_ = nullptr;
    Settle();

    auto* wizard = new CWizardDevice(nullptr);
    ASSERT_TRUE(wizard->CreateModeless());
    // The draft is put into the sheet's values directly, so the wizard can be opened at the
    // connection page without passing the maker, model and information pages.
    wizard->GetValues().SetDispatch(device_wizard::kValueDraft, draft.GetDispatch());
    ASSERT_TRUE(wizard->SetActivePage(wizard->FindPageIndex(device_wizard::kKeyConnectionType)));
    Settle();
    const std::vector<std::string> expected =
        mode ? std::vector<std::string>{"File", "Trace"} : std::vector<std::string>{"File"};
    // The list may be filled after the page is shown, so the whole content is compared until it
    // fits. The tracing connection has to be absent in the first round although the profile asks
    // for it.
    EXPECT_TRUE(WaitUntil([&] { return Entries(ListOf(wizard)) == expected; }))
        << ::testing::PrintToString(Entries(ListOf(wizard)));
    wizard->Destroy();
    Settle();
  }
}

}  // namespace

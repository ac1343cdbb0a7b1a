// The device wizard and the settings audit over the build's engines on a
// profile of the test's own: the real devices, database and audit-trail
// engines, the real property view, the demonstration device module and the
// file transport; only the user engine is a stand-in, so that the test
// chooses which rights are granted and audited. Every page writes a
// screenshot into the build tree.
#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corelib/storage_client/kelo_property.h"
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
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/property_page_device_administration.h"
#include "frame/dialogs/devices/wizard_device.h"
#include "frame/dialogs/dialog_ids.h"
#include "frame/dialogs/dialog_texts.h"
#include "frame/dialogs/property_page_prop_view.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_links.h"

namespace {

namespace fs = std::filesystem;
using namespace kelo::dialogs;
using kelo::app::CKeloApp;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

constexpr ULONG kGrantedAndAudited = 0x10001;
constexpr ULONG kMainPath = 6;
constexpr const char* kDemoMaker = "Quorvane GmbH";

// The engines of the build on a fresh profile, started as the program
// starts them, with a user engine whose session of nobody holds the rights
// the test gives.
class DeviceDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    bus_.message_view = CComPtr<IDispatch>(static_cast<IKeloNotification*>(messages_.Get()));
    for (ULONG right : {4u, 5u, 6u}) Grant(CKeloStoreObjectDevice::GetStorageName(), right);
    Grant(CKeloStoreObjectSettings::GetStorageName(), 4);
    app_.ParseCommandLine({"-NoCheckup"});
    app_.SetRegistryKeys();
    ASSERT_TRUE(app_.CreateEngineHost());
    host_->Wrap(app_.GetEngines());
    host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    app_.SetEngineHost(host_.Get());
    hinterland_ = new kelo::app::CHinterlandV71;
    ASSERT_TRUE(hinterland_->Startup());
  }
  void TearDown() override {
    Settle();
    if (hinterland_ && hinterland_->IsStarted()) hinterland_->Shutdown();
    if (hinterland_ && hinterland_->GetDevicesSink())
      while (hinterland_->GetDevicesSink()->PopRecord()) {
      }
    hinterland_ = nullptr;
    app_.ShutdownUserSession();
    app_.SetEngineHost(nullptr);
    app_.ReleaseEngineHost();
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }

  void Grant(const char* object, ULONG right) { users_->rights[""][{object, right}] = kGrantedAndAudited; }

  ULONG AuditEntries() {
    CComPtr<IEngineProtocol> protocol = app_.GetEngineProtocol();
    ULONG count = 0;
    return protocol && SUCCEEDED(protocol->GetEntryCount(&count)) ? count : 0;
  }

  CManagedObjectPtr<CKeloStoreDevices> DatabaseDevices() { return kelo::app::CEngineDatabase().GetDatabaseObject(); }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::testing::FakeDialogs dialogs_;
  CComPtr<kelo::app::testing::MessageSink> messages_ = MakeComObject<kelo::app::testing::MessageSink>();
  CComPtr<kelo::app::testing::FakeEngineHost> host_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
  CComPtr<kelo::app::testing::FakeUserEngine> users_ = MakeComObject<kelo::app::testing::FakeUserEngine>();
  CKeloApp app_;
  CManagedObjectPtr<kelo::app::CHinterlandV71> hinterland_;
};

// The wizard's shown page when it is a list page, else null.
wxListBox* ListOf(CPropertySheet* wizard) {
  auto* page = dynamic_cast<CPropertyPageDynamic*>(wizard->GetActivePage());
  return page ? page->GetControlAs<wxListBox>(10000) : nullptr;
}

std::vector<std::string> Entries(wxListBox* list) {
  std::vector<std::string> entries;
  for (unsigned i = 0; list && i < list->GetCount(); ++i) entries.push_back(list->GetString(i).utf8_string());
  return entries;
}

bool Choose(CPropertySheet* wizard, const std::string& text) {
  wxListBox* list = ListOf(wizard);
  if (!list || !WaitUntil([&] { return list->IsEnabled() && list->FindString(wxString::FromUTF8(text)) != wxNOT_FOUND; }))
    return false;
  list->SetSelection(list->FindString(wxString::FromUTF8(text)));
  return true;
}

bool GoTo(CPropertySheet* wizard, int index) {
  return wizard->PressButton(ID_WIZNEXT) && WaitUntil([&] { return wizard->GetActiveIndex() == index; });
}

CKeloStorage SheetStorage(CPropertySheetDynamic* wizard, int value) {
  CComVariant stored;
  if (!wizard->GetValues().GetValue(value, &stored) || stored.vt != VT_DISPATCH) return CKeloStorage();
  return CKeloStorage(stored.pdispVal);
}

TEST_F(DeviceDialogs, ADeviceAddedThroughTheWizardIsFiledAuditedAndReadsItsWatchedFolder) {
  const fs::path folder = profile_.root() / "incoming";
  fs::create_directories(folder);
  const CManagedObjectPtr<CKeloStoreDevices> devices = DatabaseDevices();
  ASSERT_TRUE(devices);
  const LONG devices_before = devices->GetCount(true);
  const ULONG audits_before = AuditEntries();

  auto* wizard = new CWizardDevice(nullptr);
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-welcome"));

  // The makers of the installed modules, each once; the demonstration
  // module's maker is one of them.
  ASSERT_TRUE(GoTo(wizard, 1));
  ASSERT_TRUE(Choose(wizard, kDemoMaker)) << testing::PrintToString(Entries(ListOf(wizard)));
  const std::vector<std::string> makers = Entries(ListOf(wizard));
  EXPECT_EQ(std::count(makers.begin(), makers.end(), kDemoMaker), 1);
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-makers"));

  // Only the maker's own models, by their type names.
  ASSERT_TRUE(GoTo(wizard, 2));
  ASSERT_TRUE(Choose(wizard, "Demo Generic")) << testing::PrintToString(Entries(ListOf(wizard)));
  for (const std::string& model : Entries(ListOf(wizard))) EXPECT_EQ(model.rfind("Demo", 0), 0u) << model;
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-models"));

  ASSERT_TRUE(GoTo(wizard, 3));
  const CKeloStorage draft = SheetStorage(wizard, device_wizard::kValueDraft);
  ASSERT_TRUE(draft.IsValid());
  Settle();
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-information"));
  // The serial number the model requires is still missing: no way on.
  const CKeloStorage information = draft.GetStorage(device_ids::kInformation);
  ULONG missing = 0;
  ASSERT_FALSE(information.CheckRequired(&missing));
  EXPECT_FALSE(wizard->PressButton(ID_WIZNEXT) && wizard->GetActiveIndex() == 4);
  Settle();
  EXPECT_EQ(wizard->GetActiveIndex(), 3);
  // What the user types into the view.
  ASSERT_TRUE(information.GetProperty(missing).SetValueString("SN-4711", false, true));
  auto* page = dynamic_cast<CPropertyPagePropView*>(wizard->GetActivePage());
  ASSERT_TRUE(page && page->GetView());
  page->GetView()->Refresh(0);

  // The model offers the file transport only, which is chosen at once.
  ASSERT_TRUE(GoTo(wizard, 4));
  wxListBox* types = ListOf(wizard);
  ASSERT_TRUE(WaitUntil([&] { return types->GetCount() == 1 && types->GetSelection() == 0; }));
  ASSERT_TRUE(Screenshot(wizard, "device-wizard-connection-type"));

  ASSERT_TRUE(GoTo(wizard, 5));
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
  EXPECT_EQ(wizard->GetReturnCode(), ID_WIZFINISH);
  wizard->Destroy();
  Settle();

  // Filed in the record database's device list, with the chosen
  // connection as its own section and no offered connections left.
  ASSERT_EQ(devices->GetCount(true), devices_before + 1);
  CManagedObjectPtr<CKeloStoreDevice> added = devices->GetDevice(static_cast<ULONG>(devices_before));
  ASSERT_TRUE(added);
  EXPECT_TRUE(added->GetStorage().GetStorage(device_ids::kConnection).IsValid());
  EXPECT_FALSE(added->GetStorage().GetStorage(device_ids::kConnections).IsValid());
  EXPECT_EQ(AuditEntries(), audits_before + 1);

  // Connected at once: the transport takes a cycle the device writes.
  const fs::path cycle = folder / "cycle.txt";
  fs::copy_file(fs::path(KELO_SOURCE_DIR) / "devices/quorvane_demo/demo/demo_cycle_1.txt", profile_.root() / "c.txt");
  fs::rename(profile_.root() / "c.txt", cycle);
  EXPECT_TRUE(WaitUntil([&] { return !fs::exists(cycle); })) << "the watched folder is not read";
}

}  // namespace

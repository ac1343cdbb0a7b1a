// What the window tests of the settings and review dialogs share: the
// engines of the build on a fresh profile, started as the program starts
// them, with a user engine stand-in whose session of nobody holds the
// rights the test gives; a demonstration device as the devices engine
// makes it; and the settings sheet's tree as the operator reads it.
#pragma once

#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <string>
#include <string_view>

#include "platform/contracts/device_ids.h"
#include "frame/app/hinterland.h"
#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"
#include "frame/app/sink_devices.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/storage_texts.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "platform/com/guid_text.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"

namespace kelo::dialogs::testing {

inline constexpr ULONG kGrantedAndAudited = 0x10001;

class EnginesFixture : public ::testing::Test {
 protected:
  // The rights granted before this runs are the first session's.
  void SetUp() override {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    bus_.message_view = CComPtr<IDispatch>(static_cast<kelo::corelib::IKeloNotification*>(messages_.Get()));
    app_.ParseCommandLine({"-NoCheckup"});
    app_.SetRegistryKeys();
    ASSERT_TRUE(app_.CreateEngineHost());
    host_->Wrap(app_.GetEngines());
    host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    app_.SetEngineHost(host_.Get());
    hinterland_ = new kelo::app::CHinterlandV71(&app_);
    ASSERT_TRUE(hinterland_->Startup());
  }
  void TearDown() override {
    kelo::ui::testing::Settle();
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
    CComPtr<kelo::protocol::IEngineProtocol> protocol = app_.GetEngineProtocol();
    ULONG count = 0;
    return protocol && SUCCEEDED(protocol->GetEntryCount(&count)) ? count : 0;
  }
  // Whether any entry of the audit trail holds the text in a value.
  bool TrailHolds(std::string_view text) {
    CComPtr<kelo::protocol::IEngineProtocol> protocol = app_.GetEngineProtocol();
    for (ULONG index = 0, count = AuditEntries(); protocol && index < count; ++index) {
      CComPtr<IDispatch> entry;
      if (SUCCEEDED(protocol->GetEntry(index, &entry)) && entry &&
          kelo::app::testing::StorageHoldsText(kelo::corelib::CKeloStorage(entry.Get()), text))
        return true;
    }
    return false;
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::testing::FakeDialogs dialogs_;
  CComPtr<kelo::app::testing::MessageSink> messages_ = MakeComObject<kelo::app::testing::MessageSink>();
  CComPtr<kelo::app::testing::FakeEngineHost> host_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
  CComPtr<kelo::app::testing::FakeUserEngine> users_ = MakeComObject<kelo::app::testing::FakeUserEngine>();
  kelo::app::CKeloApp app_;
  kelo::corelib::CManagedObjectPtr<kelo::app::CHinterlandV71> hinterland_;
};

// A demonstration device constructed by the devices engine into the list.
inline kelo::corelib::CKeloStorage AddDemoDevice(kelo::store::CKeloStoreDevices& list, const char* name) {
  kelo::corelib::CKeloStorage device = list.GetStorage().CreateStorage(name);
  EXPECT_TRUE(device.SetClass(device_ids::kDevice));
  CStringArray parameters;
  parameters.Add(kelo::com::GuidToString(kelo::devices::CLSID_ComDeviceQuorvaneDemo).c_str());
  parameters.Add("{D7F25DF5-6E3E-46D5-B3B8-912DF13AA5EA}");
  EXPECT_TRUE(kelo::app::CEngineDevices().Construct(parameters, device));
  device.GetStorage(device_ids::kInformation)
      .GetProperty(kelo::store::CKeloStoreDeviceInformation::DEVICE_NAME)
      .SetValueString(name, false, true);
  return device;
}

// The entry of the tree below `node` that reads `text`.
inline wxTreeItemId FindTreeItem(wxTreeCtrl* tree, const wxTreeItemId& node, const std::string& text) {
  if (node.IsOk() && node != tree->GetRootItem() && tree->GetItemText(node).utf8_string() == text) return node;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(node, cookie); child.IsOk(); child = tree->GetNextChild(node, cookie))
    if (const wxTreeItemId found = FindTreeItem(tree, child, text); found.IsOk()) return found;
  return wxTreeItemId();
}

}  // namespace kelo::dialogs::testing

// The review dialogs of a received configuration as the configurators open
// them through the main window's dialog provider: the company wizard over
// the working copy's company, the settings sheet over its device or link
// list alone. The build's engines run on a profile of the test's own with
// the real property view; only the user engine is a stand-in, so that the
// test chooses the rights. What the operator does is typed and clicked;
// every dialog leaves a screenshot in the build tree.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "frame/dialogs/devices/device_section_ids.h"
#include "platform/contracts/engine_ids.h"
#include "platform/contracts/user_interfaces.h"
#include "frame/configurators/configurator_wizards.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/devices/property_page_device_settings.h"
#include "frame/dialogs/devices/property_sheet_settings.h"
#include "frame/dialogs/property_page_prop_view.h"
#include "frame/dialogs/testing/engines_fixture.h"
#include "frame/dialogs/testing/property_view_input.h"
#include "frame/dialogs/users/property_page_stock_company.h"
#include "frame/dialogs/users/wizard_company.h"
#include "programs/kelo/window/frame_dialog_provider.h"
#include "programs/kelo/window/tests/provider_fixture.h"
#include "platform/com/class_factory.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_users.h"
#include "store/store_attributes.h"

using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreObjectCompany;
using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreObjectLink;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreFileDatabase;
using kelo::store::CKeloStoreLink;

namespace kelo::frame {

using kelo::storage::sofNoCreate;
using kelo::storage::spcEdit;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdUser;
using kelo::storage::sptText;
using kelo::user::IEngineUser;
using kelo::user::IID_IEngineUser;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::configurators::ConfiguratorWizard;
using kelo::dialogs::CPropertySheetSettings;
using kelo::dialogs::CWizardCompany;
using kelo::dialogs::testing::AddDemoDevice;
using kelo::dialogs::testing::FindTreeItem;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using kelo::ui::testing::modal::CModalAnswer;

namespace device_ids = kelo::dialogs::device_ids;

constexpr ULONG kLocation = 9;

class ReviewDialogs : public testing::ProviderFixture {
 protected:
  void SetUp() override {
    kelo::ui::SetDialogProvider(&boxes_);
    ProviderFixture::SetUp();
  }
  void TearDown() override {
    ProviderFixture::TearDown();
    kelo::ui::SetDialogProvider(nullptr);
  }

  // What the reviewer may do: change the company, add, change and delete
  // devices and links.
  void GrantReviewRights() {
    Grant(CKeloStoreObjectCompany::GetStorageName(), CKeloStoreObjectCompany::MODIFY);
    for (ULONG right : {4u, 5u, 6u}) {
      Grant(CKeloStoreObjectDevice::GetStorageName(), right);
      Grant(CKeloStoreObjectLink::GetStorageName(), right);
    }
    // The session follows the rights it is made with.
    app_.ShutdownUserSession();
  }

  // A demonstration device in the list, complete as a device in use is:
  // its location and what its model requires.
  static void AddDevice(const CKeloStorage& list, const char* name) {
    CKeloStoreDevices devices(list);
    const CKeloStorage information = AddDemoDevice(devices, name).GetStorage(device_ids::kInformation);
    ASSERT_TRUE(information.GetProperty(kLocation).SetValueString("Ward", false, true));
    ULONG missing = 0;
    for (int value = 0; value < 8 && !information.CheckRequired(&missing); ++value)
      ASSERT_TRUE(
          information.GetProperty(missing).SetValueString(("SN-" + std::to_string(value)).c_str(), false, true));
    ASSERT_TRUE(information.CheckRequired(&missing));
  }

  kelo::ui::testing::CAnsweringDialogs boxes_;
};

// The working copy's company as the configuration executer builds it: a
// user file in memory with a copy of the company a user engine keeps, here
// a real one on a file of the test's own, given the received values.
class CompanyCopy {
 public:
  explicit CompanyCopy(const std::filesystem::path& user_file) {
    CComPtr<IEngineUser> engine;
    EXPECT_EQ(CoCreateInstance(kelo::user::CLSID_ComEngineUser, nullptr, CLSCTX_ALL, IID_IEngineUser,
                               reinterpret_cast<void**>(&engine)),
              S_OK);
    CComPtr<IDispatch> kept;
    EXPECT_TRUE(engine && SUCCEEDED(engine->Open(CComVariant(user_file.c_str()))) &&
                SUCCEEDED(engine->GetCompany(&kept)) && kept);
    EXPECT_TRUE(file_.Create(1));
    if (!kept) return;
    EXPECT_TRUE(file_.GetStorage().AddCopyOf(CKeloStorage(kept.Get()), true));
    company_ = file_.GetCompany(false, false);
    EXPECT_TRUE(company_);
    if (engine) engine->Close();
    if (!company_) return;
    EXPECT_TRUE(company_->SetPropertyText(CKeloStoreCompany::NAME, "Praxis am See", false));
    EXPECT_TRUE(company_->SetCity("Konstanz", false));
    // A company saved through its page has its country, which it requires.
    EXPECT_TRUE(company_->SetPropertyNumber(CKeloStoreCompany::COUNTRY, 1, false));
  }
  CKeloStorage Storage() const { return company_ ? company_->GetStorage() : CKeloStorage(); }
  std::string City() const { return company_ ? company_->GetCity().str() : std::string(); }

 private:
  CKeloStoreFileUsers file_;
  CManagedObjectPtr<CKeloStoreCompany> company_;
};

size_t Commits(const kelo::app::testing::FakeUserEngine& users) {
  return static_cast<size_t>(std::count(users.calls.begin(), users.calls.end(), "Commit"));
}

// Finishing takes what was typed into the copy, cancelling puts the copy
// back; neither writes the user file or the audit trail, which see the
// company only once the copy is applied.
TEST_F(ReviewDialogs, TheCompanyWizardShowsTheReceivedCompanyAndKeepsWhatIsTypedOnlyWhenFinished) {
  using kelo::dialogs::view_input::FocusRow;
  using kelo::dialogs::view_input::TypeIntoRow;
  const struct {
    const char* name;
    int button;  // clicked, and the end answered
    const char* city;
  } cases[] = {
      {"finished", kelo::dialogs::ID_WIZFINISH, "Konstanz-Lindau"},
      {"cancelled", kelo::dialogs::IDCANCEL, "Konstanz"},
  };
  ASSERT_NO_FATAL_FAILURE(GrantReviewRights());
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    CompanyCopy copy(profile_.root() / (std::string(each.name) + ".kus"));
    const ULONG audits_before = AuditEntries();
    const size_t commits_before = Commits(*users_);
    std::string shown_name;
    CModalAnswer<CWizardCompany> operator_([&](CWizardCompany& wizard) {
      auto* page = dynamic_cast<kelo::dialogs::CPropertyPageStockCompany*>(wizard.GetActivePage());
      ASSERT_NE(page, nullptr);
      Settle();
      wxWindow* view = page->GetControl(kelo::dialogs::CPropertyPagePropView::kIdView);
      EXPECT_TRUE(Screenshot(&wizard, std::string("review-company-shown-") + each.name));
      // The name's row, walked to as the operator reads down the view.
      ASSERT_TRUE(FocusRow(view, page->GetView(), CKeloStoreCompany::GetClassId(), CKeloStoreCompany::NAME));
      shown_name = kelo::dialogs::view_input::FocusedProperty(page->GetView()).Build().GetString();
      ASSERT_TRUE(
          TypeIntoRow(view, page->GetView(), CKeloStoreCompany::GetClassId(), CKeloStoreCompany::CITY, "-Lindau"));
      ASSERT_TRUE(kelo::ui::testing::PressKey(WXK_RETURN));
      Settle();
      EXPECT_TRUE(Screenshot(&wizard, std::string("review-company-") + each.name));
      wxWindow* button = wizard.GetButton(each.button);
      ASSERT_TRUE(button && button->IsEnabled() && ClickOn(button));
      EXPECT_TRUE(WaitUntil([&] { return !wizard.IsModal(); }, 10000)) << "the wizard stays";
    });
    const std::optional<int> end = provider_.RunReview(ConfiguratorWizard::kCompany, copy.Storage());
    EXPECT_TRUE(operator_.Answered());
    EXPECT_EQ(end, std::optional<int>(each.button));
    EXPECT_EQ(shown_name, "Praxis am See");
    EXPECT_EQ(copy.City(), each.city);
    EXPECT_EQ(AuditEntries(), audits_before);
    EXPECT_EQ(Commits(*users_), commits_before) << "the user file was saved";
    EXPECT_EQ(CKeloStoreCompany(users_->company_).GetCity().str(), "") << "the engine's company changed";
  }
}

// The tree's texts below the root.
void CollectTree(wxTreeCtrl* tree, const wxTreeItemId& node, std::set<std::string>& texts) {
  if (node != tree->GetRootItem()) texts.insert(tree->GetItemText(node).utf8_string());
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(node, cookie); child.IsOk(); child = tree->GetNextChild(node, cookie))
    CollectTree(tree, child, texts);
}

// What the shown page's footer says.
std::string Footer(CPropertySheetSettings& sheet) {
  auto* page = dynamic_cast<kelo::dialogs::CPropertyPageDynamic*>(sheet.GetActivePage());
  wxWindow* footer = page ? page->GetControl(kelo::dialogs::kIdFooter) : nullptr;
  return footer ? footer->GetLabel().utf8_string() : std::string();
}

// Opens the page of the tree's entry with a click on it. A window manager
// may still be placing the sheet just shown, and a click where it was a
// moment ago misses, so a missed click is given again.
bool ClickTreeEntry(CPropertySheetSettings& sheet, const std::string& text) {
  constexpr int kClicks = 5;
  constexpr int kPageWaitMs = 2000;
  wxTreeCtrl* tree = sheet.GetTree();
  const wxTreeItemId item = tree ? FindTreeItem(tree, tree->GetRootItem(), text) : wxTreeItemId();
  const kelo::dialogs::CPropertyPage* before = sheet.GetActivePage();
  for (int click = 0; item.IsOk() && click < kClicks; ++click) {
    wxRect label;
    if (!tree->GetBoundingRect(item, label, true) ||
        !ClickOn(tree, label.GetPosition() + wxPoint(label.width / 2, label.height / 2)))
      return false;
    if (WaitUntil([&] { return sheet.GetActivePage() && sheet.GetActivePage() != before; }, kPageWaitMs)) return true;
  }
  return false;
}

std::string Location(const CKeloStorage& list, const char* device) {
  const CKeloStorage information =
      list.GetStorage(device, sofNoCreate).GetStorage(device_ids::kInformation, sofNoCreate);
  const CKeloProperty location =
      information.IsValid() ? information.GetProperty(kLocation, sofNoCreate) : CKeloProperty();
  return location.IsValid() ? std::string(location.Build().GetString()) : std::string();
}

// The sheet shows the working copy's list alone. What the operator types
// on a device's page is in the copy once OK accepts it, and gone once
// Cancel refuses it; the audit trail sees nothing of either.
TEST_F(ReviewDialogs, TheSettingsSheetListsTheReceivedDevicesOrLinksAndKeepsEditsOnlyWhenAccepted) {
  using kelo::dialogs::view_input::TypeIntoRow;
  ASSERT_NO_FATAL_FAILURE(GrantReviewRights());
  boxes_.answer = kelo::ui::IDYES;
  CKeloStoreFileDatabase links_file;
  ASSERT_TRUE(links_file.Create(1));
  const CManagedObjectPtr<CKeloStoreLinks> links = links_file.GetLinks(true, false);
  ASSERT_TRUE(links);
  // As the link catalogue describes them: an add-on and a link.
  const struct {
    const char* name;
    const char* product;
    ULONG kind;
  } received_links[] = {{"HygiaScan", "Scanner Pro", 1}, {"HygiaArchive", "Archive Box", 2}};
  for (const auto& each : received_links) {
    CManagedObjectPtr<CKeloStoreLink> link = links->CreateLink(each.name);
    ASSERT_TRUE(link);
    const CKeloStorage storage = link->GetStorage();
    ASSERT_TRUE(storage.CreateProperty(CKeloStoreLink::VARIANT_).SetValueULong(each.kind, false, true));
    const std::pair<ULONG, std::pair<const char*, const char*>> shown[] = {
        {CKeloStoreLink::NAME, {"Name", each.name}},
        {CKeloStoreLink::MANUFACTURER, {"Manufacturer", "Hygia Soft"}},
        {CKeloStoreLink::PRODUCT, {"Product", each.product}}};
    for (const auto& [id, row] : shown) {
      const CKeloProperty property = storage.CreateProperty(id);
      ASSERT_TRUE(property.SetValueString(row.second, false, true));
      property.SetName(row.first);
      kelo::store::SetLook(property, spdRecord | spdPrint | spdUser, spcEdit, sptText);
    }
  }
  const struct {
    const char* name;
    ConfiguratorWizard review;
    std::set<std::string> listed;
    const char* typed;  // into the location of "Washer 2", or none
    int button;
    const char* location;
  } cases[] = {
      {"devices-accepted",
       ConfiguratorWizard::kDeviceSettings,
       {"Steriliser 1", "Washer 2"},
       " 7",
       kelo::dialogs::IDOK,
       "Ward 7"},
      {"devices-refused",
       ConfiguratorWizard::kDeviceSettings,
       {"Steriliser 1", "Washer 2"},
       " 8",
       kelo::dialogs::IDCANCEL,
       "Ward"},
      {"links",
       ConfiguratorWizard::kLinkSettings,
       {"Scanner Pro", "Archive Box"},
       nullptr,
       kelo::dialogs::IDOK,
       "Ward"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    CKeloStoreFileDatabase devices_file;
    ASSERT_TRUE(devices_file.Create(1));
    const CManagedObjectPtr<CKeloStoreDevices> devices = devices_file.GetDevices(true, false);
    ASSERT_TRUE(devices);
    ASSERT_NO_FATAL_FAILURE(AddDevice(devices->GetStorage(), "Steriliser 1"));
    ASSERT_NO_FATAL_FAILURE(AddDevice(devices->GetStorage(), "Washer 2"));
    const bool of_devices = each.review == ConfiguratorWizard::kDeviceSettings;
    const CKeloStorage part = of_devices ? devices->GetStorage() : links->GetStorage();
    const ULONG audits_before = AuditEntries();
    std::set<std::string> texts;
    CModalAnswer<CPropertySheetSettings> operator_([&](CPropertySheetSettings& sheet) {
      ASSERT_TRUE(WaitUntil([&] { return sheet.IsShownOnScreen(); }));
      Settle();
      wxTreeCtrl* tree = sheet.GetTree();
      ASSERT_NE(tree, nullptr);
      tree->ExpandAll();
      Settle();
      CollectTree(tree, tree->GetRootItem(), texts);
      ASSERT_TRUE(ClickTreeEntry(sheet, *each.listed.rbegin()));
      Settle();
      if (each.typed) {
        auto* page = dynamic_cast<kelo::dialogs::CPropertyPageDeviceSettings*>(sheet.GetActivePage());
        ASSERT_NE(page, nullptr);
        wxWindow* view = page->GetControl(kelo::dialogs::CPropertyPagePropView::kIdView);
        ASSERT_TRUE(TypeIntoRow(view, page->GetView(), device_ids::kInformation, kLocation, each.typed));
        ASSERT_TRUE(kelo::ui::testing::PressKey(WXK_RETURN));
        Settle();
      }
      EXPECT_TRUE(Screenshot(&sheet, std::string("review-settings-") + each.name));
      wxWindow* button = sheet.GetButton(each.button);
      ASSERT_TRUE(button && button->IsEnabled() && ClickOn(button));
      EXPECT_TRUE(WaitUntil([&] { return !sheet.IsModal(); }, 10000)) << "the sheet stays: " << Footer(sheet);
    });
    const std::optional<int> end = provider_.RunReview(each.review, part);
    EXPECT_TRUE(operator_.Answered());
    EXPECT_EQ(end, std::optional<int>(each.button));
    for (const std::string& name : each.listed) EXPECT_EQ(texts.count(name), 1u) << name;
    for (const char* other : {"Steriliser 1", "Scanner Pro"})
      if (!each.listed.count(other)) {
        EXPECT_EQ(texts.count(other), 0u) << other;
      }
    EXPECT_EQ(Location(devices->GetStorage(), "Washer 2"), each.location);
    EXPECT_EQ(AuditEntries(), audits_before);
  }
}

// A review the user may not do, or of nothing, shows no dialog and is not
// accepted; the wizards that review nothing are not offered for it.
TEST_F(ReviewDialogs, WithoutTheRightsOrAPartNothingIsShownAndTheReviewIsNotAccepted) {
  CompanyCopy copy(profile_.root() / "rights.kus");
  const struct {
    const char* name;
    bool granted;
    ConfiguratorWizard review;
    CKeloStorage part;
    std::optional<int> end;
    int logins;
  } cases[] = {
      {"company without the right", false, ConfiguratorWizard::kCompany, copy.Storage(), kelo::dialogs::IDCANCEL, 1},
      {"devices without the rights", false, ConfiguratorWizard::kDeviceSettings, copy.Storage(),
       kelo::dialogs::IDCANCEL, 1},
      {"links without the rights", false, ConfiguratorWizard::kLinkSettings, copy.Storage(), kelo::dialogs::IDCANCEL,
       1},
      {"no company", true, ConfiguratorWizard::kCompany, CKeloStorage(), kelo::dialogs::IDCANCEL, 0},
      {"no devices", true, ConfiguratorWizard::kDeviceSettings, CKeloStorage(), kelo::dialogs::IDCANCEL, 0},
      {"the users wizard", true, ConfiguratorWizard::kUsers, copy.Storage(), std::nullopt, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    users_->rights.clear();
    if (each.granted) {
      ASSERT_NO_FATAL_FAILURE(GrantReviewRights());
    }
    app_.ShutdownUserSession();
    dialogs_.login_ok = false;
    dialogs_.logins = 0;
    bool shown = false;
    CModalAnswer<kelo::dialogs::CPropertySheet> none([&](kelo::dialogs::CPropertySheet& sheet) {
      shown = true;
      sheet.EndModal(kelo::dialogs::IDOK);
    });
    EXPECT_EQ(provider_.RunReview(each.review, each.part), each.end);
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs_.logins, each.logins) << "the log-in offered";
  }
}

}  // namespace
}  // namespace kelo::frame

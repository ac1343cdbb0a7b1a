// The maintenance pages in the settings sheet and as the maintenance
// wizard, over the build's engines on a profile of the test's own, driven
// by clicks through the display as the operator's: the lists shown for
// what the profile holds and what the profile holds after Apply or Finish,
// read back through the profile. Every page writes a screenshot into the
// build tree.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/app/profile_settings.h"
#include "frame/app/registry_array.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/devices/property_sheet_settings.h"
#include "frame/dialogs/maintenance/property_page_data_feed.h"
#include "frame/dialogs/maintenance/property_page_deposits.h"
#include "frame/dialogs/maintenance/property_page_expert.h"
#include "frame/dialogs/maintenance/wizard_maintenance.h"
#include "frame/dialogs/testing/engines_fixture.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"
#include "store/kelo_store_links.h"

using kelo::store::CKeloStoreObjectSettings;

namespace {

namespace fs = std::filesystem;
using kelo::app::CProfileSettings;
using namespace kelo::dialogs;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// The deposit list stores the desktop under this GUID. The tests seed it and expect the same text
// back, while the page shows the folder that GetDepositFolder resolves it to.
constexpr const char* kDesktop = "{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}";
// Stands for the profile's base folder in the same way: stored as this text, shown as the path of
// profile_.base().
constexpr const char* kBase = "{85630ACE-7747-420D-B5E4-ECB49293EB88}";
// ShowPage finds a page's tree entry by this text, so a title changed in the sheet has to be
// changed here too. A key without an entry makes at() throw.
const std::map<int, std::string> kTitles = {
    {CPropertySheetSettings::kKeyExpert, "Expert handling"},
    {CPropertySheetSettings::kKeyDataFeed, "Data feed"},
    {CPropertySheetSettings::kKeyDeposits, "Deposits"}};
constexpr int kTickColumn = 10;  // pixels from the box's left edge: the item's check box

// Folders are chosen from a queue; an empty queue cancels the chooser.
struct ChoosingDialogs : kelo::ui::testing::CAnsweringDialogs {
  // The request is ignored: the order in which a test fills `folders` alone decides which chooser
  // gets which answer.
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest&) override {
    if (folders.empty()) return std::nullopt;
    std::string next = folders.front();
    folders.erase(folders.begin());
    return next;
  }
  std::vector<std::string> folders;
};

// Puts tick, text and position into one comparable list, so a single EXPECT_EQ checks all three: a
// ticked first row "Deposits" becomes "[x] Deposits" at index 0. A null box gives an empty list.
std::vector<std::string> Shown(const wxCheckListBox* box) {
  std::vector<std::string> shown;
  for (unsigned i = 0; box && i < box->GetCount(); ++i)
    shown.push_back((box->IsChecked(i) ? "[x] " : "[ ] ") + box->GetString(i).utf8_string());
  return shown;
}

// Where the item lies in the box, found as the display finds it.
std::optional<wxPoint> ItemPoint(wxCheckListBox* box, int item, int x) {
  // Walks down the box in steps of two pixels until the hit test names the item. The first hit
  // lies at the row's upper edge, so the click goes three pixels lower: a hit at y = 21 clicks at
  // 24. An item scrolled out of view is not found and gives nullopt.
  for (int y = 1; y < box->GetClientSize().y; y += 2)
    if (box->HitTest(wxPoint(x, y)) == item) return wxPoint(x, y + 3);
  return std::nullopt;
}

// Clicks in the middle of the row, away from the check box column, so that the selection moves and
// the tick stays as it was.
bool SelectItem(wxCheckListBox* box, int item) {
  const std::optional<wxPoint> at = ItemPoint(box, item, box->GetClientSize().x / 2);
  return at && ClickOn(box, *at) && WaitUntil([&] { return box->GetSelection() == item; }, 5000);
}

bool TickItem(wxCheckListBox* box, int item) {
  // Read before the click, because success means that the tick flipped: the same helper ticks and
  // unticks. It cannot be used to make sure of a given state.
  const bool before = box->IsChecked(item);
  const std::optional<wxPoint> at = ItemPoint(box, item, kTickColumn);
  return at && ClickOn(box, *at) && WaitUntil([&] { return box->IsChecked(item) != before; }, 5000);
}

bool Click(wxWindow* control) {
  // A disabled control fails here without a click. A test that wants to click a greyed button has
  // to call ClickOn itself.
  if (!control || !control->IsEnabled()) return false;
  return ClickOn(control);
}

class MaintenancePages : public kelo::dialogs::testing::EnginesFixture {
 protected:
  void SetUp() override {
    // The same right that CWizardMaintenance::AddRightsNeeded names for each step. It is granted
    // ahead of the base SetUp, and the assertion after it ends this set-up when the base one
    // failed.
    Grant(CKeloStoreObjectSettings::GetStorageName(), CPropertyPageSettingsBase::kRightChangeOptions);
    ASSERT_NO_FATAL_FAILURE(EnginesFixture::SetUp());
    // From here on a page that asks for a folder is answered from the queue in dialogs_, so no
    // real chooser blocks the test.
    kelo::ui::SetDialogProvider(&dialogs_);
  }
  void TearDown() override {
    // Still set when a test left its sheet open or stopped at a failed assertion. The sheet goes
    // first, with a Settle after it, while the dialog provider and the engines it works with are
    // still there.
    if (sheet_) sheet_->Destroy();
    sheet_ = nullptr;
    Settle();
    kelo::ui::SetDialogProvider(nullptr);
    EnginesFixture::TearDown();
  }
  void Open() {
    // Opened modeless, since the test itself goes on to drive the sheet from this thread. The
    // group is chosen before the window is created, and the wait keeps clicks from going to a
    // sheet not yet on the screen.
    sheet_ = new CPropertySheetSettings(AuditServices{app_.Engines(), app_}, SettingsPageServicesOf(app_));
    sheet_->SetGroups(CPropertySheetSettings::kGroupMaintenance);
    ASSERT_TRUE(sheet_->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return sheet_->IsShownOnScreen(); }));
    Settle();
  }
  // Shows the page as the operator does, by a click on its tree entry.
  template <class Page>
  Page* ShowPage(int key) {
    // A negative index means that the sheet has no page for the key. The index is also what the
    // wait below compares with the active page.
    const int index = sheet_->FindPageIndex(key);
    wxTreeCtrl* tree = sheet_->GetTree();
    if (index < 0 || !tree) return nullptr;
    const std::string title = kTitles.at(key);
    const wxTreeItemId item = kelo::dialogs::testing::FindTreeItem(tree, tree->GetRootItem(), title);
    wxRect rect;
    // The last argument asks for the rectangle of the label alone, and the call fails for an entry
    // that is not visible. A label 30 pixels wide is clicked 15 pixels in, one of 90 pixels at 20.
    if (!item.IsOk() || !tree->GetBoundingRect(item, rect, true)) return nullptr;
    // A long title runs past the tree's edge: its start is what shows.
    if (!ClickOn(tree, rect.GetPosition() + wxPoint(std::min(rect.width / 2, 20), rect.height / 2))) return nullptr;
    if (!WaitUntil([&] { return sheet_->GetActiveIndex() == index; }, 5000)) return nullptr;
    Settle();
    // A page of another class gives null, as do the failures above, so the caller's one check of
    // the pointer covers them all.
    return dynamic_cast<Page*>(sheet_->GetActivePage());
  }
  // OK stores every page, changed or not.
  bool Ok() {
    // OK hides the sheet but leaves the object to the test, which must still destroy it.
    return Click(sheet_->GetButton(IDOK)) && WaitUntil([&] { return !sheet_->IsShown(); }, 5000);
  }
  // The button turning disabled after the click is taken as the sign that the pages were applied.
  // With nothing changed the button is disabled already, and Apply reports false.
  bool Apply() {
    wxWindow* apply = sheet_->GetButton(ID_APPLY_NOW);
    return Click(apply) && WaitUntil([&] { return !apply->IsEnabled(); }, 5000);
  }
  // Lies below the test's own profile root. Missing parents are created as well, which
  // "ward/deposit" needs.
  fs::path Folder(const std::string& name) {
    const fs::path folder = profile_.root() / name;
    fs::create_directories(folder);
    return folder;
  }

  // Belongs to the fixture because the provider set in SetUp points at it until TearDown takes it
  // out.
  ChoosingDialogs dialogs_;
  // Null while no sheet is open. A test that destroys its sheet must reset this, or TearDown would
  // destroy it a second time.
  CPropertySheetSettings* sheet_ = nullptr;
};

// Each case seeds the three lists, opens a fresh sheet, compares the rows shown, acts, presses OK
// and reads the lists back. A stored line is the tick (1 or 0), a tab, then the feed's number or
// the deposit's location; the order of lines is the order of rows.
TEST_F(MaintenancePages, TheSheetShowsWhatTheProfileHoldsAndStoresWhatTheOperatorLeaves) {
  // generic_string gives the path with "/", the form in which an added deposit is stored and
  // shown.
  const std::string ward = Folder("ward deposit").generic_string();
  kelo::app::RegistryArrayEntryDeposit desktop_entry;
  desktop_entry.location = kDesktop;
  // The desktop's folder is the system's to say.
  const std::string desktop = std::string(CProfileSettings::GetDepositFolder(&desktop_entry));
  struct Case {
    const char* name;
    const char* sources;
    const char* targets;
    std::string locations;
    // What the operator does on the page of `key`; false when it could not.
    int key;
    std::function<bool(CPropertyPageDynamic&)> act;
    // The box of the page as shown before `act`.
    int box;
    std::vector<std::string> shown;
    const char* stored_sources;
    const char* stored_targets;
    std::string stored_locations;
  };
  // With nothing done, OK still stores the pages, so these cases show what loading and saving
  // alone make of the lists.
  auto nothing = [](CPropertyPageDynamic&) { return true; };
  // Row 0 is the online service, number 1 in the stored list.
  auto untick_remote = [](CPropertyPageDynamic& page) {
    return TickItem(page.GetControlAs<wxCheckListBox>(CPropertyPageDataFeed::kIdSources), 0);
  };
  // Both built-ins ticked, the desktop in front of the base folder: two lines, "1", tab and GUID
  // each.
  const std::string defaults = std::string("1\t") + kDesktop + "\n1\t" + kBase + "\n";
  // The base folder is compared in the platform's own path form, unlike the deposit above with its
  // "/".
  const std::string base = fs::path(profile_.base()).string();
  // Remove stays off for a built-in; it moves and unticks like any entry.
  auto move_and_untick_desktop = [](CPropertyPageDynamic& page) {
    auto* box = page.GetControlAs<wxCheckListBox>(CPropertyPageDeposits::kIdLocations);
    wxWindow* remove = page.GetControl(CPropertyPageDeposits::kIdRemove);
    // Remove and Down act on the selected row, so the desktop in row 0 is selected first.
    if (!SelectItem(box, 0) || remove->IsEnabled()) return false;
    // A click on the greyed button removes nothing.
    if (!ClickOn(remove)) return false;
    // Gives a removal time to show before the rows are counted; without it the count could pass
    // too early.
    Settle();
    if (box->GetCount() != 2u) return false;
    // The selection follows the moved entry to row 1, and that row is then unticked. Expected in
    // the profile: the base folder with 1, then the desktop with 0.
    return Click(page.GetControl(CPropertyPageDeposits::kIdDown)) &&
           WaitUntil([&] { return box->GetSelection() == 1; }, 5000) && !remove->IsEnabled() && TickItem(box, 1);
  };
  // A missing built-in line is added ticked and in front. Sources "1\t2\n" hold just the local
  // feed, so the page shows the online service above it and stores "1\t1\n1\t2\n". Targets
  // "1\t3\n1\t1\n" lack number 2, which goes first, while 3 keeps its place before 1 and shows an
  // empty label. A deposit list with just the ward folder gets desktop and base above it, three
  // rows in all.
  const Case cases[] = {
      {"only the local line stored", "1\t2\n", "1\t1\n1\t2\n", defaults, CPropertySheetSettings::kKeyDataFeed, nothing,
       CPropertyPageDataFeed::kIdSources, {"[x] Online service", "[x] Local folders (deposits)"}, "1\t1\n1\t2\n",
       "1\t1\n1\t2\n", defaults},
      {"a kind-3 target kept in its place", "1\t1\n1\t2\n", "1\t3\n1\t1\n", defaults,
       CPropertySheetSettings::kKeyDataFeed, nothing, CPropertyPageDataFeed::kIdTargets,
       {"[x] Local folders (deposits)", "[x] ", "[x] Online service"}, "1\t1\n1\t2\n", "1\t2\n1\t3\n1\t1\n",
       defaults},
      {"the unticked remote feed kept in place", "1\t1\n1\t2\n", "1\t1\n1\t2\n", defaults,
       CPropertySheetSettings::kKeyDataFeed, untick_remote, CPropertyPageDataFeed::kIdSources,
       {"[x] Online service", "[x] Local folders (deposits)"}, "0\t1\n1\t2\n", "1\t1\n1\t2\n", defaults},
      {"no base-folder GUID: both built-ins in front", "1\t1\n1\t2\n", "1\t1\n1\t2\n", "0\t" + ward + "\n",
       CPropertySheetSettings::kKeyDeposits, nothing, CPropertyPageDeposits::kIdLocations,
       {"[x] " + desktop, "[x] " + base, "[ ] " + ward}, "1\t1\n1\t2\n", "1\t1\n1\t2\n", defaults + "0\t" + ward + "\n"},
      {"built-ins not removable, saved as GUIDs", "1\t1\n1\t2\n", "1\t1\n1\t2\n", defaults,
       CPropertySheetSettings::kKeyDeposits, move_and_untick_desktop, CPropertyPageDeposits::kIdLocations,
       {"[x] " + desktop, "[x] " + base}, "1\t1\n1\t2\n", "1\t1\n1\t2\n",
       std::string("1\t") + kBase + "\n0\t" + kDesktop + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three lists are set in every case, since the profile still holds what the previous case
    // stored.
    CProfileSettings::SetDataFeedSources(c.sources);
    CProfileSettings::SetDataFeedTargets(c.targets);
    CProfileSettings::SetDepositLocations(c.locations.c_str());
    // An assertion inside Open returns from Open alone; this wrapper makes the test stop as well.
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* page = ShowPage<CPropertyPageDynamic>(c.key);
    ASSERT_TRUE(page);
    auto* box = page->GetControlAs<wxCheckListBox>(c.box);
    ASSERT_TRUE(box);
    // Compared before `act`, so the expected rows describe the loaded state and not the edited
    // one.
    EXPECT_EQ(Shown(box), c.shown);
    ASSERT_TRUE(c.act(*page));
    ASSERT_TRUE(Ok());
    // All three lists are checked although one page was shown, because OK also stores the pages
    // the operator did not visit.
    EXPECT_EQ(std::string(CProfileSettings::GetDataFeedSources()), c.stored_sources);
    EXPECT_EQ(std::string(CProfileSettings::GetDataFeedTargets()), c.stored_targets);
    EXPECT_EQ(std::string(CProfileSettings::GetDepositLocations()), c.stored_locations);
    // The next case needs a new sheet that loads the lists it seeds.
    sheet_->Destroy();
    sheet_ = nullptr;
    Settle();
  }
}

// A deposit the operator adds must be an existing folder and is stored as
// chosen, with its "/"; the built-ins can be moved and unticked but not
// removed, and stay GUIDs.
TEST_F(MaintenancePages, AnAddedDepositMustExistAndTheBuiltInsStayAsTheirGuids) {
  const std::string ward = Folder("ward/deposit").generic_string();
  // One answer per click on Add: first a folder that does not exist, then the one just created.
  dialogs_.folders = {(profile_.root() / "no such folder").generic_string(), ward};
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* page = ShowPage<CPropertyPageDeposits>(CPropertySheetSettings::kKeyDeposits);
  ASSERT_TRUE(page);
  auto* box = page->GetControlAs<wxCheckListBox>(CPropertyPageDeposits::kIdLocations);
  wxWindow* remove = page->GetControl(CPropertyPageDeposits::kIdRemove);
  ASSERT_TRUE(box && remove);
  EXPECT_TRUE(Screenshot(sheet_, "maintenance-sheet-deposits"));

  ASSERT_TRUE(Click(page->GetControl(CPropertyPageDeposits::kIdAdd)));
  // The footer is awaited first, as it shows that the refusal has been handled; the row count
  // after it would prove nothing if read too early.
  EXPECT_TRUE(WaitUntil([&] { return !page->GetControl(kIdFooter)->GetLabel().empty(); }, 5000))
      << "a missing folder is named in the footer";
  EXPECT_EQ(box->GetCount(), 2u) << "and not added";
  EXPECT_TRUE(Screenshot(sheet_, "maintenance-sheet-deposits-missing-folder"));
  ASSERT_TRUE(Click(page->GetControl(CPropertyPageDeposits::kIdAdd)));
  ASSERT_TRUE(WaitUntil([&] { return box->GetCount() == 3u; }, 5000));
  // The new entry is appended behind the two built-ins, hence row 2.
  EXPECT_EQ(box->GetString(2).utf8_string(), ward);

  // Ends with row 1, the base folder, selected. The click on Down after the loop relies on that.
  for (int builtin : {0, 1}) {
    ASSERT_TRUE(SelectItem(box, builtin));
    EXPECT_FALSE(remove->IsEnabled()) << builtin;
  }
  // The base folder moved down below the added one and unticked.
  ASSERT_TRUE(Click(page->GetControl(CPropertyPageDeposits::kIdDown)));
  // The rows are now desktop, ward, base, and the selection has moved along with the base folder.
  ASSERT_TRUE(WaitUntil([&] { return box->GetSelection() == 2; }, 5000));
  ASSERT_TRUE(TickItem(box, 2));
  // Selecting the added folder, now in row 1, must enable the Remove button that both built-ins
  // kept disabled.
  ASSERT_TRUE(SelectItem(box, 1));
  EXPECT_TRUE(remove->IsEnabled()) << "the added folder can be removed";
  EXPECT_TRUE(Screenshot(sheet_, "maintenance-sheet-deposits-edited"));
  ASSERT_TRUE(Apply());
  // The stored lines follow the rows: desktop ticked, the added folder ticked under its path, the
  // base folder last with 0.
  EXPECT_EQ(std::string(CProfileSettings::GetDepositLocations()),
            std::string("1\t") + kDesktop + "\n1\t" + ward + "\n0\t" + kBase + "\n");

  // Removing the added folder leaves the built-ins.
  ASSERT_TRUE(SelectItem(box, 1));
  ASSERT_TRUE(Click(remove));
  ASSERT_TRUE(WaitUntil([&] { return box->GetCount() == 2u; }, 5000));
  ASSERT_TRUE(Apply());
  EXPECT_EQ(std::string(CProfileSettings::GetDepositLocations()),
            std::string("1\t") + kDesktop + "\n0\t" + kBase + "\n");
}

TEST_F(MaintenancePages, TheSheetShowsEachMaintenancePage) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The loop ends on the deposits, so the expert page has to be shown again before its switch can
  // be clicked.
  for (int key : {CPropertySheetSettings::kKeyExpert, CPropertySheetSettings::kKeyDataFeed,
                  CPropertySheetSettings::kKeyDeposits}) {
    ASSERT_TRUE(ShowPage<CPropertyPageDynamic>(key)) << key;
    EXPECT_TRUE(Screenshot(sheet_, "maintenance-sheet-page-" + std::to_string(key)));
  }
  auto* expert = ShowPage<CPropertyPageExpert>(CPropertySheetSettings::kKeyExpert);
  ASSERT_TRUE(expert);
  ASSERT_TRUE(Click(expert->GetControl(CPropertyPageExpert::kIdExpert)));
  ASSERT_TRUE(Apply());
  // The choice must be stored as on and also count as decided; the profile answers these two
  // questions separately.
  EXPECT_TRUE(CProfileSettings::GetExpertEnabled());
  EXPECT_FALSE(CProfileSettings::IsExpertUndecided());
}

// Finish stores every step; Cancel none.
TEST_F(MaintenancePages, TheWizardStoresItsStepsOnFinishAndNothingOnCancel) {
  using kelo::ui::testing::modal::WhenShown;
  // Just the local feed is stored, so the page puts the online service in row 0, ticked. Unticking
  // it gives "0\t1\n1\t2\n" after Finish.
  CProfileSettings::SetDataFeedSources("1\t2\n");
  struct Run {
    int last_button;
    bool finished;
    const char* sources;
  };
  // Cancel runs first because it must leave the profile as it was: the second run then starts from
  // the same values, and its click on the expert switch turns it on again from off.
  for (const Run& run : {Run{IDCANCEL, false, "1\t2\n"}, Run{ID_WIZFINISH, true, "0\t1\n1\t2\n"}}) {
    SCOPED_TRACE(run.last_button);
    // Proves that the steps below ran at all; the cancelled run would otherwise look right even if
    // no wizard had come up.
    bool shown = false;
    // Set up before the wizard is started, because the modal call further down does not return
    // until the wizard has closed. These steps therefore run inside that call.
    WhenShown<CWizardMaintenance>(
        [&](CWizardMaintenance& wizard) {
          auto* expert = dynamic_cast<CPropertyPageExpert*>(wizard.GetActivePage());
          ASSERT_TRUE(expert);
          ASSERT_TRUE(Click(expert->GetControl(CPropertyPageExpert::kIdExpert)));
          EXPECT_TRUE(Screenshot(&wizard, "maintenance-wizard-expert"));
          ASSERT_TRUE(Click(wizard.GetButton(ID_WIZNEXT)));
          // The index follows the order in which the pages were added: 0 expert, 1 data feed, 2
          // deposits.
          ASSERT_TRUE(WaitUntil([&] { return wizard.GetActiveIndex() == 1; }, 5000));
          Settle();
          auto* feed = dynamic_cast<CPropertyPageDataFeed*>(wizard.GetActivePage());
          ASSERT_TRUE(feed);
          ASSERT_TRUE(TickItem(feed->GetControlAs<wxCheckListBox>(CPropertyPageDataFeed::kIdSources), 0));
          EXPECT_TRUE(Screenshot(&wizard, "maintenance-wizard-data-feed"));
          ASSERT_TRUE(Click(wizard.GetButton(ID_WIZNEXT)));
          ASSERT_TRUE(WaitUntil([&] { return wizard.GetActiveIndex() == 2; }, 5000));
          Settle();
          EXPECT_FALSE(wizard.GetButton(ID_WIZNEXT)->IsShown()) << "the deposits end the wizard";
          EXPECT_TRUE(Screenshot(&wizard, "maintenance-wizard-deposits"));
          // The two runs differ in this click alone, so any difference in the profile comes from
          // it.
          ASSERT_TRUE(Click(wizard.GetButton(run.last_button)));
          WaitUntil([&] { return !wizard.IsShown(); }, 5000);
        },
        &shown);
    EXPECT_EQ(RunMaintenanceWizard(nullptr, app_), run.finished);
    EXPECT_TRUE(shown);
    // The switch was clicked in both runs; after Cancel the click must have left no trace in the
    // profile.
    EXPECT_EQ(CProfileSettings::GetExpertEnabled(), run.finished);
    EXPECT_EQ(std::string(CProfileSettings::GetDataFeedSources()), run.sources);
  }
}

}  // namespace

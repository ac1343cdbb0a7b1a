// The pack lists in a frame of their own, over a database written by the
// sqlite3 shell, driven as the release window drives them.
#include "programs/releasedialog/pack/pack_tree_list.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "programs/releasedialog/core/image_store.h"
#include "programs/releasedialog/testing/menu_keys.h"
#include "programs/releasedialog/testing/sqlite_fixture.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::release {
namespace {

// Each test gets a fresh database, one frame and two lists in it: choice_ on the left, load_ on
// the right. Both lists are handed the same rows_ and report to the same owner_, so log_, notes_,
// actions_ and focus_events_ collect what the lists did and the tests compare these with the names
// shown. The lists work on members of this fixture, which is why TearDown has to be done with the
// frame before the members go.
class PackTreeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second statement nests them: instrument 1 holds 2, while 5 and 6 each hold the other.
    // The cycle is deliberate and serves the cycle test; the other tests leave 5 and 6 alone.
    std::string sql = std::string(testing::kInstrumentTables) +
        "INSERT INTO tblInstruments VALUES (1,'Set','S-1',2,3,1,0,1,0,0,0,1), (2,'Clamp','',0,0,0,1,0,0,0,0,0),"
        "(3,'Scissors','SC-3',1,1,0,0,0,0,0,0,0), (4,'Template tray','',0,0,0,0,1,1,0,0,0),"
        "(5,'Loop A','',0,0,1,1,1,0,0,0,0), (6,'Loop B','',0,0,1,1,1,0,0,0,0);"
        "INSERT INTO tblInstrContains VALUES (1,2),(5,6),(6,5);";
    ASSERT_EQ(testing::MakeDatabase(folder_ / "MastData.db", sql), "");
    ASSERT_TRUE(database_.Open((folder_ / "MastData.db").string()));
    // Grey pictures but for the set's (48) and the groups' (147), whose
    // colours differ between the two sets.
    for (int index = 0; index < kInstrumentImageCount; ++index) {
      // Index 48 and kGroupImage stand out against grey, so a pixel count on the screen can tell
      // which picture was drawn. Only the first set colours the group picture.
      images_.Add(Picture(index == 48 ? kSetNormal : index == kGroupImage ? kGroupNormal : kGrey));
      alternate_.Add(Picture(index == 48 ? kSetAlternate : kGrey));
    }
    frame_ = new wxFrame(nullptr, wxID_ANY, "Pack lists", wxDefaultPosition, wxSize(1000, 400));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The three image lists are the icon sets in order: set 1 is images_, set 2 alternate_, and
    // set 3 repeats images_.
    choice_ = new CPackTreeList(frame_, owner_, rows_, {PackListOptions::Role::kChoice, true, true, 2},
                                {&images_, &alternate_, &images_});
    // The empty braces leave this list without image lists, so the picture test looks at choice_
    // alone.
    load_ = new CPackTreeList(frame_, owner_, rows_, {PackListOptions::Role::kLoad, false, false, 2}, {});
    load_->SetNote([this](const wxString& text) { notes_.push_back(text.utf8_string()); });
    // A dropped single instrument has to vanish from the list it came from, so load_ is told which
    // list that is.
    load_->SetDragSource(choice_);
    // Action and instrument id become one string, such as "DEL 3", which a test can compare in one
    // step.
    owner_.Bind(wxEVT_PACK_ACTION, [this](wxCommandEvent& event) {
      actions_.push_back(event.GetString().utf8_string() + " " + std::to_string(event.GetInt()));
    });
    owner_.Bind(wxEVT_PACK_FOCUS, [this](wxCommandEvent&) { ++focus_events_; });
    sizer->Add(choice_, 1, wxEXPAND);
    sizer->Add(load_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    choice_->SetRoot("  ", true);
    frame_->Show();
  }
  void TearDown() override {
    // A fatal failure early in SetUp skips the rest of it but not TearDown, so frame_ may still be
    // null here. Destroy only schedules the deletion of a shown frame; settling afterwards lets it
    // happen while the members the lists use still exist.
    if (frame_) frame_->Destroy();
    kelo::ui::testing::Settle();
  }
  // Names in tree order, each indented by its depth below the top.
  std::vector<std::string> Names(const CPackTreeList& list) const {
    std::vector<std::string> names;
    for (const wxTreeListItem item : list.Items()) names.push_back(list.GetItemText(item).utf8_string());
    return names;
  }
  // Returns the first match in tree order, or null. Names need not be unique: a template can be in
  // the load twice.
  const PackTreeItemData* Find(const CPackTreeList& list, const std::string& name) const {
    for (const wxTreeListItem item : list.Items())
      if (list.GetItemText(item).utf8_string() == name) return list.ItemData(item);
    return nullptr;
  }
  // The assertion leaves only this helper, not the calling test, which runs on after a failed add.
  void Add(CPackTreeList& list, long id, bool to_load) {
    kelo::sqlite::Outcome failure;
    ASSERT_TRUE(to_load ? list.AddToLoad(id, failure) : list.AddInstrument(id, failure)) << failure.message;
  }

  // The colour has red in its lowest byte: 0x0080FF gives red 255, green 128 and blue 0. The size
  // has to match the 16 by 16 of the image lists.
  static wxBitmap Picture(unsigned long colour) {
    wxImage picture(16, 16);
    picture.SetRGB(wxRect(0, 0, 16, 16), colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return wxBitmap(picture);
  }
  // The screen point of an item's first cell.
  wxPoint ItemPoint(CPackTreeList& list, wxTreeListItem item) {
    // The tree list draws its rows through a data view, whose items carry the same ids. An item
    // inside a collapsed parent has no rectangle there, so it must be expanded before its point is
    // asked for.
    wxDataViewCtrl* view = list.GetDataView();
    const wxRect cell = view->GetItemRect(wxDataViewItem(item.GetID()), view->GetColumn(0));
    return view->GetMainWindow()->ClientToScreen(wxPoint(cell.x + 40, cell.y + cell.height / 2));
  }
  // Without a match the returned item is invalid, so callers test IsOk() before they use it.
  wxTreeListItem ItemNamed(const CPackTreeList& list, const std::string& name) const {
    for (const wxTreeListItem item : list.Items())
      if (list.GetItemText(item).utf8_string() == name) return item;
    return {};
  }

  static constexpr unsigned long kGrey = 0x505050;
  static constexpr unsigned long kSetNormal = 0xFF00FF;
  static constexpr unsigned long kSetAlternate = 0x00FF00;
  static constexpr unsigned long kGroupNormal = 0x0080FF;

  // Members are destroyed in reverse order, so the folder outlives the database opened in it, and
  // database_ and log_ outlive the rows_ that use them.
  kelo::sys::testing::TempFolder folder_{"release_pack_window"};
  kelo::sqlite::Database database_;
  std::vector<std::string> log_;
  PackRows rows_{database_, [this](const std::string& line) { log_.push_back(line); }};
  wxImageList images_{16, 16, true, kInstrumentImageCount};
  wxImageList alternate_{16, 16, true, kInstrumentImageCount};
  wxEvtHandler owner_;
  std::vector<std::string> notes_;
  std::vector<std::string> actions_;
  int focus_events_ = 0;
  wxFrame* frame_ = nullptr;
  CPackTreeList* choice_ = nullptr;
  CPackTreeList* load_ = nullptr;
};

TEST_F(PackTreeListTest, ChoiceListGroupsInstrumentsAndFiltersThem) {
  for (const long id : {1, 3, 4}) Add(*choice_, id, false);
  EXPECT_EQ(Names(*choice_),
            (std::vector<std::string>{"  ", "Sets", "Set", "Template tray", "Single instruments", "Scissors"}));
  ASSERT_NE(Find(*choice_, "Set"), nullptr);
  // Index 2 follows from the order just checked: the root, the group "Sets", then the set itself.
  const wxTreeListItem set_item = choice_->Items()[2];
  EXPECT_EQ(choice_->GetItemText(set_item, 1), "S-1");
  choice_->Filter(1);
  // The template tray stood under "Sets" in the unfiltered list, but filter 1 leaves it out.
  EXPECT_EQ(Names(*choice_), (std::vector<std::string>{"  ", "Sets", "Set"}));
  choice_->Filter(2);
  // The heading reads "Instruments" from here on, where the list before the first filter said
  // "Single instruments".
  EXPECT_EQ(Names(*choice_), (std::vector<std::string>{"  ", "Instruments", "Scissors"}));
  // Placed while its group is hidden, shown once the filter shows it.
  Add(*choice_, 2, false);
  choice_->Filter(0);
  // The clamp comes after the scissors, so a group keeps the order of adding and does not sort by
  // name.
  EXPECT_EQ(Names(*choice_), (std::vector<std::string>{"  ", "Sets", "Set", "Template tray", "Instruments",
                                                        "Scissors", "Clamp"}));
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "release_pack_choice_list"));
}

TEST_F(PackTreeListTest, LoadListTakesDroppedIdsWithTheirContents) {
  kelo::sqlite::Outcome failure;
  // Ids are separated by colons and the one at the end adds nothing. Id 1 brings its clamp along,
  // which takes counter 1, so the scissors get 2.
  ASSERT_TRUE(load_->AddDroppedIds("1:3:", failure));
  EXPECT_EQ(Names(*load_), (std::vector<std::string>{"Set", "Clamp", "Scissors"}));
  EXPECT_EQ(Find(*load_, "Clamp")->row().GetLong("CounterID"), 1);
  EXPECT_EQ(Find(*load_, "Scissors")->row().GetLong("CounterID"), 2);
  // Each part takes a different path: the template 4 is added twice, the set 1 is refused with a
  // note because it is already there, and 7, which the database does not know, adds no row and
  // still counts as success.
  ASSERT_TRUE(load_->AddDroppedIds("4:4:1:7", failure));
  EXPECT_EQ(Names(*load_),
            (std::vector<std::string>{"Set", "Clamp", "Scissors", "Template tray", "Template tray"}));
  EXPECT_EQ(notes_, std::vector<std::string>{"Container/Set is already moved"});
  EXPECT_TRUE(load_->RemoveInstrument(3));
  EXPECT_FALSE(load_->ContainsInstrument(3));
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "release_pack_load_list"));
}

// Following the contents of either loop would never end. The expected names stop once a loop comes
// back to its start: Loop A, Loop B, Loop A for id 5, then Loop B, Loop A, Loop B for id 6. The
// single log line covers both adds.
TEST_F(PackTreeListTest, ACycleLoadsOnceAndIsLoggedOnce) {
  Add(*load_, 5, true);
  Add(*load_, 6, true);
  EXPECT_EQ(Names(*load_), (std::vector<std::string>{"Loop A", "Loop B", "Loop A", "Loop B", "Loop A", "Loop B"}));
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(PackTreeListTest, ColumnsShareTheWidth) {
  load_->SetSize(wxSize(500, 300));
  // The size event is also sent by hand, so the columns are laid out whether or not the toolkit
  // has delivered its own yet. Of 500 pixels the first column takes half, and the second takes 20
  // less than half.
  wxSizeEvent resized(wxSize(500, 300));
  load_->ProcessWindowEvent(resized);
  kelo::ui::testing::Settle();
  EXPECT_EQ(load_->GetColumnWidth(0), 250);
  EXPECT_EQ(load_->GetColumnWidth(1), 230);
}

TEST_F(PackTreeListTest, ItemsShowTheirPicturesFromTheChosenSet) {
  Add(*choice_, 1, false);
  EXPECT_EQ(RowImage(Find(*choice_, "Set")->row()), 48);
  EXPECT_TRUE(Find(*choice_, "Sets")->IsGroup());
  // The root above them has no picture of its own.
  EXPECT_GE(kelo::ui::testing::CountScreenPixels(choice_, kSetNormal, 20), 200);
  // A picture drawn at its own size covers 256 pixels. The bound of 200 therefore allows for some
  // loss, while 400 is more than one group picture can reach alone.
  EXPECT_GE(kelo::ui::testing::CountScreenPixels(choice_, kGroupNormal, 20), 400);
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "release_pack_pictures"));
  // The row keeps its image index 48 and only the set behind it changes, so the old colour must be
  // gone completely.
  choice_->SetIconSet(2);
  EXPECT_GE(kelo::ui::testing::CountScreenPixels(choice_, kSetAlternate, 20), 200);
  EXPECT_EQ(kelo::ui::testing::CountScreenPixels(choice_, kSetNormal, 20), 0);
  choice_->SetIconSet(1);
  EXPECT_GE(kelo::ui::testing::CountScreenPixels(choice_, kSetNormal, 20), 200);
}

TEST_F(PackTreeListTest, RightClickOffersTheMovesOfTheSelectedItem) {
  for (const long id : {1, 3, 4}) Add(*choice_, id, false);
  Add(*load_, 3, true);
  Add(*load_, 1, true);
  // The clamp sits inside the set, and it can only be clicked while the set is open.
  load_->Expand(ItemNamed(*load_, "Set"));
  // This has to be in place before the first right click, since a popup menu holds the test up
  // until something answers it.
  testing::AnswerMenusWithTheirFirstEntry(*choice_);
  testing::AnswerMenusWithTheirFirstEntry(*load_);
  bool scanning = false;
  // The callback reads the local flag by reference, so setting it further down takes effect
  // without another call.
  choice_->SetScanning([&] { return scanning; });
  struct Case {
    CPackTreeList* list;
    std::string item;
    std::string action;  // empty: no menu
  };
  const std::vector<Case> cases{
      {choice_, "Scissors", "ASSIGN 3"},   {choice_, "Template tray", "ASSIGNTEMPLATE 4"},
      {load_, "Scissors", "DEL 3"},        {load_, "Set", "DEL 1"},
      // A set's member goes with its set, and a group is no instrument.
      {load_, "Clamp", ""},                {choice_, "Sets", ""},
  };
  wxUIActionSimulator mouse;
  for (const Case& step : cases) {
    actions_.clear();
    const wxTreeListItem item = ItemNamed(*step.list, step.item);
    ASSERT_TRUE(item.IsOk()) << step.item;
    ASSERT_TRUE(kelo::ui::testing::ClickOn(step.list->GetDataView()->GetMainWindow(),
                                           step.list->GetDataView()->GetMainWindow()->ScreenToClient(
                                               ItemPoint(*step.list, item))));
    // The right click that follows goes to wherever the pointer is, and it must find this item
    // selected, since the menu is about the selection.
    ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return step.list->IsSelected(item); }, 10000)) << step.item;
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    if (step.action.empty()) {
      // There is no event to wait for when nothing should happen, so pending events are worked off
      // first and only then is the record checked.
      kelo::ui::testing::Settle();
      EXPECT_TRUE(actions_.empty()) << step.item;
    } else {
      EXPECT_TRUE(kelo::ui::testing::WaitUntil([&] { return !actions_.empty(); }, 10000)) << step.item;
      EXPECT_EQ(actions_, std::vector<std::string>{step.action});
    }
  }
  // While scanning, the owner gets the focus back after a menu.
  EXPECT_EQ(focus_events_, 0);
  scanning = true;
  // The pointer still rests on the group "Sets" from the last case, so the focus event is expected
  // even though this item offers no move.
  mouse.MouseClick(wxMOUSE_BTN_RIGHT);
  EXPECT_TRUE(kelo::ui::testing::WaitUntil([&] { return focus_events_ > 0; }, 10000));
}

TEST_F(PackTreeListTest, DraggingIntoTheLoadMovesSinglesAndCopiesTemplates) {
  for (const long id : {1, 3, 4}) Add(*choice_, id, false);
  // The rows need their final layout before a screen point is taken from their rectangles.
  kelo::ui::testing::Settle();
  wxUIActionSimulator mouse;
  // Assertions in here leave only the lambda, so each drag is followed by a check of its effect in
  // the test itself.
  const auto drag = [&](const std::string& name) {
    const wxTreeListItem item = ItemNamed(*choice_, name);
    ASSERT_TRUE(item.IsOk()) << name;
    const wxPoint from = ItemPoint(*choice_, item);
    const wxPoint to = load_->GetDataView()->GetMainWindow()->GetScreenRect().GetPosition() + wxPoint(100, 60);
    mouse.MouseMove(from);
    kelo::ui::testing::Settle();
    mouse.MouseDown();
    kelo::ui::testing::Settle();
    // Small steps first, so that the toolkit sees a drag start.
    for (int step = 1; step <= 10; ++step) {
      mouse.MouseMove(from + wxPoint(2 * step, step));
      kelo::ui::testing::Settle();
    }
    for (int step = 1; step <= 20; ++step) {
      // Multiplying before dividing keeps the rounding small and makes step 20 land exactly on the
      // target, where the button is released.
      mouse.MouseMove(from + wxPoint((to.x - from.x) * step / 20, (to.y - from.y) * step / 20));
      kelo::ui::testing::Settle();
    }
    mouse.MouseUp();
    kelo::ui::testing::Settle();
  };
  drag("Scissors");
  ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return load_->ContainsInstrument(3); }, 10000));
  EXPECT_TRUE(kelo::ui::testing::WaitUntil([&] { return !ItemNamed(*choice_, "Scissors").IsOk(); }, 10000));
  drag("Template tray");
  ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return Find(*load_, "Template tray") != nullptr; }, 10000));
  // A template is copied into the load and stays on offer, unlike the scissors.
  EXPECT_TRUE(ItemNamed(*choice_, "Template tray").IsOk());
  // Gone from the kept copies too: the filter does not bring it back.
  choice_->Filter(0);
  EXPECT_FALSE(ItemNamed(*choice_, "Scissors").IsOk());
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "release_pack_after_drags"));
}

}  // namespace
}  // namespace kelo::release

// The pack lists in a frame of their own, over a database written by the
// sqlite3 shell, driven as the release window drives them.
#include "label/releasedialog/pack/pack_tree_list.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "label/releasedialog/core/image_store.h"
#include "label/releasedialog/testing/sqlite_fixture.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::release {
namespace {

// Puts two lists side by side over the same rows: a choice list with a root and group headings,
// and a flat load list whose notes are collected. Tests fill them by instrument id and compare the
// names in tree order.
class PackTreeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Instrument 1 contains 2, while 5 and 6 contain each other and so form the cycle one of the
    // tests needs.
    std::string sql = std::string(testing::kInstrumentTables) +
        "INSERT INTO tblInstruments VALUES (1,'Set','S-1',2,3,1,0,1,0,0,0,1), (2,'Clamp','',0,0,0,1,0,0,0,0,0),"
        "(3,'Scissors','SC-3',1,1,0,0,0,0,0,0,0), (4,'Template tray','',0,0,0,0,1,1,0,0,0),"
        "(5,'Loop A','',0,0,1,1,1,0,0,0,0), (6,'Loop B','',0,0,1,1,1,0,0,0,0);"
        "INSERT INTO tblInstrContains VALUES (1,2),(5,6),(6,5);";
    ASSERT_EQ(testing::MakeDatabase(folder_ / "MastData.db", sql), "");
    ASSERT_TRUE(database_.Open((folder_ / "MastData.db").string()));
    for (int index = 0; index < kInstrumentImageCount; ++index) {
      wxImage picture(16, 16);
      // The factors are odd, so the colours do not repeat within 256 pictures; index 7 gives 3
      // (259 - 256), 125 and 91.
      picture.SetRGB(wxRect(0, 0, 16, 16), (index * 37) % 256, (index * 91) % 256, (index * 13) % 256);
      images_.Add(wxBitmap(picture));
    }
    frame_ = new wxFrame(nullptr, wxID_ANY, "Pack lists", wxDefaultPosition, wxSize(1000, 400));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    choice_ = new CPackTreeList(frame_, owner_, rows_, {PackListOptions::Role::kChoice, true, true, 2}, &images_);
    load_ = new CPackTreeList(frame_, owner_, rows_, {PackListOptions::Role::kLoad, false, false, 2}, nullptr);
    load_->SetNote([this](const wxString& text) { notes_.push_back(text.utf8_string()); });
    sizer->Add(choice_, 1, wxEXPAND);
    sizer->Add(load_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    // Only the choice list gets a root, so its name, two blanks, leads the names expected of that
    // list.
    choice_->SetRoot("  ", true);
    frame_->Show();
  }
  void TearDown() override {
    // An assertion that fails early in SetUp leaves the frame null. Destroy merely queues a
    // top-level window for deletion, so Settle follows while the rows, pictures and event handler
    // used by the lists still exist.
    if (frame_) frame_->Destroy();
    kelo::ui::testing::Settle();
  }
  // Names in tree order, each indented by its depth below the top.
  std::vector<std::string> Names(const CPackTreeList& list) const {
    std::vector<std::string> names;
    for (const wxTreeListItem item : list.Items()) names.push_back(list.GetItemText(item).utf8_string());
    return names;
  }
  // Returns the first item of that name, or null; among equal names, such as two template trays,
  // the later ones are not reachable this way.
  const PackTreeItemData* Find(const CPackTreeList& list, const std::string& name) const {
    for (const wxTreeListItem item : list.Items())
      if (list.GetItemText(item).utf8_string() == name) return list.ItemData(item);
    return nullptr;
  }
  void Add(CPackTreeList& list, long id, bool to_load) {
    kelo::sqlite::Outcome failure;
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(to_load ? list.AddToLoad(id, failure) : list.AddInstrument(id, failure)) << failure.message;
  }

  // Declared before the database, so it is destroyed after it and the file's folder outlives the
  // open connection.
  kelo::sys::testing::TempFolder folder_{"release_pack_window"};
  kelo::sqlite::Database database_;
  std::vector<std::string> log_;
  // Refers to the database and the log, and so has to be declared after both.
  PackRows rows_{database_, [this](const std::string& line) { log_.push_back(line); }};
  wxImageList images_{16, 16, true, kInstrumentImageCount};
  wxEvtHandler owner_;
  std::vector<std::string> notes_;
  wxFrame* frame_ = nullptr;
  CPackTreeList* choice_ = nullptr;
  CPackTreeList* load_ = nullptr;
};

TEST_F(PackTreeListTest, ChoiceListGroupsInstrumentsAndFiltersThem) {
  // Added in the order 1, 3, 4, yet the template tray is expected beside the set, ahead of the
  // scissors: the group decides the place.
  for (const long id : {1, 3, 4}) Add(*choice_, id, false);
  EXPECT_EQ(Names(*choice_),
            (std::vector<std::string>{"  ", "Sets", "Set", "Template tray", "Single instruments", "Scissors"}));
  ASSERT_NE(Find(*choice_, "Set"), nullptr);
  // Index 0 is the root and 1 the heading "Sets", so the set itself is at 2.
  const wxTreeListItem set_item = choice_->Items()[2];
  EXPECT_EQ(choice_->GetItemText(set_item, 1), "S-1");
  choice_->Filter(1);
  EXPECT_EQ(Names(*choice_), (std::vector<std::string>{"  ", "Sets", "Set"}));
  // The second group's heading now reads "Instruments" instead of "Single instruments", and is
  // expected to stay so after the filter returns to 0.
  choice_->Filter(2);
  EXPECT_EQ(Names(*choice_), (std::vector<std::string>{"  ", "Instruments", "Scissors"}));
  // Placed while its group is hidden, shown once the filter shows it.
  Add(*choice_, 2, false);
  choice_->Filter(0);
  EXPECT_EQ(Names(*choice_), (std::vector<std::string>{"  ", "Sets", "Set", "Template tray", "Instruments",
                                                        "Scissors", "Clamp"}));
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "release_pack_choice_list"));
}

TEST_F(PackTreeListTest, LoadListTakesDroppedIdsWithTheirContents) {
  kelo::sqlite::Outcome failure;
  // The colon at the end adds nothing. Instrument 1 brings its content 2 along, so two ids give
  // three items.
  ASSERT_TRUE(load_->AddDroppedIds("1:3:", failure));
  EXPECT_EQ(Names(*load_), (std::vector<std::string>{"Set", "Clamp", "Scissors"}));
  EXPECT_EQ(Find(*load_, "Clamp")->row().GetLong("CounterID"), 1);
  EXPECT_EQ(Find(*load_, "Scissors")->row().GetLong("CounterID"), 2);
  // Instrument 4 may be there twice, but the set is refused with a note. Id 7 is not in the table
  // and is passed over without failing the call, so three items become five.
  ASSERT_TRUE(load_->AddDroppedIds("4:4:1:7", failure));
  EXPECT_EQ(Names(*load_),
            (std::vector<std::string>{"Set", "Clamp", "Scissors", "Template tray", "Template tray"}));
  EXPECT_EQ(notes_, std::vector<std::string>{"Container/Set is already moved"});
  EXPECT_TRUE(load_->RemoveInstrument(3));
  EXPECT_FALSE(load_->ContainsInstrument(3));
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "release_pack_load_list"));
}

TEST_F(PackTreeListTest, ACycleLoadsOnceAndIsLoggedOnce) {
  Add(*load_, 5, true);
  Add(*load_, 6, true);
  // Each call adds three items, following the cycle until its first instrument comes round again:
  // A, B, A for 5, then B, A, B for 6.
  EXPECT_EQ(Names(*load_), (std::vector<std::string>{"Loop A", "Loop B", "Loop A", "Loop B", "Loop A", "Loop B"}));
  // Two calls meet the same cycle, but only one line may be logged.
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(PackTreeListTest, ColumnsShareTheWidth) {
  load_->SetSize(wxSize(500, 300));
  wxSizeEvent resized(wxSize(500, 300));
  // The event is handed over directly, so the widths can be checked without waiting for the window
  // system to deliver one.
  load_->ProcessWindowEvent(resized);
  EXPECT_EQ(load_->GetColumnWidth(0), 250);
  // The toolkit's tree view stretches its last column to the view's
  // edge, so the room kept for the scroll bar is filled there.
  EXPECT_GE(load_->GetColumnWidth(1), 230);
  // The upper bound is what the first column leaves: 500 - 250.
  EXPECT_LE(load_->GetColumnWidth(1), 250);
}

TEST_F(PackTreeListTest, ItemImagesFollowTheRow) {
  Add(*choice_, 1, false);
  EXPECT_EQ(RowImage(Find(*choice_, "Set")->row()), 48);
  // Headings carry item data as well, so IsGroup has to tell them from instruments.
  EXPECT_TRUE(Find(*choice_, "Sets")->IsGroup());
}

}  // namespace
}  // namespace kelo::release

// The content tree of a container, packed through its own drop target;
// every stored change is read back with the command line.
#include "programs/orlan/editor/instrument_tree.h"

#include <gtest/gtest.h>
#include <wx/dataview.h>
#include <wx/dnd.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include "programs/orlan/editor/instr_count_dialog.h"
#include "programs/orlan/editor/tests/editor_fixture.h"
#include <wx/propgrid/propgrid.h>
#include "programs/orlan/instruments/editor_actions.h"
#include "programs/orlan/lists/instrument_list.h"
#include "programs/orlan/lists/list_rules.h"
#include "platform/ui/child_window.h"

namespace kelo::orlan::editor {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Works on the rows the base fixture supplies: in the expected values below, instruments 1 to 5
// exist at the start and the one link is 4>5. Each test opens a container first, since the drop
// and name helpers read the tree that Open stores.
class InstrumentTreeTest : public testing::EditorFixture {
 protected:
  // Builds a tree in the frame and loads the container into it. Each call replaces tree_, so a
  // reference kept from an earlier call no longer names the tree the helpers use.
  InstrumentTree& Open(std::int64_t container, wxImageList* icons = nullptr) {
    wxFrame& frame = Frame();
    EditorServices services = Services();
    services.icons = icons;
    tree_ = kelo::ui::MakeChildWindow<InstrumentTree>(&frame, services);
    auto sizer = std::make_unique<wxBoxSizer>(wxVERTICAL);
    sizer->Add(tree_, 1, wxEXPAND);
    frame.SetSizer(sizer.release());  // the frame owns its sizer
    tree_->LoadRoot(container);
    frame.Show();
    frame.Layout();
    // A non-fatal check, because a gtest ASSERT cannot be used in a function that returns a value.
    // A tree that never shows is recorded as a failure and the test runs on.
    EXPECT_TRUE(WaitUntil([this] { return tree_->IsShownOnScreen(); }));
    Settle();
    return *tree_;
  }
  // A drop as the list makes it: its text through the tree's own target.
  bool Drop(const std::string& text) {
    // The target hangs on the inner data view, not on the tree control itself. The cast gives null
    // when no text target is set; that is recorded as a failure here, so a missing target is not
    // mistaken for a refused drop.
    auto* target = dynamic_cast<wxTextDropTarget*>(tree_->GetDataView()->GetDropTarget());
    EXPECT_NE(target, nullptr);
    return target != nullptr && target->OnDropText(10, 10, wxString::FromUTF8(text));
  }
  // One "parent>child" line per link, oldest first, so two pieces of the same instrument give the
  // same line twice.
  std::string Links() { return Shell("SELECT fkInstrParent || '>' || fkInstrChild FROM tblInstrContains ORDER BY rowid;"); }
  // One "id:children:parents" line per instrument; "4:1:0" says that instrument 4 has contents and
  // is held nowhere.
  std::string Counters() {
    return Shell("SELECT InstrID || ':' || InstrHasChildren || ':' || InstrHasParent FROM tblInstruments ORDER BY InstrID;");
  }
  // Each name carries its depth in front, as in "1Scissors". The opened container itself is not
  // among the shown rows, so its direct contents start at 1.
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    for (const auto& shown : tree_->shown()) names.push_back(std::to_string(shown.depth) + shown.row.GetString("InstrName"));
    return names;
  }

  // Outlives the frame, which the fixture ends first.
  std::unique_ptr<wxImageList> icons_;
  // Owned by the frame as its parent window, and null until Open has run.
  InstrumentTree* tree_ = nullptr;
};

TEST_F(InstrumentTreeTest, RefusedDropsPackNothingAndSayWhy) {
  struct Case {
    const char* text;
    const char* logged;  // at the refusal level; null for none
    const char* warned = nullptr;
  };
  // 999 is a well-formed id, so its refusal rests on no such row existing. In "1 OR 1=1" a number
  // is followed by more text, and the whole must be refused rather than read as 1. Instrument 2 is
  // the open container itself.
  const Case cases[] = {
      {"tblLoad:1", nullptr, "Please insert only single instruments!"},
      {"tblLoadTemplate:1", nullptr, "Please insert only single instruments!"},
      {"tblInstruments:4", "Container/Set can not be packed into container/set."},
      {"tblInstruments:2", "Container/Set can not be packed into container/set."},
      {"tblInstruments:999", "Dropped text names no instrument"},
      {"tblInstruments:0", "Dropped text names no instrument"},
      {"tblInstruments:-3", "Dropped text names no instrument"},
      {"tblInstruments", "Dropped text names no instrument"},
      {"tblInstruments:1 OR 1=1", "Dropped text names no instrument"},
      {"", "Dropped text names no instrument"},
  };
  Open(2);
  // Taken once before the loop: the comparison after it covers all ten drops together, so a link
  // added by one of them shows up there.
  const std::string links = Links();
  const std::string counters = Counters();
  for (const Case& c : cases) {
    // Without this the messages of earlier cases would count against the current one.
    log_.clear();
    EXPECT_FALSE(Drop(c.text)) << c.text;
    const std::vector<std::string> refusals = Logged(kLevelPackingRefusal);
    if (c.logged == nullptr) {
      EXPECT_TRUE(refusals.empty()) << c.text;
    } else {
      EXPECT_EQ(refusals, std::vector<std::string>{c.logged}) << c.text;
    }
    // The two channels exclude each other: a case with a logged refusal must raise no warning, and
    // a case with a warning must log no refusal.
    const std::vector<std::string> warnings = Logged(kelo::controller::data::kLevelWarning);
    EXPECT_EQ(warnings.size(), c.warned == nullptr ? 0u : 1u) << c.text;
    // The size check above does not stop the test, so the index needs its own guard against an
    // empty vector.
    if (c.warned != nullptr && !warnings.empty()) EXPECT_EQ(warnings[0], c.warned);
  }
  EXPECT_EQ(Links(), links);
  EXPECT_EQ(Counters(), counters);
  EXPECT_TRUE(notices_.empty());

  // A single instrument goes in once.
  EXPECT_TRUE(Drop("tblInstruments:1"));
  // The list was empty after the refused drops, so this one notice comes from the accepted drop.
  EXPECT_EQ(notices_, (std::vector<testing::Notice>{{782, 1, "tblInstruments"}}));
  log_.clear();
  // The same drop that has just succeeded: a single instrument already in the container is
  // refused, while a collective one would be counted up.
  EXPECT_FALSE(Drop("tblInstruments:1"));
  EXPECT_EQ(Logged(kLevelPackingRefusal), std::vector<std::string>{"This instrument already exists in this compilation!"});
  EXPECT_EQ(Links(), "4>5\n2>1\n");
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"1Scissors"});
}

// The list's own drag data, dropped on the tree's own target: instrument
// rows pack, a row of a load list is refused.
TEST_F(InstrumentTreeTest, WhatTheListDragsTheTreePacks) {
  Open(2);
  // The view has one row, so a list showing it drags a text with the view's name in front of the
  // id 17.
  Given("CREATE VIEW vwLoadUnion AS SELECT 17 AS LoadID;");
  lists::ListServices services;
  services.db = &db_;
  auto* list = kelo::ui::MakeChildWindow<lists::InstrListCtrl>(frame_.get(), services, 2);
  list->EnableQueries();
  // Ordered by name, Scissors (1) is row 0 and Swabs (3) is row 1. The loop below drops them in
  // that order, which gives the links 2>1 and then 2>3.
  list->SetQueries("SELECT * FROM tblInstruments WHERE InstrID IN (1, 3) ORDER BY InstrName", "", "");
  ASSERT_EQ(list->row_count(), 2u);
  auto* target = dynamic_cast<wxTextDropTarget*>(tree_->GetDataView()->GetDropTarget());
  ASSERT_NE(target, nullptr);
  for (long row = 0; row < 2; ++row) {
    const std::unique_ptr<wxTextDataObject> data = list->DragData(row);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(target->OnDropText(5, 5, data->GetText())) << row;
  }
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"1Scissors", "1Swabs"}));
  // The same list now holds the view's row, so row 0 is no longer an instrument.
  list->RunQuery("SELECT * FROM vwLoadUnion", "");
  const std::unique_ptr<wxTextDataObject> load = list->DragData(0);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->GetText(), "vwLoadUnion:17");
  log_.clear();
  // The text is well formed but names another table. Unlike "tblLoad:1" in the test above, it is
  // refused in the log and not by a warning.
  EXPECT_FALSE(target->OnDropText(5, 5, load->GetText()));
  EXPECT_EQ(Logged(kLevelPackingRefusal), std::vector<std::string>{"Dropped text names no instrument"});
  EXPECT_EQ(Links(), "4>5\n2>1\n2>3\n");
}

// Two drops store two links, but the tree groups them into one item with the quantity in its
// second column.
TEST_F(InstrumentTreeTest, ACollectiveDroppedTwiceIsOneItemOfQuantityTwo) {
  Open(2);
  EXPECT_TRUE(Drop("tblInstruments:3"));
  EXPECT_TRUE(Drop("tblInstruments:3"));
  ASSERT_EQ(tree_->shown().size(), 1u);
  EXPECT_EQ(tree_->shown()[0].row.GetInteger("Anzahl"), 2);
  // The first item is the container itself; its first child is the group.
  const wxTreeListItem item = tree_->GetFirstChild(tree_->GetFirstItem());
  EXPECT_EQ(tree_->GetItemText(item, 1), "2");
  EXPECT_EQ(tree_->GetItemText(item, 2), "No serial number");
  // The two columns count differently: the container's stays at 1 for two pieces, while the
  // instrument's goes up with each link.
  EXPECT_EQ(Shell("SELECT InstrHasChildren FROM tblInstruments WHERE InstrID = 2;"
                  "SELECT InstrHasParent FROM tblInstruments WHERE InstrID = 3;"),
            "1\n2\n");
  Screenshot(frame_.get(), "orlan_editor_tree_collective");
}

// The clamp (5) lies in Tray B (4) at the start, so dropping it on container 2 would take it from
// there and needs an answer first.
TEST_F(InstrumentTreeTest, AMoveAsksAndYesMovesWithTheCountersRepaired) {
  Open(2);
  // The answer has to be in place before the drop, which asks while it runs.
  dialogs_.answers = {kelo::ui::IDNO};
  EXPECT_FALSE(Drop("tblInstruments:5"));
  ASSERT_EQ(dialogs_.texts.size(), 1u);
  EXPECT_EQ(dialogs_.texts[0], "Do you want to remove the instrument Clamp from Tray B and insert it here?");
  EXPECT_EQ(Links(), "4>5\n");
  // The same values as before the drop: a declined move leaves the counters alone as well as the
  // link.
  EXPECT_EQ(Counters(), "1:0:0\n2:0:0\n3:0:0\n4:1:0\n5:0:1\n");

  dialogs_.answers = {kelo::ui::IDYES};
  EXPECT_TRUE(Drop("tblInstruments:5"));
  // The old link is gone, not just joined by a new one. The clamp's own counter stays at 1, as it
  // loses one parent and gains another.
  EXPECT_EQ(Links(), "2>5\n");
  // Tray B is empty now; the clamp is held once.
  EXPECT_EQ(Counters(), "1:0:0\n2:1:0\n3:0:0\n4:0:0\n5:0:1\n");
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"1Clamp"});
}

TEST_F(InstrumentTreeTest, NestedContentsShowExpandedAndACycleOnce) {
  // The links run 7 to 8, 8 to 1 and 9, and 9 back to 7, so a walk that followed them without a
  // check would never end.
  Given("INSERT INTO tblInstruments (InstrID, InstrName, InstrIsContainer, InstrHasChildren) VALUES "
        "(7, 'Cabinet', 1, 1), (8, 'Set S', 1, 1), (9, 'Loop', 1, 1);"
        "INSERT INTO tblInstrContains (fkInstrParent, fkInstrChild) VALUES (7, 8), (8, 1), (8, 9), (9, 7);");
  Open(7);
  // Cabinet appears again at depth 3 under Loop, but without its contents, which ends the cycle.
  // Loop stands before Scissors although its link was inserted later.
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"1Set S", "2Loop", "3Cabinet", "2Scissors"}));
  // Visits the items in tree order. Items without children are passed over, since there is nothing
  // to expand.
  for (wxTreeListItem item = tree_->GetFirstItem(); item.IsOk(); item = tree_->GetNextItem(item)) {
    if (tree_->GetFirstChild(item).IsOk()) EXPECT_TRUE(tree_->IsExpanded(item)) << tree_->GetItemText(item);
  }
  EXPECT_EQ(Logged(instruments::kLevelDataWarning),
            std::vector<std::string>{"Instrument 7 contains itself; its contents are shown once"});
  // The log is not cleared in between, so a total that is still 1 shows that the rebuild did not
  // repeat the warning.
  tree_->RebuildTree();
  EXPECT_EQ(Logged(instruments::kLevelDataWarning).size(), 1u);
  Screenshot(frame_.get(), "orlan_editor_tree_levels");
}

// Icons by the status image list's order: a distinct shade per index, so
// the screenshot shows which one each row got; a state outside its domain
// shows the last icon and is logged.
TEST_F(InstrumentTreeTest, ItemsShowTheirStateIcons) {
  icons_ = std::make_unique<wxImageList>(16, 16, true, lists::kStatusIconCount);
  for (int index = 0; index < lists::kStatusIconCount; ++index) {
    wxImage image(16, 16);
    // Red rises and blue falls with the index: icon 0 is (0, 0, 255) and icon 3 is (3, 0, 252).
    image.SetRGB(wxRect(0, 0, 16, 16), static_cast<unsigned char>(index), 0, static_cast<unsigned char>(255 - index));
    icons_->Add(wxBitmap(image));
  }
  // The clamp gets the state outside the domain. It lies in Tray B, so container 4 is opened to
  // show its row.
  Given("UPDATE tblInstruments SET fkInstrCritID = 40 WHERE InstrID = 5;");
  Open(4, icons_.get());
  EXPECT_EQ(Logged(kelo::controller::data::kLevelError), std::vector<std::string>{"Invalid icon"});
  Screenshot(frame_.get(), "orlan_editor_tree_icons");
}

TEST_F(InstrumentTreeTest, AWriteTheDatabaseRefusesChangesNothingAndPostsNothing) {
  // RAISE(ABORT) undoes only the statement that fired the trigger and leaves an open transaction
  // open. Earlier writes of the same packing go back only when the tree rolls them back, which is
  // what this test checks.
  Given("CREATE TRIGGER refuse AFTER UPDATE OF InstrHasParent ON tblInstruments BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  Open(2);
  // Packs once by direct call and once by drop, so both ways in are held to the same result.
  EXPECT_FALSE(tree_->AddChild(1));
  EXPECT_FALSE(Drop("tblInstruments:3"));
  EXPECT_TRUE(notices_.empty());
  // The link and the container's flag went back with the refused counter.
  EXPECT_EQ(Links(), "4>5\n");
  EXPECT_EQ(Shell("SELECT InstrHasChildren FROM tblInstruments WHERE InstrID = 2;"), "0\n");
  EXPECT_FALSE(Logged(instruments::kLevelDatabaseError).empty());
}

TEST_F(InstrumentTreeTest, TheQuantityDialogAddsOrDeletesLinksOrKeepsItsMessage) {
  struct Case {
    std::int64_t instrument;
    long entered;
    bool saved;
    const char* links;     // of Tray A, oldest first
    const char* message;   // the box shown; null for none
  };
  // Each case starts from three swabs: 5 adds two links, 1 deletes two, 0 deletes all three and 3
  // leaves them as they are. The last two cases must keep the three links and show their message.
  const Case cases[] = {
      {3, 5, true, "3\n3\n3\n3\n3\n", nullptr},
      {3, 1, true, "3\n", nullptr},
      {3, 0, true, "", nullptr},
      {3, 3, true, "3\n3\n3\n", nullptr},
      {3, -1, false, "3\n3\n3\n", "Values below zero are not allowed!"},
      {1, 4, false, "3\n3\n3\n", "For single instruments changing the quantity is not possible!"},
  };
  for (const Case& c : cases) {
    // Resets links and counters together, because the previous case has changed both. The parent
    // counter of 3 has to match the three links inserted here.
    Given("DELETE FROM tblInstrContains WHERE fkInstrParent = 2;"
          "INSERT INTO tblInstrContains (fkInstrParent, fkInstrChild) VALUES (2, 3), (2, 3), (2, 3);"
          "UPDATE tblInstruments SET InstrHasParent = 3, InstrHasChildren = 0 WHERE InstrID = 3;"
          "UPDATE tblInstruments SET InstrHasChildren = 1 WHERE InstrID = 2;");
    Open(2);
    DbRow row;
    // Takes the row from the tree as the dialog would be given it, with the grouped quantity that
    // the table itself does not hold.
    for (const auto& shown : tree_->shown()) {
      if (shown.row.GetInteger("InstrID") == 3) row = shown.row;
    }
    ASSERT_EQ(row.GetInteger("Anzahl"), 3);
    // Scissors are not in this container, so their row is made by hand. With a quantity of 3 in
    // it, the 4 entered is a real change, and the refusal must come from the kind of instrument.
    if (c.instrument == 1) row = DbRow({{"InstrID", std::int64_t{1}}, {"InstrName", std::string("Scissors")},
                                        {"InstrIsTemplate", std::int64_t{0}}, {"Anzahl", std::int64_t{3}}});
    // The texts pile up over the loop, and the checks below count only those of this case.
    dialogs_.texts.clear();
    auto dialog = kelo::ui::MakeTopLevelWindow<InstrCountDlg>(frame_.get(), *tree_, tree_->root_row(), row);
    EXPECT_EQ(dialog->grid().GetPropertyValueAsString("ContClass"), "Single instrument");
    dialog->grid().SetPropertyValue("InstrNewCnt", c.entered);
    EXPECT_EQ(dialog->Save(), c.saved) << c.entered;
    EXPECT_EQ(Shell("SELECT fkInstrChild FROM tblInstrContains WHERE fkInstrParent = 2 ORDER BY rowid;"), c.links)
        << c.entered;
    if (c.message == nullptr) {
      EXPECT_TRUE(dialogs_.texts.empty()) << c.entered;
    } else {
      EXPECT_EQ(dialogs_.texts, std::vector<std::string>{c.message});
    }
    // Entering 0 empties the container: its flag falls from 1 to 0 and the swabs' counter from 3
    // to 0.
    if (c.entered == 0) {
      EXPECT_TRUE(tree_->shown().empty());
      // The container holds nothing now, and the swabs are held nowhere.
      EXPECT_EQ(Shell("SELECT InstrHasChildren FROM tblInstruments WHERE InstrID = 2;"
                      "SELECT InstrHasParent FROM tblInstruments WHERE InstrID = 3;"),
                "0\n0\n");
    }
    if (c.entered == 5) Screenshot(dialog.get(), "orlan_editor_quantity_dialog");
  }
}

TEST_F(InstrumentTreeTest, RemovingRefusesTheRootAndTakesOnePieceOfAGroup) {
  // Three pieces with counters to match, so that the values after the removal can be told from the
  // start.
  Given("INSERT INTO tblInstrContains (fkInstrParent, fkInstrChild) VALUES (2, 3), (2, 3), (2, 3);"
        "UPDATE tblInstruments SET InstrHasParent = 3 WHERE InstrID = 3;"
        "UPDATE tblInstruments SET InstrHasChildren = 1 WHERE InstrID = 2;");
  Open(2);
  std::string refusal;
  // The first item is the opened container, which is not an entry of itself: the call gives 0 and
  // fills in the reason.
  EXPECT_EQ(tree_->RemoveEntry(tree_->GetFirstItem(), refusal), 0);
  EXPECT_EQ(refusal, "Entry can not be deleted!");
  // One item stands for all three links.
  const wxTreeListItem group = tree_->GetFirstChild(tree_->GetFirstItem());
  // The text of the refused call is still in the string and would hide whether the next call wrote
  // one.
  refusal.clear();
  EXPECT_EQ(tree_->RemoveEntry(group, refusal), 3);
  EXPECT_TRUE(refusal.empty());
  ASSERT_EQ(tree_->shown().size(), 1u);
  EXPECT_EQ(tree_->shown()[0].row.GetInteger("Anzahl"), 2);
  // One link of three is gone, and the instrument's counter went down with it from 3 to 2.
  EXPECT_EQ(Shell("SELECT COUNT(*) FROM tblInstrContains WHERE fkInstrParent = 2;"
                  "SELECT InstrHasParent FROM tblInstruments WHERE InstrID = 3;"),
            "2\n2\n");
}

}  // namespace
}  // namespace kelo::orlan::editor

/*
 * Drives the client's main window with simulated mouse and keyboard input and checks marking,
 * removal, scan routing, remarks and the waiting window; the last test feeds ScanCollector
 * directly. TreesTest builds its rows through the row model, clicks them in the control and then
 * reads the result from the TreeRow objects or from controls found by id. Input travels through
 * the event loop, so the checks come after Settle or poll with WaitUntil. Once a charge is
 * deleted, the checks turn to the list and the buttons, because the row pointers end with it.
 */
#include <gtest/gtest.h>

#include <wx/dataview.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <string>
#include <utility>
#include <vector>

#include "programs/keloassign/window/testing/client_fixture.h"
#include "programs/keloassign/window/waiting_window.h"
#include "programs/keloassign/window/window_ids.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::assign::testing {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::CountScreenPixels;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

// Fills the id alone, field 0 of the item data. For material rows that one text packs several
// values separated by '#'.
RowData Key(const std::string& id) { return MakeRowData(id, "", "", "", "", "", "", "", "", ""); }

// The three rows stand at the three depths that ToggleMark tells apart: a charge is not marked, a
// row directly below it marks itself and its sub-tree, and a row two levels below also marks its
// parent.
class TreesTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    frame_ = &Start();
    CTreeRowsModel& rows = frame_->assignment_rows();
    charge_ = rows.Add(nullptr, {"C000001", ""}, {kImageBranch, kImageEmpty}, Key("FMT_KELO"));
    set_ = rows.Add(charge_, {"Set", ""}, {kImageBranch, kImageEmpty}, Key("S1"));
    instrument_ = rows.Add(set_, {"Scissors", ""}, {kImageLeaf, kImageEmpty}, Key("I1"));
    // Expansion has to follow the last Add: giving a childless row its first child makes the model
    // announce Cleared, which happens here for the charge and again for the set. Without it the
    // instrument has no visible rectangle to click.
    frame_->assignment_tree()->ExpandAncestors(CTreeRowsModel::ItemOf(instrument_));
    // Starting from enabled buttons lets a later check for disabled ones prove that the removal
    // switched them off.
    frame_->EnableSendButtons(true);
    Settle();
  }
  // The middle of the row's second column, where no expander sits.
  static wxPoint RowPoint(wxDataViewCtrl* tree, TreeRow* row) {
    const wxRect rect = tree->GetItemRect(CTreeRowsModel::ItemOf(row), tree->GetColumn(1));
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  // Clicks alternate between two points of the row, further apart than a
  // double click may be, so that two selections in a row stay two clicks.
  void Select(wxDataViewCtrl* tree, TreeRow* row) {
    // The first click lands 30 pixels left of the middle, the second 30 right, so consecutive
    // clicks are 60 pixels apart.
    const int shift = (clicks_++ % 2 == 0) ? -30 : 30;
    ASSERT_TRUE(ClickOn(tree, RowPoint(tree, row) + wxPoint(shift, 0)));
    Settle();
  }
  // MouseDblClick acts where the pointer is, so the move to the row must come first and be
  // processed before the click.
  void Activate(wxDataViewCtrl* tree, TreeRow* row) {
    wxUIActionSimulator input;
    ASSERT_TRUE(input.MouseMove(tree->ClientToScreen(RowPoint(tree, row))));
    Settle();
    ASSERT_TRUE(input.MouseDblClick());
    Settle();
  }
  // A tree keeps the focus once a row is selected: selecting hands it to
  // the scan field.
  void FocusTree() {
    // A charge is the row to select here because ToggleMark returns at once for a row without a
    // parent, so no mark changes.
    Select(frame_->assignment_tree(), charge_);
    frame_->assignment_tree()->SetFocus();
    // Tests that the focus left the scan field, not that the tree itself holds it, since a
    // wxDataViewCtrl may pass the focus to an inner window.
    ASSERT_TRUE(WaitUntil([this] { return wxWindow::FindFocus() != frame_->FindWindow(ids::kScanField); }, 5000));
    Settle();
  }
  // Compares all buttons with the wanted state, so AllSendButtons(false) means that none is
  // enabled, not that some are disabled.
  bool AllSendButtons(bool enabled) const {
    for (const int id : ids::kSendOk)
      if (frame_->FindWindow(id)->IsEnabled() != enabled) return false;
    return true;
  }

  CClientFrame* frame_ = nullptr;
  // These three point into rows the model owns. Removing the charge frees the set and the
  // instrument with it.
  TreeRow* charge_ = nullptr;
  TreeRow* set_ = nullptr;
  TreeRow* instrument_ = nullptr;
  int clicks_ = 0;
};

// The second click takes back the instrument's mark alone, so the set stays marked although none
// of its children is.
TEST_F(TreesTest, MarkingTwoLevelsBelowAChargeMarksItsParentAndAgainUnmarksOnlyIt) {
  wxDataViewCtrl* tree = frame_->assignment_tree();
  Select(tree, instrument_);
  EXPECT_TRUE(IsMarked(*instrument_));
  EXPECT_TRUE(IsMarked(*set_));
  // Marking moves the text from column 0 to column 1, so the name is found at index 1 and index 0
  // is empty until the row is unmarked.
  EXPECT_EQ(instrument_->texts[1], "Scissors");
  EXPECT_EQ(instrument_->texts[0], "");
  // The set has a child, so the picture beside its moved text is the branch, not the leaf.
  EXPECT_EQ(set_->images[1], kImageBranch);
  EXPECT_TRUE(Screenshot(frame_, "keloassign_tree_marked"));
  Select(tree, instrument_);
  EXPECT_FALSE(IsMarked(*instrument_));
  EXPECT_EQ(instrument_->texts[0], "Scissors");
  EXPECT_EQ(instrument_->images[1], kImageEmpty);
  EXPECT_TRUE(IsMarked(*set_));
  EXPECT_FALSE(IsMarked(*charge_));
}

// The click on the set reaches the instrument through the sub-tree, but the mark does not climb:
// the set's parent is a top-level row.
TEST_F(TreesTest, AMarkedGroupUnmarksAsAWhole) {
  wxDataViewCtrl* tree = frame_->assignment_tree();
  Select(tree, set_);
  EXPECT_TRUE(IsMarked(*set_));
  EXPECT_TRUE(IsMarked(*instrument_));
  EXPECT_FALSE(IsMarked(*charge_));
  Select(tree, set_);
  EXPECT_FALSE(IsMarked(*set_));
  EXPECT_FALSE(IsMarked(*instrument_));
  EXPECT_EQ(set_->texts[0], "Set");
}

TEST_F(TreesTest, ColumnOneShowsThePictureOfAMarkedRow) {
  wxDataViewCtrl* tree = frame_->assignment_tree();
  // Picture 3 (a leaf), as 0x00BBGGRR, in the second column's half.
  constexpr unsigned long kLeafColour = 0xE08030;
  // Counts pixels of the leaf colour to the right of the first column; -1 keeps a failed capture
  // apart from a count of zero. The colour is entry 3 of kImageColours, {0x30, 0x80, 0xE0}, with
  // its bytes in reverse order.
  const auto second_column = [tree] {
    const wxImage shown = kelo::ui::CaptureWindow(tree);
    if (!shown.IsOk()) return -1;
    const int left = tree->GetColumn(0)->GetWidth();
    return kelo::ui::testing::CountPixels(shown.GetSubImage(wxRect(left, 0, shown.GetWidth() - left, shown.GetHeight())),
                                          kLeafColour, 8);
  };
  const int before = second_column();
  EXPECT_GE(before, 0);
  Select(tree, instrument_);
  // Clears the selection highlight, so that it does not affect the colours being counted.
  tree->UnselectAll();
  Settle();
  // One picture is a rectangle of 16 x 12, that is 192 pixels, so a rise of 100 is reached by a
  // single new leaf with room to spare.
  EXPECT_TRUE(WaitUntil([&] { return second_column() >= before + 100; }, 5000)) << before << " -> " << second_column();
}

TEST_F(TreesTest, ADoubleClickRemovesOnlyCharges) {
  wxDataViewCtrl* tree = frame_->assignment_tree();
  Activate(tree, instrument_);
  // rows() holds top-level rows only, so 1 means that the charge is still there.
  ASSERT_EQ(frame_->assignment_rows().rows().size(), 1u);
  EXPECT_TRUE(AllSendButtons(true));
  Activate(tree, charge_);
  EXPECT_TRUE(frame_->assignment_rows().Empty());
  EXPECT_TRUE(AllSendButtons(false));
}

// The buttons depend on both lists: the charge goes, but the one material row keeps them enabled.
TEST_F(TreesTest, RemovingTheLastChargeKeepsTheButtonsWhileAMaterialIsListed) {
  frame_->material_rows().Add(nullptr, {"Gauze", "Maker"}, {kImageLeaf, -1}, Key("M1#3#HIBC#7#ABCD#http://x"));
  Activate(frame_->assignment_tree(), charge_);
  EXPECT_TRUE(AllSendButtons(true));
}

TEST_F(TreesTest, TheProductInfoReadsTheMaterialKey) {
  // In the full key the first part is the id, the fifth the code and the last the link. A key
  // without '#' gives an empty code and serves as the link itself.
  const struct {
    const char* key;
    const char* code;
    const char* link;
  } cases[] = {{"M7#3#HIBC#12#ABCD#http://maker", "ABCD", "http://maker"}, {"M7", "", "M7"}};
  // The material page has to be in front before its tree can be clicked.
  static_cast<wxNotebook*>(frame_->FindWindow(ids::kNotebook))->SetSelection(kMaterial);
  for (const auto& c : cases) {
    TreeRow* row = frame_->material_rows().Add(nullptr, {"Gauze", "Maker"}, {kImageLeaf, -1}, Key(c.key));
    Select(frame_->material_tree(), row);
    EXPECT_EQ(frame_->FindWindow(ids::kCodeLabel)->GetLabel().utf8_string(), c.code) << c.key;
    auto* link = static_cast<wxHyperlinkCtrl*>(frame_->FindWindow(ids::kLink));
    EXPECT_EQ(link->GetURL().utf8_string(), c.link) << c.key;
    // The label's window name carries the id part of the key, while its label text is what the
    // user sees.
    EXPECT_EQ(frame_->FindWindow(ids::kDescriptionLabel)->GetName().utf8_string(), "M7") << c.key;
  }
  // The loop left two rows, of which the last added is the one on display. Removing it leaves one
  // row and must also empty the description.
  TreeRow* shown = frame_->material_rows().rows().back().get();
  Activate(frame_->material_tree(), shown);
  EXPECT_EQ(frame_->material_rows().rows().size(), 1u);
  EXPECT_EQ(frame_->FindWindow(ids::kDescriptionLabel)->GetLabel().utf8_string(), "");
}

// A 'c' with six digits counts as a code, in lower case too. It has to arrive whole although it
// was typed into the tree, with the focus moved to the scan field and no remark added.
TEST_F(TreesTest, ScannerKeystrokesInTheTreeReachTheScanField) {
  std::vector<std::pair<int, std::string>> scans;
  frame_->SetScanHandler([&scans](int field, const std::string& code, int) { scans.emplace_back(field, code); });
  FocusTree();
  ASSERT_TRUE(TypeText("c123456\r"));
  ASSERT_TRUE(WaitUntil([&] { return !scans.empty(); }, 5000));
  EXPECT_EQ(scans[0], std::make_pair(ids::kScanField, std::string("c123456")));
  EXPECT_EQ(wxWindow::FindFocus(), frame_->FindWindow(ids::kScanField));
  EXPECT_EQ(frame_->remarks()->GetCount(), 0u);
}

// The dash is dropped and "C1234" is too short for a code, so the text ends up in the remark list
// and the scan handler stays silent.
TEST_F(TreesTest, OtherKeystrokesInTheTreeBecomeARemark) {
  int scans = 0;
  frame_->SetScanHandler([&scans](int, const std::string&, int) { ++scans; });
  FocusTree();
  ASSERT_TRUE(TypeText("C12-34\r"));
  ASSERT_TRUE(WaitUntil([&] { return frame_->remarks()->GetCount() == 1; }, 5000));
  EXPECT_EQ(frame_->remarks()->GetString(0).utf8_string(), "C1234");
  EXPECT_EQ(scans, 0);
}

TEST_F(TreesTest, TwoScansIntoTheUsageListStaySeparate) {
  std::vector<std::pair<int, std::string>> scans;
  frame_->SetScanHandler([&scans](int field, const std::string& code, int) { scans.emplace_back(field, code); });
  static_cast<wxNotebook*>(frame_->FindWindow(ids::kNotebook))->SetSelection(kUsageVerification);
  Settle();
  for (const char* code : {"C111111", "C222222"}) {
    // The focus is set anew and checked for each code, so the second scan also starts in the list
    // rather than wherever the first one left it.
    frame_->FindWindow(ids::kUsageList)->SetFocus();
    Settle();
    ASSERT_EQ(wxWindow::FindFocus(), frame_->FindWindow(ids::kUsageList));
    ASSERT_TRUE(TypeText(std::string(code) + "\r"));
    ASSERT_TRUE(WaitUntil([&] { return !scans.empty() && scans.back().second == code; }, 5000)) << code;
  }
  // Exactly two entries show that the codes were neither joined nor reported twice.
  ASSERT_EQ(scans.size(), 2u);
  EXPECT_EQ(scans[1], std::make_pair(ids::kUsageScanField, std::string("C222222")));
}

TEST_F(TreesTest, TheRemarkListAsksOncePerSecond) {
  int prompts = 0;
  // Must exist before the click, because a modal dialog holds the program in its own event loop
  // until EndModal.
  kelo::ui::testing::modal::CModalAnswer<wxTextEntryDialog> answer([&prompts](wxTextEntryDialog& dialog) {
    ++prompts;
    dialog.SetValue("sharp edge");
    dialog.EndModal(wxID_OK);
  });
  ASSERT_TRUE(ClickOn(frame_->remarks()));
  ASSERT_TRUE(WaitUntil([&] { return frame_->remarks()->GetCount() == 1; }, 5000));
  // Follows as soon as the first remark is listed, so it is expected within the same second and
  // must not open another prompt.
  ASSERT_TRUE(ClickOn(frame_->remarks()));
  Settle();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(frame_->remarks()->GetString(0).utf8_string(), "sharp edge");
  EXPECT_EQ(wxWindow::FindFocus(), frame_->FindWindow(ids::kScanField));
}

TEST_F(TreesTest, TheWaitingWindowPlaysTheProgramFoldersAnimation) {
  frame_->ShowWaiting(true, "Waiting ...");
  ASSERT_NE(frame_->waiting_window(), nullptr);
  EXPECT_TRUE(frame_->waiting_window()->animation_loaded());
  EXPECT_TRUE(WaitUntil([&] { return frame_->waiting_window()->IsShownOnScreen(); }, 5000));
  Settle();
  EXPECT_TRUE(Screenshot(frame_->waiting_window(), "keloassign_waiting_window"));
  frame_->ShowWaiting(false, {});
  EXPECT_EQ(frame_->waiting_window(), nullptr);
}

TEST(ScanCollectorTest, TellsCodesFromRemarksAndBoundsItsBuffer) {
  // A code is a 'C' in either case followed by exactly six digits. Another first letter, a seventh
  // digit or extra characters make a remark; '-' and ']' are dropped from the text, and 500 digits
  // are cut to kScanBufferLimit.
  const struct {
    std::string typed;
    bool is_code;
    std::string text;
  } cases[] = {{"c123456", true, "c123456"},   {"C12-34", false, "C1234"},    {"X123456", false, "X123456"},
               {"C1234567", false, "C1234567"}, {"]C0C123456", false, "C0C123456"},
               {std::string(500, '7'), false, std::string(kScanBufferLimit, '7')}};
  for (const auto& c : cases) {
    ScanCollector collector;
    // No character yields a result by itself; the carriage return, 13, ends the entry and empties
    // the buffer for the next one.
    for (const char key : c.typed) EXPECT_FALSE(collector.Feed(key));
    EXPECT_LE(collector.buffer().size(), kScanBufferLimit);
    const std::optional<CollectedScan> scan = collector.Feed(13);
    ASSERT_TRUE(scan) << c.typed;
    EXPECT_EQ(scan->is_code, c.is_code) << c.typed;
    EXPECT_EQ(scan->text, c.text) << c.typed;
    EXPECT_TRUE(collector.buffer().empty());
  }
}

}  // namespace
}  // namespace kelo::assign::testing

// The instrument tree list and the file property under a virtual display,
// right-clicked, chosen from and typed into as a person does.
#include <gtest/gtest.h>
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "programs/orlan/window/file_property.h"
#include "programs/orlan/window/tests/popup_menus.h"
#include "programs/orlan/window/tree_list.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::PressKey;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

// Drives the instrument tree and the file property with simulated mouse and keyboard input and
// reads back what the widgets then hold. The tree tests share a fixture that fills two top-level
// sets, one of them with two children, and opens the branches so that the rows can be clicked. The
// property test builds its own frame and grid and counts the file slots as paths are typed in.
// Input takes effect through the event loop, so the checks that depend on it come after WaitUntil
// or Settle.
DbRow Instrument(std::int64_t id, std::int64_t parent, const std::string& name) {
  return DbRow({{"InstrID", id}, {"fkInstrParent", parent}, {"InstrName", name}, {"InstrSerial", "S-" + name}});
}

class TreeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "trees", wxDefaultPosition, wxSize(700, 400));
    panel_ = kelo::ui::MakeChildWindow<StdTreePanel>(frame_.get(), "Selection");
    StdTreeList& list = panel_->list();
    const wxTreeListItem set = list.AddInstrument(list.list_root(), Instrument(10, 0, "Set A"));
    list.AddInstrument(set, Instrument(11, 10, "Schere"));
    list.AddInstrument(set, Instrument(12, 10, "Pinzette"));
    list.AddInstrument(list.list_root(), Instrument(20, 0, "Set B"));
    // Schere and Pinzette are rows of a closed branch until both the root and their set are
    // expanded. RowPoint needs a laid-out row, and the first test right-clicks on Schere.
    list.Expand(list.list_root());
    list.Expand(set);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return list.IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }
  wxWindow* Rows() { return panel_->list().GetDataView()->GetMainWindow(); }
  // Gives a point in the middle of the row's height and 40 pixels in from its left edge: a row at
  // y 20 with height 22 is clicked at y 31. The tree list draws through a data view, so the item
  // is wrapped again by its ID to ask that view for the rectangle.
  wxPoint RowPoint(wxTreeListItem item) {
    const wxRect rect = panel_->list().GetDataView()->GetItemRect(wxDataViewItem(item.GetID()));
    return {rect.x + 40, rect.y + rect.height / 2};
  }
  // Walks the tree depth first, so children follow straight after their set. The root is where the
  // walk starts and is not in the result; an empty tree gives an empty vector.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    StdTreeList& list = panel_->list();
    for (wxTreeListItem item = list.GetNextItem(list.list_root()); item.IsOk(); item = list.GetNextItem(item)) {
      names.push_back(list.GetItemText(item).ToStdString());
    }
    return names;
  }

  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  // Belongs to frame_ as its child window, so it must not be used once TearDown has reset the
  // frame.
  StdTreePanel* panel_ = nullptr;
};

TEST_F(TreeListTest, OnlyATopLevelInstrumentOffersRemoveAndItGoesWithItsChildren) {
  StdTreeList& list = panel_->list();
  Screenshot(frame_.get(), "orlan_tree_list");
  // The root and an instrument of a parent: no menu.
  for (const std::int64_t id : {std::int64_t{0}, std::int64_t{11}}) {
    // Id 0 is this loop's mark for the root, which is taken from the list directly and not looked
    // up as an instrument.
    const wxTreeListItem item = id == 0 ? list.list_root() : list.FindInstrument(id);
    EXPECT_FALSE(testing::RightClickAndChoose(&list, Rows(), RowPoint(item), {WXK_DOWN, WXK_RETURN})) << id;
  }
  // Down and Enter were sent for both rows above, so the full list shows that neither key press
  // removed anything.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Set A", "Schere", "Pinzette", "Set B"}));

  // Down moves to the first entry of the menu and Enter chooses it.
  ASSERT_TRUE(testing::RightClickAndChoose(&list, Rows(), RowPoint(list.FindInstrument(10)), {WXK_DOWN, WXK_RETURN}));
  // Removing instrument 10 takes 11 and 12 along, so four names become one.
  ASSERT_TRUE(WaitUntil([&] { return Names().size() == 1; }));
  EXPECT_EQ(Names(), std::vector<std::string>{"Set B"});
  Screenshot(frame_.get(), "orlan_tree_list_removed");
}

TEST_F(TreeListTest, TheReferenceRowStaysAndAnUnknownIdIsNoRow) {
  StdTreeList& list = panel_->list();
  list.SetReferenceRow(Instrument(20, 0, "Set B"));
  // Removing the reference row reports true although the row stays, as the names below show. False
  // is the answer for an id that has no row, here 99.
  EXPECT_TRUE(list.RemoveInstrument(20));
  EXPECT_FALSE(list.RemoveInstrument(99));
  EXPECT_TRUE(list.RemoveInstrument(12));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Set A", "Schere", "Set B"}));
}

TEST(FilePropertyTest, AFileChosenInTheEmptySlotAppendsOneNewSlotAndAFilledSlotNone) {
  kelo::sys::testing::TempFolder folder("orlan_files");
  auto frame = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "files", wxDefaultPosition, wxSize(600, 400));
  auto* grid = kelo::ui::MakeChildWindow<wxPropertyGrid>(frame.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                         wxPG_SPLITTER_AUTO_CENTER);
  // The grid takes ownership of the property; slot is a borrowed pointer that ends with the frame.
  wxPGProperty* slot = grid->Append(new CustomFileProp("File", "CFP-first", "(select)"));
  grid->ExpandAll();
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return grid->IsShownOnScreen(); }));
  Settle();
  // Child 0 carries the file name and child 1 the folder. Before a file is chosen child 0 reads
  // "(auto)" and cannot be edited.
  EXPECT_EQ(slot->Item(0)->GetValueAsString(), "(auto)");
  EXPECT_FALSE(slot->Item(0)->IsEnabled());
  // Counts by type, so that properties of other kinds in the grid do not add to the number of
  // slots.
  const auto slots = [&] {
    int count = 0;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_NORMAL); !it.AtEnd(); ++it) {
      if (dynamic_cast<CustomFileProp*>(*it) != nullptr) ++count;
    }
    return count;
  };
  // A person types the file's path into the slot's value and presses Enter.
  const auto choose = [&](const std::string& path) {
    // The rectangle is asked for at each call, because the grid may have been laid out anew since
    // the last one. Twenty pixels right of the splitter lies in the value column; left of it the
    // click would land on the label.
    const wxRect line = grid->GetPropertyRect(slot, slot);
    ASSERT_TRUE(ClickOn(grid, wxPoint(grid->GetSplitterPosition() + 20, line.y + line.height / 2)));
    // The editor control exists while a property is being edited, so typing before this point
    // would go nowhere.
    ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControl() != nullptr; }));
    // Selects the old text so that typing replaces it. The second call would otherwise mix its
    // path with the first one.
    ASSERT_TRUE(PressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(TypeText(path));
    ASSERT_TRUE(PressKey(WXK_RETURN));
    ASSERT_TRUE(WaitUntil([&] { return slot->GetValue().GetString() == wxString::FromUTF8(path); }, 5000))
        << slot->GetValue().GetString() << " / " << slot->GetValueAsString();
    Settle();
  };
  choose((folder.path() / "manual.pdf").string());
  EXPECT_EQ(slot->Item(0)->GetValueAsString(), "manual.pdf");
  EXPECT_EQ(slot->Item(1)->GetValueAsString(), wxString::FromUTF8(folder.path().string()));
  EXPECT_EQ(static_cast<CustomFileProp*>(slot)->extension(), "pdf");
  // The first file fills the empty slot and one new slot is appended: 1 becomes 2.
  ASSERT_TRUE(WaitUntil([&] { return slots() == 2; }));
  choose((folder.path() / "other.txt").string());
  EXPECT_EQ(slot->Item(0)->GetValueAsString(), "other.txt");
  // The count is already 2 here, so waiting for 2 would pass at once. Settling first gives a
  // wrongly added third slot the time to appear.
  Settle();
  EXPECT_EQ(slots(), 2);
  grid->ExpandAll();
  Settle();
  Screenshot(frame.get(), "orlan_file_property");
  frame.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan

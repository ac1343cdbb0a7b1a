// The selection panel under a virtual display on a list of the test's own
// that runs the handed queries: the start-up view, the arrows clicked, the
// choice "Container" with Search pressed and released, and a prefix typed
// under "Free instruments".
#include "programs/orlan/selection/instr_select_panel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/srchctrl.h>
#include <wx/tglbtn.h>

#include <string>
#include <vector>

#include "programs/orlan/selection/testing/running_list.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::selection {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::PressKey;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;
using Names = std::vector<std::string>;

// The rows the list runs, shown in a list box.
class ShownList : public wxListBox, public testing::RunningList {
 public:
  ShownList(wxWindow* parent, const kelo::sqlite::Database& db) : wxListBox(parent, wxID_ANY), RunningList(db) {}
  Names Rows() const {
    Names rows;
    for (unsigned i = 0; i < GetCount(); ++i) rows.push_back(GetString(i).utf8_string());
    return rows;
  }

 private:
  // Called by RunningList at the end of a completed run; Clear drops the previous rows so that the
  // box holds just the new ones.
  void Shown() override {
    Clear();
    for (const std::string& name : shown()) Append(wxString::FromUTF8(name));
  }
};

// The seven undeleted names in the order of the query; "%" sorts before "x", so the 50%_x name
// precedes the 50x one.
const Names kAll = {"Bohrer", "Box", "Container A", "Inhalt", "Kollektiv", "O'Brien 50%_x", "O'Brien 50x"};

class InstrSelectPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(":memory:") && db_.Run(testing::kInstrumentsSql).ok());
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "select", wxDefaultPosition, wxSize(460, 420));
    panel_ = kelo::ui::MakeChildWindow<InstrSelectPanel>(frame_.get(), wxID_ANY, [this](wxWindow* parent, int) {
      list_ = kelo::ui::MakeChildWindow<ShownList>(parent, db_);
      // One object in both roles: the window the panel lays out and the list its logic queries.
      return SelectionListWindow{list_, list_};
    });
    // 210 holds 128 and 64 but not 1024, so both views are offered, Loads is on and no pair has
    // been set yet: the list is still empty.
    panel_->CreateControls(210);
    // 128 alone switches to the instrument view, where the first pair is set and all instruments
    // are run. The view switches disappear.
    panel_->UpdateControls(128);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    // The list refers to db_, so its frame goes while the database is still alive.
    frame_.reset();
    Settle();
  }
  void Click(wxWindow& control) {
    // A failed ASSERT returns from Click only; the test itself goes on to its next check.
    ASSERT_TRUE(control.IsShownOnScreen());
    ASSERT_TRUE(ClickOn(&control));
    Settle();
  }

  kelo::sqlite::Database db_;
  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  InstrSelectPanel* panel_ = nullptr;
  ShownList* list_ = nullptr;
};

TEST_F(InstrSelectPanelTest, TheArrowsSwitchBetweenSinglesAndAllWithTheirChoices) {
  EXPECT_EQ(list_->Rows(), kAll);
  EXPECT_EQ(panel_->choice().GetStringSelection(), "All");
  EXPECT_FALSE(panel_->back().IsEnabled());
  Screenshot(frame_.get(), "orlan_selection_panel");
  Click(panel_->forward());
  ASSERT_TRUE(WaitUntil([this] { return panel_->choice().GetStringSelection() == "Single"; }));
  // The containers Box and Container A drop out. Inhalt stays, because kSingle does not look at
  // the parent.
  EXPECT_EQ(list_->Rows(), (Names{"Bohrer", "Inhalt", "Kollektiv", "O'Brien 50%_x", "O'Brien 50x"}));
  Click(panel_->back());
  ASSERT_TRUE(WaitUntil([this] { return panel_->choice().GetStringSelection() == "All"; }));
  EXPECT_EQ(list_->Rows(), kAll);
}

TEST_F(InstrSelectPanelTest, SearchPressedAndReleasedAfterContainerShowsAllAndAPrefixNarrowsTheFreeOnes) {
  // SetSelection sends no event, so one is passed to the handler by hand. The selection must be
  // set first, as the panel reads it from the control and not from the event.
  panel_->choice().SetSelection(2);
  wxCommandEvent chosen(wxEVT_CHOICE, panel_->choice().GetId());
  chosen.SetInt(2);
  chosen.SetEventObject(&panel_->choice());
  panel_->choice().GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(list_->Rows(), (Names{"Box", "Container A"}));
  wxToggleButton& search = panel_->toggle(Command::kSearch);
  Click(search);
  ASSERT_TRUE(WaitUntil([this] { return panel_->search_field().IsShownOnScreen(); }));
  Click(search);
  ASSERT_TRUE(WaitUntil([this] { return !panel_->search_field().IsShown(); }));
  EXPECT_EQ(list_->Rows(), kAll);
  EXPECT_EQ(panel_->choice().GetStringSelection(), "Container");

  panel_->ApplyFilter(3);
  EXPECT_EQ(panel_->choice().GetStringSelection(), "Free instruments");
  // Pressing Search only shows the field; the rows change with the typed text.
  Click(search);
  ASSERT_TRUE(WaitUntil([this] { return panel_->search_field().IsShownOnScreen(); }));
  ASSERT_TRUE(ClickOn(&panel_->search_field()));
  // LIKE in SQLite ignores the case of ASCII letters by default, so the lower-case prefix finds
  // O'Brien; the quote needs no doubling, since the text is bound.
  ASSERT_TRUE(TypeText("o'b"));
  ASSERT_TRUE(WaitUntil([this] { return list_->Rows() == Names{"O'Brien 50%_x", "O'Brien 50x"}; }));
  Screenshot(frame_.get(), "orlan_selection_panel_search");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PressKey(WXK_BACK));
  // With the field empty the base query of kFree runs: Inhalt is left out for its parent, Box and
  // Container A as containers.
  ASSERT_TRUE(WaitUntil([this] { return list_->Rows() == Names{"Bohrer", "Kollektiv", "O'Brien 50%_x", "O'Brien 50x"}; }));
  // The instrument view shows neither the load switches nor free and Templates.
  EXPECT_FALSE(panel_->view_toggle(View::kLoads).IsShown());
  EXPECT_FALSE(panel_->toggle(Command::kTemplates).IsShown());
}

}  // namespace
}  // namespace kelo::orlan::selection

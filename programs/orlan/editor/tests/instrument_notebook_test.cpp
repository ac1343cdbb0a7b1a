// The editor notebook as the main window opens it, clicked through the
// toolkit under a virtual display; boxes answered by the test's provider.
#include "programs/orlan/editor/instrument_notebook.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/dnd.h>
#include <wx/sizer.h>

#include <map>

#include "programs/orlan/editor/editor_commands.h"
#include "programs/orlan/editor/instrument_tree.h"
#include "programs/orlan/editor/tests/editor_fixture.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::orlan::editor {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using testing::Notice;

// Opens a notebook in a real frame and presses its buttons by id; what the editor asks for is then
// read from the fixture's records.
class InstrumentNotebookTest : public testing::EditorFixture {
 protected:
  // The controls are created explicitly because the docked view does not build them in its
  // constructor. Clicks need a window that is really on screen, hence the wait before returning.
  IntrumentAuiNotebook& Open(EditorMode mode, bool erp = false) {
    wxFrame& frame = Frame();
    notebook_ = kelo::ui::MakeChildWindow<IntrumentAuiNotebook>(&frame, mode, Services(erp));
    auto sizer = std::make_unique<wxBoxSizer>(wxVERTICAL);
    sizer->Add(notebook_, 1, wxEXPAND);
    frame.SetSizer(sizer.release());  // the frame owns its sizer
    notebook_->CreateControls();
    frame.Show();
    frame.Layout();
    EXPECT_TRUE(WaitUntil([this] { return notebook_->panel().IsShownOnScreen(); }));
    Settle();
    return *notebook_;
  }
  // A missing button is reported with its id and gives false, so ASSERT_TRUE around the call ends
  // the test. Settle lets the handlers finish, so their notices can be checked straight
  // afterwards.
  bool Click(int button) {
    wxButton* target = notebook_->panel().button(button);
    EXPECT_NE(target, nullptr) << button;
    if (target == nullptr) return false;
    const bool clicked = ClickOn(target);
    Settle();
    return clicked;
  }

  // Owned by the frame; Open replaces it, and it dangles once that frame is gone.
  IntrumentAuiNotebook* notebook_ = nullptr;
};

// Absent and disabled are told apart, because a mode may lack a button or merely have it switched
// off. Buttons a case does not list are not checked.
TEST_F(InstrumentNotebookTest, EachModeHasItsButtonsAndTheLinkTurnsOffNewAndDelete) {
  enum : int { kAbsent = 0, kOff, kOn };
  struct Case {
    EditorMode mode;
    bool erp;
    std::map<int, int> buttons;
    const char* screenshot;
  };
  const Case cases[] = {
      {EditorMode::kView, false, {{kButtonPrint, kOff}, {kButtonNew, kOn}, {kButtonEdit, kOff}, {kButtonSave, kAbsent}},
       "orlan_editor_mode0"},
      {EditorMode::kView, true, {{kButtonNew, kOff}, {kButtonEdit, kOff}}, nullptr},
      {EditorMode::kCreate, false,
       {{kButtonPrint, kOff}, {kButtonCancel, kOn}, {kButtonSave, kOff}, {kButtonNew, kAbsent}, {kButtonDelete, kAbsent}},
       "orlan_editor_mode1"},
      {EditorMode::kCreateFromTemplate, false, {{kButtonPrint, kOff}, {kButtonCancel, kOn}, {kButtonSave, kOff}}, nullptr},
      {EditorMode::kEdit, false,
       {{kButtonPrint, kOn}, {kButtonDelete, kOn}, {kButtonCancel, kOn}, {kButtonSave, kOff}, {kButtonClose, kAbsent}},
       "orlan_editor_mode3"},
      {EditorMode::kEdit, true, {{kButtonDelete, kOff}, {kButtonSave, kOff}}, nullptr},
      {EditorMode::kDisplay, false,
       {{kButtonPrint, kOn}, {kButtonClose, kOn}, {kButtonSave, kAbsent}, {kButtonCancel, kAbsent}}, "orlan_editor_mode5"},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(static_cast<int>(c.mode)) + (c.erp ? " erp" : "");
    // Replaces the frame of the previous case, so the modes cannot influence each other.
    Open(c.mode, c.erp);
    // A new record has nothing to load, whereas creating from a template starts from instrument 1.
    if (c.mode != EditorMode::kCreate) notebook_->SelectInstrument(1, true, false);
    for (const auto& [id, expected] : c.buttons) {
      wxButton* button = notebook_->panel().button(id);
      const int state = button == nullptr ? kAbsent : button->IsEnabled() ? kOn : kOff;
      // Edit follows the record shown in the docked view.
      const int wanted = id == kButtonEdit && c.mode == EditorMode::kView ? kOn : expected;
      EXPECT_EQ(state, wanted) << label << " button " << id;
    }
    if (c.screenshot != nullptr) Screenshot(frame_.get(), c.screenshot);
  }
}

TEST_F(InstrumentNotebookTest, NewAsksAboutTheTemplateOnlyWhileARecordIsShown) {
  Open(EditorMode::kView);
  EXPECT_EQ(notebook_->GetPageText(0), "No instrument");
  ASSERT_TRUE(Click(kButtonNew));
  EXPECT_TRUE(dialogs_.texts.empty());
  // Nothing has been cleared since SetUp, so this also shows that opening the docked view posts no
  // notice.
  EXPECT_EQ(notices_, (std::vector<Notice>{{805, 0, ""}}));

  notebook_->SelectInstrument(1, true, false);
  struct Case {
    int answer;
    std::vector<Notice> posted;
  };
  // The id in notice 805 carries the answer: yes passes 1, the record shown, no passes 0, and
  // cancel posts nothing.
  const Case cases[] = {{kelo::ui::IDCANCEL, {}}, {kelo::ui::IDYES, {{805, 1, ""}}}, {kelo::ui::IDNO, {{805, 0, ""}}}};
  for (const Case& c : cases) {
    // Both lists only grow, so they are emptied for each answer; otherwise the second round would
    // still see the first question.
    notices_.clear();
    dialogs_.texts.clear();
    dialogs_.answers = {c.answer};
    ASSERT_TRUE(Click(kButtonNew));
    EXPECT_EQ(dialogs_.texts, std::vector<std::string>{"Do you want to use the displayed instrument as a template?"});
    // The picture of the record shown is no concern here.
    std::erase_if(notices_, [](const Notice& notice) { return notice.code == kNoticePicture; });
    EXPECT_EQ(notices_, c.posted) << c.answer;
  }
  notices_.clear();
  ASSERT_TRUE(Click(kButtonEdit));
  EXPECT_EQ(notices_, (std::vector<Notice>{{806, 1, ""}}));
}

// Instrument 4 is flagged as a container and gets a second page; going to instrument 1, which is
// not, has to take that page away again.
TEST_F(InstrumentNotebookTest, AContainerBringsTheContentPageAndPageChangesAreAnnounced) {
  Open(EditorMode::kView);
  notebook_->SelectInstrument(4, true, false);
  ASSERT_EQ(notebook_->GetPageCount(), 2u);
  EXPECT_EQ(notebook_->GetSelection(), 0);
  EXPECT_EQ(notebook_->GetPageText(0), "Tray B");
  EXPECT_EQ(notebook_->GetPageText(1), "Content");
  ASSERT_NE(notebook_->content_tree(), nullptr);
  EXPECT_EQ(notebook_->content_tree()->root_id(), 4);

  // Drops what selecting the record posted, leaving just the page changes.
  notices_.clear();
  notebook_->SetSelection(1);
  Settle();
  Screenshot(frame_.get(), "orlan_editor_content_page");
  notebook_->SetSelection(0);
  Settle();
  // Each notice carries the index of the page now in front and its caption, so going to the
  // content and back gives 1 and then 0.
  EXPECT_EQ(notices_, (std::vector<Notice>{{814, 1, "Content"}, {814, 0, "Tray B"}}));

  // A drop on the content page packs into the container shown.
  auto* target = dynamic_cast<wxTextDropTarget*>(notebook_->content_tree()->GetDataView()->GetDropTarget());
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->OnDropText(5, 5, "tblInstruments:3"));
  // Ordered by rowid, the child 5 from SetUp comes before the newly packed 3. Instrument 3 is a
  // template, so no question about moving it comes up.
  EXPECT_EQ(Shell("SELECT fkInstrChild FROM tblInstrContains WHERE fkInstrParent = 4 ORDER BY rowid;"), "5\n3\n");

  notebook_->SelectInstrument(1, true, false);
  EXPECT_EQ(notebook_->GetPageCount(), 1u);
  EXPECT_EQ(notebook_->content_tree(), nullptr);
  EXPECT_EQ(notebook_->GetPageText(0), "Scissors");
}

// Covers the two buttons that leave the work to the main window: printing posts a notice with id
// and table, cancelling calls close_pane.
TEST_F(InstrumentNotebookTest, PrintAndCancelOfAnEditorGoToTheMainWindow) {
  Open(EditorMode::kEdit);
  notebook_->SelectInstrument(1, true, true);
  notices_.clear();
  ASSERT_TRUE(Click(kButtonPrint));
  EXPECT_EQ(notices_, (std::vector<Notice>{{809, 1, "tblInstruments"}}));
  ASSERT_TRUE(Click(kButtonCancel));
  // Waits instead of checking at once, so the test also holds if the pane is closed from a later
  // event.
  EXPECT_TRUE(WaitUntil([this] { return closed_ == 1; }));
  // Nothing was written, so nothing is announced.
  EXPECT_EQ(notices_.size(), 1u);
}

// Goes from an edited property to an enabled Save button and on to the login request, and then
// checks that the file is untouched.
TEST_F(InstrumentNotebookTest, AChangeEnablesSaveAndSaveWithNobodyLoggedInOpensTheLoginAndWritesNothing) {
  Open(EditorMode::kCreate);
  EXPECT_EQ(notebook_->GetPageText(0), "New instrument");
  instruments::InstrumentPropGrid* left = notebook_->panel().left_grid();
  ASSERT_NE(left, nullptr);
  // ChangePropertyValue acts like an edit by the user and sends the change event; SetPropertyValue
  // would not, and Save would stay disabled.
  left->ChangePropertyValue("InstrName", wxString("Forceps"));
  EXPECT_TRUE(WaitUntil([this] { return notebook_->panel().button(kButtonSave)->IsEnabled(); }));
  ASSERT_TRUE(Click(kButtonSave));
  // The login is asked for with the id of the pending button, so that the save can be told from a
  // delete when the answer comes.
  EXPECT_EQ(logins_, std::vector<int>{kButtonSave});
  EXPECT_EQ(closed_, 0);
  // Five is the number of instruments SetUp inserted; a sixth would mean that Forceps was written
  // without a login.
  EXPECT_EQ(Shell("SELECT COUNT(*) FROM tblInstruments;"), "5\n");
}

}  // namespace
}  // namespace kelo::orlan::editor

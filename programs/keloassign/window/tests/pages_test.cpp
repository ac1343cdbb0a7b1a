/*
 * Drives the client's pages on a charge list the tests put into the grid themselves, so no
 * controller is needed. PagesTest starts the client in SetUp, fills the grid and opens the patient
 * view; its tests then select rows by real clicks and send menu commands straight to the frame.
 * Clicks arrive through the event queue, so the tests wait for their effect before they check it.
 * The help test builds on ClientTest instead, because it has to change the program folder before
 * the start.
 */
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/keloassign/window/testing/client_fixture.h"
#include "programs/keloassign/window/text_window.h"
#include "programs/keloassign/window/window_ids.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::assign::testing {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using kelo::ui::testing::modal::CModalAnswer;
using kelo::ui::testing::modal::Press;

// A patient's charge list as the list reply lays it out: a category with
// its doctor, a native and another process, a remark.
class PagesTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    frame_ = &Start();
    grid_ = static_cast<wxPropertyGrid*>(frame_->FindWindow(ids::kChargeGrid));
    // Rows appended after a category belong to it. The remark window later takes its title from
    // this label.
    grid_->Append(new wxPropertyCategory("12.03.2026 Dr. Weber", "CAT1"));
    grid_->Append(new wxStringProperty("Dr. Weber", "DOCTOR1", ""));
    grid_->Append(new wxStringProperty("Proc_4711.pdf", "NATIVE_CHARGE2", "C004711"));
    grid_->Append(new wxStringProperty("Steri 3", "CHARGE3", "C000815"));
    grid_->Append(new wxStringProperty("Remark", "REMARK4", "Sharp edge on the scissors"));
    ShowPage(kPatientView);
  }
  // SetSelection sends the page change events, so the frame reacts as it does to a user's click on
  // the tab.
  void ShowPage(int page) {
    static_cast<wxNotebook*>(frame_->FindWindow(ids::kNotebook))->SetSelection(page);
    Settle();
  }
  // Clicks the row's label.
  void Select(wxPropertyGrid* grid, const char* name) {
    wxPGProperty* row = grid->GetProperty(name);
    ASSERT_NE(row, nullptr) << name;
    // Passing the row as both ends gives the rectangle of this row alone; the click lands 20
    // pixels from its left edge, at half its height.
    const wxRect rect = grid->GetPropertyRect(row, row);
    ASSERT_TRUE(kelo::ui::testing::ClickOn(grid, wxPoint(rect.x + 20, rect.y + rect.height / 2))) << name;
    // The selection changes only once the click has been processed. A failed ASSERT leaves this
    // helper, not the test that called it.
    ASSERT_TRUE(WaitUntil([grid, row] { return grid->GetSelection() == row; }, 5000)) << name;
    Settle();
  }

  CClientFrame* frame_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
};

TEST_F(PagesTest, OnlyProcessRowsHaveTheContextMenu) {
  const struct {
    const char* row;
    bool menu;
  } cases[] = {{"DOCTOR1", false}, {"REMARK4", false}, {"NATIVE_CHARGE2", true}, {"CHARGE3", true}};
  for (const auto& c : cases) {
    const std::unique_ptr<wxMenu> menu = frame_->GridContextMenu(c.row);
    EXPECT_EQ(menu != nullptr, c.menu) << c.row;
    if (menu) EXPECT_NE(menu->FindItem(ids::kMenuShowUsage), nullptr) << c.row;
  }
  // The page counts as well as the row: DOCTOR1 had no menu in the patient view and gets one here.
  ShowPage(kDevalue);
  EXPECT_NE(frame_->GridContextMenu("DOCTOR1"), nullptr);
}

TEST_F(PagesTest, ShowUsageVerificationChecksTheChargeOfTheRow) {
  // The charge comes from a different place in each row: the native process is checked by its
  // label "Proc_4711.pdf", not its value C004711, and the other by its value C000815, not its
  // label "Steri 3".
  const struct {
    const char* row;
    const char* charge;
  } cases[] = {{"NATIVE_CHARGE2", "Proc_4711.pdf"}, {"CHARGE3", "C000815"}};
  for (const auto& c : cases) {
    std::vector<std::string> checked;
    int marker = 0;
    // Codes are collected for the usage scan field alone, while the mark is kept from whichever
    // field was scanned last. Each pass sets a new handler because the variables it refers to
    // belong to the pass.
    frame_->SetScanHandler([&](int field, const std::string& code, int mark) {
      if (field == ids::kUsageScanField) checked.push_back(code);
      marker = mark;
    });
    // The command of the pass before left the frame on the usage page, so the patient view has to
    // come back before a row can be clicked.
    ShowPage(kPatientView);
    Select(grid_, c.row);
    // The command is sent to the frame directly; a popup menu would wait for a person. The frame
    // takes the row from the grid's selection.
    wxCommandEvent command(wxEVT_MENU, ids::kMenuShowUsage);
    frame_->ProcessWindowEvent(command);
    ASSERT_TRUE(WaitUntil([&] { return !checked.empty(); }, 5000)) << c.row;
    EXPECT_EQ(checked, std::vector<std::string>{c.charge}) << c.row;
    EXPECT_EQ(marker, 7777);
    EXPECT_EQ(frame_->page(), kUsageVerification);
  }
}

TEST_F(PagesTest, ADoubleClickOnARemarkShowsItInItsWindow) {
  Select(grid_, "REMARK4");
  EXPECT_TRUE(Screenshot(frame_, "keloassign_page_patient_view_rows"));
  wxSize size;
  wxString title;
  wxString header;
  // The answer has to stand before the double click, which opens the window. It copies size and
  // title because the window is checked only after it has closed.
  CModalAnswer<CTextWindow> answer([&](CTextWindow& window) {
    WaitUntil([&window] { return window.IsShownOnScreen(); }, 5000);
    Settle();
    EXPECT_TRUE(Screenshot(&window, "keloassign_remark_window"));
    size = window.GetSize();
    title = window.GetTitle();
    ASSERT_TRUE(Press(&window, kTextWindowClose));
    Settle();
  });
  wxPGProperty* remark = grid_->GetProperty("REMARK4");
  const wxRect rect = grid_->GetPropertyRect(remark, remark);
  wxUIActionSimulator input;
  ASSERT_TRUE(input.MouseMove(grid_->ClientToScreen(wxPoint(rect.x + 40, rect.y + rect.height / 2))));
  Settle();
  ASSERT_TRUE(input.MouseDblClick());
  // The simulator only queues the double click, so the test waits for the answer before it
  // compares.
  WaitUntil([&answer] { return answer.Answered(); }, 5000);
  EXPECT_TRUE(answer.Answered());
  EXPECT_EQ(size, wxSize(400, 400));
  // The title is the label of the category above the remark, not that of the remark row.
  EXPECT_EQ(title.utf8_string(), "12.03.2026 Dr. Weber");
}

TEST_F(PagesTest, SelectionColoursChangeOnlyOffTheUsagePage) {
  Select(grid_, "CHARGE3");
  EXPECT_EQ(grid_->GetSelectionForegroundColour(), wxColour("#0000E4"));
  ShowPage(kUsageVerification);
  auto* usage = static_cast<wxPropertyGrid*>(frame_->FindWindow(ids::kUsageGrid));
  // The colour is taken before the click, so the test holds whatever the toolkit's default is.
  const wxColour before = usage->GetSelectionForegroundColour();
  Select(usage, "prog");
  EXPECT_EQ(usage->GetSelectionForegroundColour(), before);
  // A click into the usage grid must not keep the focus there: it returns to the scan field, ready
  // for the next code.
  EXPECT_EQ(wxWindow::FindFocus(), frame_->FindWindow(ids::kUsageScanField));
}

// Starts nothing and records the program followed by its arguments in one flat list, so a test
// compares the whole call at once.
class CRecordingLauncher : public kelo::app::IProgramLauncher {
 public:
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back(program);
    started.insert(started.end(), arguments.begin(), arguments.end());
    return true;
  }
  int RunToEnd(const std::string&, const std::vector<std::string>&) override { return -1; }
  std::vector<std::string> started;
};

TEST_F(ClientTest, TheHelpOpensTheManualOfTheLanguage) {
  const std::filesystem::path program_folder = folder_ / "program";
  std::filesystem::create_directories(program_folder / "Manual");
  // Replaces the folder the fixture stored, and must come before Start for the client to use it.
  // The Manual folder exists but is still empty, which gives the error case first.
  SetText(HKEY_LOCAL_MACHINE, "BaseAppPath", program_folder.string());
  CRecordingLauncher launcher;
  kelo::app::IProgramLauncher* previous = kelo::app::SetProgramLauncher(&launcher);
  CClientFrame& frame = Start();
  wxCommandEvent help(wxEVT_MENU, ids::kMenuHelp);
  frame.ProcessWindowEvent(help);
  EXPECT_EQ(dialogs_.texts, std::vector<std::string>{"Error: Can't find help manual!"});
  EXPECT_TRUE(launcher.started.empty());
  const std::filesystem::path manual = program_folder / "Manual" / "Manual_KeloAssign_Client_EN.pdf";
  // The manual appears while the window is open, so the second command succeeds only if the file
  // is looked up on each command. EN follows from the English default of Start.
  Write("program/Manual/Manual_KeloAssign_Client_EN.pdf", "%PDF-1.4\n");
  frame.ProcessWindowEvent(help);
  EXPECT_EQ(launcher.started, (std::vector<std::string>{"xdg-open", manual.string()}));
  // The launcher is a local object, so the earlier one is put back before it goes out of scope.
  kelo::app::SetProgramLauncher(previous);
}

}  // namespace
}  // namespace kelo::assign::testing

// The label window used as a person would: typing into the count field,
// clicking its buttons, editing the remark, picking a job's label in the
// overview; each window left as a screenshot.
#include "programs/kelolabel/program/label_window.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "kits/companion/codes/code128.h"
#include "programs/kelolabel/core/label_table.h"
#include "kits/companion/label/testing/private_cups.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::label {
namespace {

using ui::testing::ClickOn;
using ui::testing::PressKey;
using ui::testing::Screenshot;
using ui::testing::TypeText;
using ui::testing::WaitUntil;

std::string Digits(std::uint32_t a, std::uint32_t b) {
  controller::Code128 code;
  code.MakePair('C', a, b);
  return std::string(code.digit_text());
}

// Each test prepares start_ first, with its lines or table rows, and then opens the window on it.
// Clicks and keys go through the real event loop, so results are waited for rather than read at
// once.
class LabelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetDialogProvider(&dialogs_);
    start_.settings.printer = "Zebra";
    // The window has to outlive a print, as the tests still look at it and take its screenshot
    // afterwards.
    start_.settings.close_after_print = false;
    start_.database = std::make_unique<controller::data::ManagedDB>(":memory:", "", false, [](int, const std::string&) {});
    ASSERT_EQ(start_.database->Open(""), 0);
  }
  void TearDown() override {
    // The window goes first and its pending events are worked off while the answering provider is
    // still set, so that a late box does not wait for a person.
    window_.reset();
    ui::testing::Settle();
    ui::SetDialogProvider(nullptr);
  }
  // Input reaches only a window that is on the screen, so the wait comes before a test clicks.
  // Rows have to be in the table by now, since the window shows the job's first label when it
  // opens.
  void Open(LabelMode mode) {
    start_.intake.mode = mode;
    window_ = ui::MakeTopLevelWindow<CLabelWindow>(start_);
    window_->Show();
    ASSERT_TRUE(WaitUntil([&] { return window_->IsShownOnScreen(); }));
  }
  // The table's columns depend on the mode, so the mode here must be the one the window is opened
  // with. An empty string from CreateLabelTable means success.
  void Fill(LabelMode mode, const std::string& values) {
    ASSERT_EQ(CreateLabelTable(*start_.database, mode), "");
    ASSERT_TRUE(start_.database->Execute(values));
  }
  void SetCount(const std::string& text) {
    ASSERT_TRUE(ClickOn(window_->count_field()));
    // With all text selected, typing replaces the old count instead of adding digits to it.
    window_->count_field()->SelectAll();
    ASSERT_TRUE(TypeText(text));
    // This waits for the field's text, not for the count taken from it: after "0" the field reads
    // "0" while copies() is 1.
    ASSERT_TRUE(WaitUntil([&] { return window_->count_field()->GetValue() == text; })) << text;
  }

  testing::PrivateCups cups_;
  ui::testing::CAnsweringDialogs dialogs_;
  StartUp start_;
  ui::TopLevelWindowPtr<CLabelWindow> window_;
};

TEST_F(LabelWindowTest, TheCountFieldKeepsOneToNinetyNineAndEnterPrints) {
  ASSERT_TRUE(cups_.AddQueue("Zebra"));
  start_.intake.direct.lines = {"Device, 42", "01-03-2024", "B204718", "Doe", ""};
  Open(LabelMode::kDirect);
  EXPECT_EQ(window_->GetTitle(), "KeloLabel - Device");
  EXPECT_EQ(window_->banner()->GetBitmap().GetSize(), wxSize(449, 73));
  EXPECT_LT(window_->banner()->GetPosition().y, window_->grid()->GetPosition().y);
  SetCount("0");
  EXPECT_EQ(window_->copies(), 1);
  SetCount("99");
  EXPECT_EQ(window_->copies(), 99);
  ASSERT_TRUE(ClickOn(window_->plus_button()));
  // At the limit a click changes nothing that could be waited for, so the events are worked off
  // before the count is checked. The same goes for minus at 1.
  ui::testing::Settle();
  EXPECT_EQ(window_->copies(), 99);
  EXPECT_EQ(window_->count_field()->GetValue(), "99");
  SetCount("1");
  ASSERT_TRUE(ClickOn(window_->minus_button()));
  ui::testing::Settle();
  EXPECT_EQ(window_->copies(), 1);
  SetCount("2");
  // The click brings the focus back to the count field, as Enter prints from there.
  ASSERT_TRUE(ClickOn(window_->count_field()));
  ASSERT_TRUE(PressKey(WXK_RETURN));
  const std::string printed = cups_.Received("Zebra", 1);
  std::size_t pages = 0;
  // Each page in ZPL opens with ^XA, so counting these gives the pages: 2 for a count of 2.
  for (std::size_t at = printed.find("^XA"); at != std::string::npos; at = printed.find("^XA", at + 1)) ++pages;
  EXPECT_EQ(pages, 2u);
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_TRUE(Screenshot(window_.get(), "label-window-mode0"));
}

TEST_F(LabelWindowTest, TabInTheCountFieldEditsTheRemarkAndEscapeCloses) {
  start_.intake.direct.lines = {"Device, 42", "01-03-2024", "B204718", "Doe", ""};
  Open(LabelMode::kDirect);
  // Set by the handler below, which does not skip the event. The default handling then never
  // destroys the window, and window_ stays its owner.
  bool closed = false;
  // The test's holder ends the window; a close only has to be asked for.
  window_->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent&) { closed = true; });
  ASSERT_TRUE(ClickOn(window_->count_field()));
  ASSERT_TRUE(PressKey(WXK_TAB));
  // All three must hold before typing: the remark is selected, its editor exists and the editor
  // has the focus. Otherwise the first letters could go to another control.
  ASSERT_TRUE(WaitUntil([&] {
    const wxPGProperty* selected = window_->grid()->GetSelection();
    return selected != nullptr && selected->GetName() == "REMARK" && window_->grid()->GetEditorControl() != nullptr &&
           wxWindow::FindFocus() == window_->grid()->GetEditorControl();
  }));
  ASSERT_TRUE(TypeText("tray 5"));
  ASSERT_TRUE(PressKey(WXK_RETURN));
  ASSERT_TRUE(WaitUntil([&] { return window_->look().lines[4] == "tray 5"; }));
  // Enter in the remark only commits the text; the window must not take it as a wish to close.
  EXPECT_FALSE(closed);
  ASSERT_TRUE(ClickOn(window_->count_field()));
  ASSERT_TRUE(PressKey(WXK_ESCAPE));
  EXPECT_TRUE(WaitUntil([&] { return closed; }));
  EXPECT_TRUE(dialogs_.texts.empty());
}

TEST_F(LabelWindowTest, TheRemarkChangesItsLineAndThePreviewAtOnce) {
  start_.intake.direct.lines = {"Device, 42", "01-03-2024", "B204718", "Doe", ""};
  Open(LabelMode::kDirect);
  const wxImage before = window_->preview()->GetBitmap().ConvertToImage();
  ASSERT_TRUE(window_->grid()->SelectProperty("REMARK", true));
  ASSERT_TRUE(TypeText("tray 3"));
  ASSERT_TRUE(PressKey(WXK_RETURN));
  ASSERT_TRUE(WaitUntil([&] { return window_->look().lines[4] == "tray 3"; }));
  const wxImage after = window_->preview()->GetBitmap().ConvertToImage();
  // The length compared below comes from the first image alone, at 3 bytes a pixel, so both must
  // have the same size.
  ASSERT_EQ(before.GetSize(), after.GetSize());
  EXPECT_NE(std::memcmp(before.GetData(), after.GetData(), static_cast<std::size_t>(before.GetWidth()) * before.GetHeight() * 3), 0);
}

TEST_F(LabelWindowTest, AReleaseJobShowsItsFirstLabelWithTheDescriptionLocked) {
  Fill(LabelMode::kRelease, "INSERT INTO OrlanData(MedDevice, Serial, Program, User, RelDate, ExpDays, Count, BarCode, "
                            "KeloCharge, MedProdName) VALUES ('Vacuklav', 'S1', '134 C', 'Doe', '2024-03-01', 180, 2, '" +
                                Digits(4711, 815) + "', '77', 'Winkelstueck')");
  Open(LabelMode::kRelease);
  // The count is the row's own 2, and the field is locked because the job sets it.
  EXPECT_EQ(window_->copies(), 2);
  EXPECT_FALSE(window_->count_field()->IsEnabled());
  EXPECT_FALSE(window_->grid()->GetProperty("REMARK")->IsEnabled());
  // The batch shown comes from the KeloCharge column.
  EXPECT_EQ(window_->grid()->GetPropertyValueAsString("Batch"), "77");
  EXPECT_TRUE(Screenshot(window_.get(), "label-window-mode1"));
}

TEST_F(LabelWindowTest, ThePackOverviewListsTheJobAndShowsThePickedLabel) {
  Fill(LabelMode::kPack, "INSERT INTO OrlanData(User, ExpDays, Count, PackDate, BarCode, MedProdName) VALUES "
                         "('Roe', 180, 3, '2024-03-01', '" + Digits(1, 2) + "', 'Siebkorb'), "
                         "('Doe', 180, 1, '2024-03-02', '" + Digits(3, 4) + "', 'Trays'), "
                         "('Poe', 0, 2, '2024-03-03', '" + Digits(5, 6) + "', 'Kassette')");
  Open(LabelMode::kPack);
  int properties = 0;
  for (wxPropertyGridIterator it = window_->grid()->GetIterator(wxPG_ITERATE_NORMAL); !it.AtEnd(); ++it) ++properties;
  EXPECT_EQ(properties, 4);
  CPrintJobOverview* overview = window_->overview();
  ASSERT_NE(overview, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return overview->IsShownOnScreen(); }));
  wxListCtrl* list = overview->list();
  ASSERT_EQ(list->GetItemCount(), 3);
  // The overview has one entry a row, in the table's order, with the row's Count as its quantity.
  EXPECT_EQ(list->GetItemText(0), "Siebkorb, Label quantity: 3");
  EXPECT_EQ(list->GetItemText(2), "Kassette, Label quantity: 2");
  wxRect second;
  ASSERT_TRUE(list->GetItemRect(1, second));
  // The point lies 20 pixels into the second row and at half its height, so the click lands on the
  // entry and not on a border.
  ASSERT_TRUE(ClickOn(list, second.GetPosition() + wxPoint(20, second.GetHeight() / 2)));
  ASSERT_TRUE(WaitUntil([&] { return window_->look().lines[0] == "Gepackt von Doe"; }));
  EXPECT_EQ(window_->copies(), 1);
  // List positions start at 0 and row ids at 1, so the second entry is id 2.
  EXPECT_EQ(window_->label_ids()[1], 2);
  window_->Move(window_->GetPosition() + wxPoint(40, 10));
  ASSERT_TRUE(WaitUntil([&] {
    // The overview's upper right corner has to meet the window's upper left one, which means it
    // follows the window at its left side. Moves arrive as events, hence the wait.
    return overview->GetPosition() + wxPoint(overview->GetSize().GetWidth(), 0) == window_->GetPosition();
  }));
  EXPECT_TRUE(Screenshot(window_.get(), "label-window-mode3"));
  EXPECT_TRUE(Screenshot(overview, "label-print-job-overview"));
}

TEST_F(LabelWindowTest, AStockOutJobKeepsAOnePixelWindow) {
  Fill(LabelMode::kStockOut, "INSERT INTO OrlanData(BezHrst, TKZ, VAN, Serial, BarCode) VALUES ('A', 't', 'v', '1', '2')");
  start_.intake.mode = LabelMode::kStockOut;
  // The window is made without Open, which would show it and wait for it on the screen. Its size
  // and the one row it took from the table can be checked unshown.
  window_ = ui::MakeTopLevelWindow<CLabelWindow>(start_);
  EXPECT_EQ(window_->GetSize(), wxSize(1, 1));
  EXPECT_EQ(window_->label_ids().size(), 1u);
}

}  // namespace
}  // namespace kelo::label

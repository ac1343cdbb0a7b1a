// The colour pop-up and its button under a virtual display: the marked
// cell, one change report per new cell, Escape, a click outside and a
// cancelled colour dialog cancel with the initial colour, and the button
// takes the accepted colour.
#include "views/colour_popup/colour_popup.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

#include "platform/ui/testing/gui_test_support.h"
#include "views/colour_popup/colour_button.h"

namespace kelo::views::colour {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// The defaulted comparison lets a test check a whole sequence of reports, order and count
// included, in one expectation.
struct Report {
  PopupMessage message;
  Colour colour;
  bool operator==(const Report&) const = default;
};

// Gives each test a shown frame to open pop-ups on and collects what they report in reports_. The
// list is not cleared between two pop-ups of one test, so tests that open several look at the last
// report only.
class ColourPopupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "colour", wxDefaultPosition, wxSize(300, 200));
    frame_->Show();
    // The pop-up is placed from the frame's screen position, so the frame must really be on the
    // screen before a test opens one.
    ASSERT_TRUE(WaitUntil([&] { return frame_->IsShownOnScreen(); }));
  }
  void TearDown() override {
    // wxWidgets deletes a top-level window later, from the event loop, and not inside Destroy();
    // Settle() follows for that reason.
    frame_->Destroy();
    Settle();
  }
  // `dialog_answer` takes the place of the colour dialog: a colour is an accepted dialog, nullopt
  // a cancelled one. It is captured by value because the callback runs after Open() has returned.
  CColourPopup* Open(Colour initial, std::optional<Colour> dialog_answer = std::nullopt) {
    PopupSetup setup;
    setup.initial = initial;
    setup.default_text = "Automatic";
    setup.custom_text = "More Colors...";
    return CColourPopup::Open(
        frame_, frame_->GetScreenPosition(), 20, setup, [this](PopupMessage m, Colour c) { reports_.push_back({m, c}); },
        [dialog_answer](wxWindow*, Colour) { return dialog_answer; });
  }
  wxFrame* frame_ = nullptr;
  std::vector<Report> reports_;
};

TEST_F(ColourPopupWindow, TheCellUnderThePointerIsReportedOncePerNewCell) {
  CColourPopup* popup = Open(kPalette[5].colour);
  EXPECT_EQ(popup->GetChosenCell(), 5);
  const auto cell = popup->Model().GetCellRect(9);
  ASSERT_TRUE(cell);
  popup->PointerAt({cell->left + 3, cell->top + 3});
  // A second point inside the same cell must add nothing, which the comparison with a one-element
  // list proves.
  popup->PointerAt({cell->left + 5, cell->top + 5});
  EXPECT_EQ(reports_, (std::vector<Report>{{PopupMessage::kChanged, kPalette[9].colour}}));
  Settle();
  EXPECT_TRUE(Screenshot(popup, "colour_popup"));
  popup->Press();
  // Accepting takes a press and a release; the release point decides the cell.
  popup->Release({cell->left + 3, cell->top + 3});
  EXPECT_EQ(reports_.back(), (Report{PopupMessage::kAccepted, kPalette[9].colour}));
}

TEST_F(ColourPopupWindow, EscapeAClickOutsideAndACancelledDialogCancelWithTheInitialColour) {
  const Colour initial = 0x123456;
  CColourPopup* popup = Open(initial);
  EXPECT_EQ(popup->GetChosenCell(), kCustomCell);  // not in the palette
  // Moving the highlight first shows that Escape goes back to the initial colour and not to the
  // one last highlighted.
  popup->MoveHighlight(3);
  popup->HandleKey(WXK_ESCAPE);
  EXPECT_EQ(reports_.back(), (Report{PopupMessage::kCancelled, initial}));

  popup = Open(initial);
  popup->Press();
  // The point is in the pop-up's client terms, so negative coordinates lie outside it.
  popup->Release({-5, -5});
  EXPECT_EQ(reports_.back(), (Report{PopupMessage::kCancelled, initial}));

  popup = Open(initial);  // the dialog answers nothing
  popup->MoveHighlight(kCustomCell);
  popup->HandleKey(WXK_RETURN);
  EXPECT_EQ(reports_.back(), (Report{PopupMessage::kCancelled, initial}));

  popup = Open(initial, 0x00ABCDEF);
  popup->MoveHighlight(kCustomCell);
  // Space opens the dialog from the custom box just as Return does above, and the dialog's answer
  // is reported in place of the initial colour.
  popup->HandleKey(WXK_SPACE);
  EXPECT_EQ(reports_.back(), (Report{PopupMessage::kAccepted, 0x00ABCDEFu}));
}

TEST_F(ColourPopupWindow, TheButtonTakesTheAcceptedColourAndTellsItsListener) {
  auto* button = new CColorButton(frame_, wxID_ANY, wxPoint(10, 10), wxSize(80, 24));
  std::vector<ButtonMessage> heard;
  button->SetListener([&](ButtonMessage message, Colour) { heard.push_back(message); });
  EXPECT_EQ(button->GetColour(), kDefaultColour);
  button->DropDown();
  ASSERT_TRUE(button->GetPopup());
  // Cell 16 is the first cell of the third row (2 * 8).
  button->GetPopup()->MoveHighlight(16);
  button->GetPopup()->HandleKey(WXK_RETURN);
  EXPECT_EQ(button->GetColour(), kPalette[16].colour);
  // The order is part of the contract: kCloseUp comes before kAccepted, and kChanged is heard
  // twice, once before the pop-up closes and once after the colour is accepted.
  EXPECT_EQ(heard, (std::vector<ButtonMessage>{ButtonMessage::kDropDown, ButtonMessage::kChanged,
                                               ButtonMessage::kCloseUp, ButtonMessage::kAccepted,
                                               ButtonMessage::kChanged}));
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "colour_button"));
}

}  // namespace
}  // namespace kelo::views::colour

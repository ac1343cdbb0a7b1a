// The modeless box's icon and buttons by its style, and its answer.
#include "programs/orlan/window/modeless_box.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <vector>

#include "programs/orlan/window/notifications.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Checks how a style becomes an icon and a row of buttons, and how a pressed button is told to the
// parent. The first test calls the two style functions directly; the second shows a box, clicks No
// and waits for the notice to arrive at the parent's handler.
TEST(ModelessBoxStyle, TheLastIconNamedWinsAndOkStandsInForNoButton) {
  struct Case {
    long style;
    wxArtID icon;
    std::vector<int> buttons;
  };
  // With both the question and the hand set, the hand decides the icon. Style 0 still gives an
  // information icon and an OK button, and Cancel is listed before OK.
  const Case cases[] = {
      {0, wxART_INFORMATION, {wxID_OK}},
      {wxICON_QUESTION | wxICON_HAND, wxART_ERROR, {wxID_OK}},
      {wxICON_QUESTION | wxYES | wxNO, wxART_QUESTION, {wxID_YES, wxID_NO}},
      {wxICON_EXCLAMATION | wxOK | wxCANCEL, wxART_WARNING, {wxID_CANCEL, wxID_OK}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModelessBoxIcon(c.style), c.icon) << c.style;
    EXPECT_EQ(ModelessBoxButtons(c.style), c.buttons) << c.style;
  }
}

TEST(ModelessBoxWindow, APressedButtonReachesTheParentAsNotice) {
  kelo::ui::TopLevelWindowPtr<wxFrame> parent = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "parent");
  parent->Show();
  // Zero means that no button has been reported yet; the ids of the box's buttons are not zero.
  long pressed = 0;
  parent->Bind(wxEVT_ORLAN_NOTIFY, [&pressed](wxCommandEvent& notice) {
    // Other notices can come as the same event type, so the code is compared before the button's
    // id is taken from the extra long.
    if (notice.GetInt() == kNoticeBoxButton) pressed = notice.GetExtraLong();
  });
  kelo::ui::TopLevelWindowPtr<ModelessBox> box = kelo::ui::MakeTopLevelWindow<ModelessBox>(
      parent.get(), "Authentication failed", "Please check your user name and password.", wxICON_HAND | wxYES | wxNO);
  box->Show();
  ASSERT_TRUE(WaitUntil([&box] { return box->IsShownOnScreen(); }));
  Settle();
  Screenshot(box.get(), "orlan_modeless_box");
  ASSERT_TRUE(ClickOn(box->FindWindow(wxID_NO)));
  ASSERT_TRUE(WaitUntil([&pressed] { return pressed != 0; }));
  EXPECT_EQ(pressed, wxID_NO);
  // The box goes before its parent, because a wx window destroys its children and the box has an
  // owner of its own here.
  box.reset();
  parent.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan

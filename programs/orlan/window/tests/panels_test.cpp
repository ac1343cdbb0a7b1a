// The main window's small panels under a virtual display: the picture
// pane with real picture files, the status bar's clock and its button.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/file.h>
#include <wx/sizer.h>

#include <memory>
#include <string>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/notifications.h"
#include "programs/orlan/window/picture_pane.h"
#include "programs/orlan/window/status_bar.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// A picture file of that size, with a red frame so that a screenshot shows
// where it is drawn.
std::string MakePicture(const kelo::sys::testing::TempFolder& folder, int width, int height) {
  // Named by its size, such as 300x200.png, so a second picture of the same size in the same
  // folder overwrites the first.
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), 40, 90, 200);
  const std::string path = (folder.path() / (std::to_string(width) + "x" + std::to_string(height) + ".png")).string();
  // A failed save is reported here but the path is still returned: an ASSERT cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
  return path;
}

// The pane is the frame's single child, and a wxFrame stretches a single child over its client
// area. Resize relies on this: it sizes the frame and then measures the pane, so a second child
// here would break it.
class PicturePaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "pictures");
    pane_ = kelo::ui::MakeChildWindow<PicturePane>(frame_.get(), "PicturePane");
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return pane_->IsShownOnScreen(); }));
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }
  // The pane's client area at that size, as the toolkit lays it out.
  // The display may still answer an earlier size, so the size is asked for
  // again until it stays.
  void Resize(int width, int height) {
    const wxSize wanted(width, height);
    ASSERT_TRUE(WaitUntil([&] {
      if (pane_->GetClientSize() != wanted) frame_->SetClientSize(wanted);
      Settle();
      // Compared only after Settle, so that a size the display answers late is seen and leads to
      // another round.
      return pane_->GetClientSize() == wanted;
    }));
  }

  kelo::sys::testing::TempFolder folder_{"orlan_pictures"};
  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  // Owned by its parent window, so it goes with the frame and must not be used after TearDown
  // resets frame_.
  PicturePane* pane_ = nullptr;
};

TEST_F(PicturePaneTest, APictureIsScaledDownToFitAndCentredButNeverBelowElevenPixels) {
  struct Case {
    int width, height, pane_width, pane_height;
    wxSize shown;
  };
  // The smaller of the two ratios decides: 2000 x 1000 in 400 x 300 gives 0.2 by width and 0.3 by
  // height, so 0.2 and 400 x 200. The last case shows that a picture smaller than the pane is not
  // enlarged.
  const Case cases[] = {
      {2000, 1000, 400, 300, {400, 200}},
      // 100 x 2 would be no picture: it stays as it is.
      {2000, 40, 100, 100, {2000, 40}},
      {50, 30, 400, 300, {50, 30}},
  };
  for (const Case& c : cases) {
    Resize(c.pane_width, c.pane_height);
    EXPECT_EQ(pane_->LoadFile(MakePicture(folder_, c.width, c.height)), PicturePane::kLoadedFile);
    EXPECT_EQ(pane_->state(), PicturePane::kLoaded);
    EXPECT_EQ(pane_->bitmap().GetSize(), c.shown) << c.width << "x" << c.height;
    // The 2000 wide picture overhangs its 100 wide pane, so no centred origin is expected of it.
    // For the others half the spare room is: (0, 50) for 400 x 200 and (175, 135) for 50 x 30.
    if (c.shown.x <= c.pane_width) {
      EXPECT_EQ(pane_->BitmapOrigin(), wxPoint((c.pane_width - c.shown.x) / 2, (c.pane_height - c.shown.y) / 2));
    }
  }
  Screenshot(frame_.get(), "orlan_picture_small_centred");
}

TEST_F(PicturePaneTest, GrowingRebuildsFromTheWholeImageAndAMissingFileClearsIt) {
  Resize(400, 300);
  const std::string picture = MakePicture(folder_, 2000, 1000);
  ASSERT_EQ(pane_->LoadFile(picture), PicturePane::kLoadedFile);
  ASSERT_EQ(pane_->bitmap().GetSize(), wxSize(400, 200));
  // Nothing is loaded again here. Since small pictures are not enlarged, a rebuild from the 400 x
  // 200 bitmap would stay that size; 800 x 400 needs the 2000 x 1000 source, scaled by 0.4.
  Resize(800, 600);
  EXPECT_EQ(pane_->bitmap().GetSize(), wxSize(800, 400));
  Screenshot(frame_.get(), "orlan_picture_grown");

  EXPECT_EQ(pane_->LoadFile((folder_.path() / "gone.png").string()), PicturePane::kFileMissing);
  EXPECT_FALSE(pane_->bitmap().IsOk());
  EXPECT_EQ(pane_->GetStateText(), "File not found");
  // A failed load clears the bitmap but keeps the path of the last picture that loaded, so path()
  // alone does not tell that something is shown.
  EXPECT_EQ(pane_->path(), picture);
  Screenshot(frame_.get(), "orlan_picture_not_found");

  const std::string not_a_picture = (folder_.path() / "text.png").string();
  // Creates a file without content: it exists, so the load gets past the missing-file answer and
  // fails at decoding.
  ASSERT_TRUE(wxFile().Create(wxString::FromUTF8(not_a_picture)));
  // The next load returns the same code, so only the state text tells the two apart.
  EXPECT_EQ(pane_->LoadFile(not_a_picture), PicturePane::kNoFileOrNotDecoded);
  EXPECT_EQ(pane_->GetStateText(), "Error on loading");
  EXPECT_EQ(pane_->LoadFile(""), PicturePane::kNoFileOrNotDecoded);
  EXPECT_EQ(pane_->GetStateText(), "No image");
}

class MainWindowPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainFrameContext context;
    context.log = &log_;
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }

  kelo::sys::testing::TempFolder folder_{"orlan_panels"};
  // The frame's context and logger_ are both given this log, so it is declared before them and
  // destroyed after them.
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

TEST_F(MainWindowPanelsTest, TheStatusBarTellsTheUserAndTheTimeAndItsButtonBringsTheStartPageBack) {
  OrlanStatusBar& bar = frame_->status_bar();
  EXPECT_EQ(bar.GetStatusText(1), "No user logged in");
  // Kept as shown and only compared with a later reading, so the test does not depend on the
  // time's format.
  const wxString clock = bar.GetStatusText(2);
  EXPECT_FALSE(clock.empty());
  // The clock follows the second.
  ASSERT_TRUE(WaitUntil([&] { return bar.GetStatusText(2) != clock; }, 5000));

  frame_->ShowInstrumentView({});
  // A picture notice reaches the picture pane of the instrument view.
  const std::string picture = MakePicture(folder_, 300, 200);
  PostNotice(*frame_, kNoticePicture, 0, picture);
  // The notice may be handled after PostNotice returns, so the path is read only once the pane
  // reports a loaded picture.
  ASSERT_TRUE(WaitUntil([this] { return frame_->picture_pane().state() == PicturePane::kLoaded; }));
  EXPECT_EQ(frame_->picture_pane().path(), picture);
  Settle();
  Screenshot(frame_.get(), "orlan_main_instrument_view");
  ASSERT_TRUE(ClickOn(&bar.home_button()));
  // Only the WelcomePane is waited for. The three panes below are looked at once, so they have to
  // be hidden by the time it shows.
  ASSERT_TRUE(WaitUntil([this] { return frame_->panes().IsPaneShown("WelcomePane"); }));
  for (const char* pane : {"InstrumentPane", "InstrumentList", "IntrPicPane"}) {
    EXPECT_FALSE(frame_->panes().IsPaneShown(pane)) << pane;
  }
  Screenshot(frame_.get(), "orlan_main_home_from_status_bar");
}

}  // namespace
}  // namespace kelo::orlan

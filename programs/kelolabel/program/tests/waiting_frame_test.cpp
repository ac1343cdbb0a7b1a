// The waiting frame with a clip from an archive the test makes, with the
// program's own, without one, and with texts of no width and of more than
// the frame's.
#include "programs/kelolabel/program/waiting_frame.h"

#include <wx/anidecod.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/quantize.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kits/dialog_kit/animate_ctrl_ext.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::label {
namespace {

using ui::testing::Screenshot;
using ui::testing::WaitUntil;

// An archive whose clip is an animated GIF of two plain red pictures.
void WriteArchive(const std::filesystem::path& path) {
  wxImageArray pictures;
  for (int i = 0; i < 2; ++i) {
    wxImage picture(32, 32);
    picture.SetRGB(wxRect(0, 0, 32, 32), 200, 0, 0);
    wxImage reduced;
    wxQuantize::Quantize(picture, reduced, 16);
    pictures.Add(reduced);
  }
  wxFileOutputStream file(wxString::FromUTF8(path.string()));
  wxZipOutputStream zip(file);
  ASSERT_TRUE(zip.PutNextEntry(kClipEntry));
  wxGIFHandler gif;
  ASSERT_TRUE(gif.SaveAnimation(pictures, &zip, false, 100));
  ASSERT_TRUE(zip.Close());
}

class WaitingFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (wxImage::FindHandler(wxBITMAP_TYPE_GIF) == nullptr) wxImage::AddHandler(new wxGIFHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_ANI) == nullptr) wxImage::AddHandler(new wxANIHandler);
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
  }
  static void TearDownTestSuite() { wxFileSystem::CleanUpHandlers(); }

  ui::TopLevelWindowPtr<CWaitingFrame> Show(const std::string& text, const std::filesystem::path& archive) {
    ui::TopLevelWindowPtr<CWaitingFrame> frame = ui::MakeTopLevelWindow<CWaitingFrame>(nullptr, text, archive);
    frame->Show();
    EXPECT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
    ui::testing::Settle();
    return frame;
  }

  sys::testing::TempFolder folder_{"label_waiting"};
};

TEST_F(WaitingFrameTest, TheClipPlaysAndIsNeverPaintedOver) {
  WriteArchive(folder_.path() / "res_i.bin");
  ASSERT_EQ(LoadProgressClip(folder_.path() / "res_i.bin").size(), 2u);
  auto frame = Show("Printing...", folder_.path() / "res_i.bin");
  ASSERT_TRUE(frame->animation()->IsPlaying());
  EXPECT_EQ(frame->animation()->GetPosition(), wxPoint(57, 35));
  const wxPoint middle = frame->animation()->GetPosition() + wxPoint(16, 16);
  // The clip's red, as the GIF's palette keeps it; its first picture is
  // drawn on the toolkit's timer, after the frame shows.
  wxImage shown;
  EXPECT_TRUE(WaitUntil([&] {
    shown = ui::CaptureWindow(frame.get());
    return shown.IsOk() && std::abs(shown.GetRed(middle.x, middle.y) - 200) <= 8;
  }));
  ASSERT_TRUE(shown.IsOk());
  EXPECT_NEAR(shown.GetRed(middle.x, middle.y), 200, 8);
  EXPECT_LT(shown.GetGreen(middle.x, middle.y), 16);
  EXPECT_TRUE(Screenshot(frame.get(), "label-waiting-frame"));
}

// The clip the build puts below the program folder, where the program
// looks for it: an animation of several pictures whose grey ring shows.
TEST_F(WaitingFrameTest, TheProgramsOwnClipPlays) {
  const std::filesystem::path archive = ProgressClipArchive(LABEL_PROGRAM_FOLDER);
  const std::vector<wxBitmap> clip = LoadProgressClip(archive);
  ASSERT_GT(clip.size(), 1u) << archive;
  for (const wxBitmap& picture : clip) EXPECT_EQ(picture.GetSize(), clip.front().GetSize());
  auto frame = Show("Printing...", archive);
  EXPECT_TRUE(frame->animation()->IsPlaying());
  EXPECT_TRUE(WaitUntil([&] {
    const wxImage shown = ui::CaptureWindow(frame.get());
    return shown.IsOk() && ui::testing::CountPixels(shown, 0xC0C0C0, 12) > 20;
  }));
  EXPECT_TRUE(Screenshot(frame.get(), "label-waiting-frame-program-clip"));
}

TEST_F(WaitingFrameTest, WithoutTheArchiveOnlyTheTextShows) {
  EXPECT_TRUE(LoadProgressClip(folder_.path() / "missing.bin").empty());
  for (const char* text : {"", "Printing..."}) {
    auto frame = Show(text, folder_.path() / "missing.bin");
    EXPECT_FALSE(frame->animation()->IsOpen());
    EXPECT_FALSE(frame->animation()->IsPlaying());
    // Until the frame's first paint has reached the screen, its window may
    // still hold what stood there before, such as the last test's text.
    const bool expect_text = *text != '\0';
    int dark = -1;
    EXPECT_TRUE(WaitUntil([&] {
      const wxImage shown = ui::CaptureWindow(frame.get());
      if (!shown.IsOk()) return false;
      dark = ui::testing::CountPixels(shown, 0x000000, 100);
      return expect_text == (dark > 0);
    })) << "dark pixels: " << dark << " for \"" << text << "\"";
  }
}

TEST_F(WaitingFrameTest, AWideTextIsCutAtBothSides) {
  EXPECT_EQ(WaitingTextOrigin({150, 75}, {40, 12}), wxPoint(55, 16));
  EXPECT_EQ(WaitingTextOrigin({150, 75}, {300, 12}), wxPoint(-75, 16));
  auto frame = Show("Printing the labels of a very long load, please wait a moment", folder_.path() / "missing.bin");
  // Text touches both edges of the text row, once the first paint is shown.
  const auto dark_in = [](const wxImage& shown, int x0, int x1) {
    int dark = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < shown.GetHeight(); ++y) dark += shown.GetRed(x, y) < 100 ? 1 : 0;
    return dark;
  };
  EXPECT_TRUE(WaitUntil([&] {
    const wxImage shown = ui::CaptureWindow(frame.get());
    return shown.IsOk() && dark_in(shown, 0, 6) > 0 && dark_in(shown, shown.GetWidth() - 6, shown.GetWidth()) > 0;
  }));
}

}  // namespace
}  // namespace kelo::label

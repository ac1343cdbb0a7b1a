// The framed label, drawn on a bitmap: its defaults, the desktop's colours
// on request, the fonts' fall-back and the modes of its background picture.
#include <gtest/gtest.h>

#include <memory>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include "platform/ui/testing/gui_test_support.h"
#include "kits/dialog_kit/static_label.h"

namespace kelo::dialogs {
namespace {

// Paints a label into a bitmap of this size in memory and checks single pixels and areas of the
// picture. The fixture builds a new frame and label for each test; a test changes the label's
// settings, calls Draw, and reads the image through At and HasDarkPixel. Draw calls Paint
// directly, so the frame has to be shown only for the screenshot in the last test. The coordinates
// in the tests count on 200 by 100.
const wxSize kSize(200, 100);

class StaticLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "Label");
    label_ = new CStaticLabel(frame_, wxID_ANY, "", wxDefaultPosition, kSize);
  }
  // The label is a child window of the frame and goes with it, so it must not be deleted here as
  // well.
  void TearDown() override { frame_->Destroy(); }

  wxImage Draw() {
    wxBitmap bitmap(kSize.x, kSize.y, 24);
    {
      // The block ends the drawing before the bitmap is read: the graphics context goes first,
      // then the memory DC, which lets go of the bitmap.
      wxMemoryDC dc(bitmap);
      std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
      label_->Paint(*context, kSize);
    }
    return bitmap.ConvertToImage();
  }
  static wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
  static bool HasDarkPixel(const wxImage& image, const wxRect& area) {
    for (int y = area.y; y < area.GetBottom(); ++y)
      for (int x = area.x; x < area.GetRight(); ++x)
        if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100) return true;
    return false;
  }

  wxFrame* frame_ = nullptr;
  CStaticLabel* label_ = nullptr;
};

TEST_F(StaticLabelTest, WithoutSettingsItIsASnowPanelWithAGreyFrameAndItsLabelInBlack) {
  const wxImage empty = Draw();
  EXPECT_EQ(At(empty, 0, 0), wxColour(0xFF, 0xFA, 0xFA)) << "the background is snow";
  EXPECT_EQ(At(empty, 100, 40), wxColour(0xFF, 0xFD, 0xFD)) << "the gradient runs from white to snow";
  EXPECT_FALSE(HasDarkPixel(empty, wxRect(20, 20, 160, 60)));
  // The frame's line is dim grey, along its left edge.
  const wxColour line = At(empty, 0, 50);
  EXPECT_LT(line.Red(), 0xE0);
  // A line blended with the snow behind it keeps some of its tint: red may exceed green by up to
  // FF - FA = 5, while green and blue stay equal.
  EXPECT_NEAR(line.Red(), line.Green(), 6);
  EXPECT_NEAR(line.Green(), line.Blue(), 1);
  EXPECT_EQ(label_->GetMeasure(1), 7.0f);
  EXPECT_EQ(label_->GetByte(0), 64);
  EXPECT_EQ(label_->GetColour(8), 0xFF000000u) << "a part above 7";

  label_->SetLabel("MMMM");
  EXPECT_TRUE(HasDarkPixel(Draw(), wxRect(70, 35, 60, 30))) << "the label stands in the middle";
}

// Line feeds start new lines and a text wider than the frame breaks at
// blanks; every line stays inside the frame.
TEST_F(StaticLabelTest, TheTextBreaksAtLineFeedsAndAtBlanksToStayInsideTheFrame) {
  label_->SetText(2, "MMMM\nMMMM");
  const wxImage two = Draw();
  EXPECT_TRUE(HasDarkPixel(two, wxRect(70, 20, 60, 26))) << "the first line above the middle";
  EXPECT_TRUE(HasDarkPixel(two, wxRect(70, 52, 60, 26))) << "the second below it";
  label_->SetText(2, "MMMM MMMM MMMM MMMM MMMM MMMM");
  const wxImage wrapped = Draw();
  EXPECT_FALSE(HasDarkPixel(wrapped, wxRect(0, 10, 8, 80))) << "nothing runs out on the left";
  EXPECT_FALSE(HasDarkPixel(wrapped, wxRect(190, 10, 10, 80))) << "nor on the right";
  EXPECT_TRUE(HasDarkPixel(wrapped, wxRect(30, 15, 140, 25)));
  EXPECT_TRUE(HasDarkPixel(wrapped, wxRect(30, 60, 140, 25)));
}

TEST_F(StaticLabelTest, TheDesktopsColoursWhenAskedAndADefaultOnceAskedIsKept) {
  // Part 5 is asked before the flag is set, which fixes its default as white; parts 7 and 4 are
  // first asked afterwards and take the desktop's colours.
  EXPECT_EQ(label_->GetColour(5), 0xFFFFFFFFu);
  label_->SetFlags(CStaticLabel::kFlagSystemColours);
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  auto argb = [](const wxColour& c) { return 0xFF000000u | (c.Red() << 16) | (c.Green() << 8) | c.Blue(); };
  EXPECT_EQ(label_->GetColour(7), argb(window));
  EXPECT_EQ(label_->GetColour(4), argb(text));
  EXPECT_EQ(label_->GetColour(5), 0xFFFFFFFFu) << "asked before, kept";
  label_->SetColour(3, wxColour(10, 20, 30), 0x80);
  // Alpha 80 is the top byte, then 10, 20 and 30 in hexadecimal: 0A, 14, 1E.
  EXPECT_EQ(label_->GetColour(3), 0x800A141Eu);
}

TEST_F(StaticLabelTest, AMissingFontTakesPartZeroThenTheControlsOwn) {
  EXPECT_EQ(label_->GetLabelFont(1), label_->GetFont());
  const wxFont bold = wxFont(wxFontInfo(14).Bold());
  label_->SetFont(bold);
  // Part 1 answered the control's earlier font before SetFont, so a font that falls back is not
  // kept, unlike a default colour.
  EXPECT_EQ(label_->GetLabelFont(1), bold);
  EXPECT_EQ(label_->GetLabelFont(3), bold);
  const wxFont caption = wxFont(wxFontInfo(9).Italic());
  label_->SetLabelFont(1, caption);
  EXPECT_EQ(label_->GetLabelFont(1), caption);
  EXPECT_EQ(label_->GetLabelFont(3), bold);
}

// A picture larger than the inner area: red border, green middle.
TEST_F(StaticLabelTest, ThePictureModesStretchFitOrCentreTheBackgroundPicture) {
  wxImage picture(600, 600);
  picture.SetRGB(wxRect(0, 0, 600, 600), 255, 0, 0);
  picture.SetRGB(wxRect(100, 100, 400, 400), 0, 255, 0);
  label_->SetPicture(0, wxBitmap(picture));
  struct Case {
    int mode;
    uint8_t opacity;
    wxColour near_corner;  // just inside the inner area's top left
  };
  const wxColour gradient(0xFF, 0xFE, 0xFE);
  // Stretched, the red border reaches the corner. Fitted, the square picture is at most 100 wide
  // and leaves the gradient free at x 16. Centred at full size, only the green middle is in view,
  // and opacity 0 hides it again.
  for (const Case& c : {Case{0, 255, *wxRED}, Case{1, 255, gradient}, Case{2, 255, *wxGREEN}, Case{2, 0, gradient}}) {
    SCOPED_TRACE(c.mode);
    label_->SetPictureMode(c.mode);
    label_->SetByte(1, c.opacity);
    const wxImage drawn = Draw();
    const wxColour found = At(drawn, 16, 24);
    EXPECT_NEAR(found.Red(), c.near_corner.Red(), 2);
    EXPECT_NEAR(found.Green(), c.near_corner.Green(), 2);
    EXPECT_NEAR(found.Blue(), c.near_corner.Blue(), 2);
  }
  label_->SetPicture(0, wxBitmap());
  label_->SetText(1, "Version");
  label_->SetText(2, "Kelo 1.0");
  // A frame stretches its only child over the client area, so this gives the label its size for
  // the screenshot.
  frame_->SetClientSize(kSize);
  frame_->Show();
  kelo::ui::testing::Settle();
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "static-label"));
}

}  // namespace
}  // namespace kelo::dialogs

/*
 * Checks how texts and bitmaps report their size and what they draw, using a recording target
 * whose font measures are known. Sizes depend on the styles passed in with the question, and a
 * text keeps the answer once it has it. Drawing a text goes through its box, which must be
 * rendered first to have a rectangle.
 */
#include <gtest/gtest.h>

#include "export/layout/render_content_bitmap.h"
#include "export/layout/render_content_string.h"
#include "export/layout/render_div_with_content.h"
#include "export/layout/testing/render_target_recording.h"
#include "export/layout/tests/layout_test_support.h"

namespace kelo::layout {

using kelo::corelib::MakeManaged;

namespace {

using testing::CRenderTargetRecording;

TEST(RenderContentString, TheTargetIsAskedOnceAndAnEmptyTextIsATextLikeAnyOther) {
  CRenderTargetRecording target;
  auto box = test::TextBox("", 8);
  CRenderContent* text = box->GetContent();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(text->GetWidth(&target, box->GetStyles(false)), 0);
    EXPECT_EQ(text->GetHeight(&target, box->GetStyles(false)), 10);
  }
  // Four questions made two measurements: the text keeps its size, and the second round costs the
  // target nothing.
  EXPECT_EQ(target.GetMeasureCount(), 2);
  // Kept also when measured with other styles.
  EXPECT_EQ(text->GetHeight(&target, nullptr), 10);

  EXPECT_TRUE(box->Render(&target, CRenderRectangle(0, 0, 50, 10)));
  EXPECT_TRUE(box->Draw(&target));
  // The font is written as its key: flags 0, size 8, then the face.
  EXPECT_EQ(target.GetText(), "text 0,0,50,10 baseline 8 font 08Helvetica \"\"\n");
}

// A side without a unit follows the other in proportion: height 50 of 100 is a half, so the width
// is 100 of 200. Two letters are 2 * 12 = 24 high, and 24 / 100 * 200 gives the width of 48.
TEST(RenderContentBitmap, TheContentSizeStyleScalesTheBitmap) {
  BitmapInfo header;
  header.biWidth = 200;
  header.biHeight = 100;
  struct Case {
    const char* name;
    double width;
    ULONG width_unit;
    double height;
    ULONG height_unit;
    LONG expected_width;
    LONG expected_height;
  } cases[] = {
      {"height fixed, width keeps proportions", 0, kUnitNone, 50, kUnitFixed, 100, 50},
      {"width in percent, height keeps proportions", 50, kUnitPercent, 0, kUnitNone, 100, 50},
      {"no units: the pixels", 0, kUnitNone, 0, kUnitNone, 200, 100},
      // "X" is 12 high in a font of size 10.
      {"height in letters", 0, kUnitNone, 2, kUnitLetters, 48, 24},
      {"another unit: the pixels", 7, kUnitFit, 7, kUnitAuto, 200, 100},
  };
  CRenderTargetRecording target;
  for (const Case& c : cases) {
    auto styles = MakeManaged<CRenderStyles>();
    styles->SetContentSize(MakeManaged<CRenderStyleSize>(c.width, c.width_unit, c.height, c.height_unit));
    styles->SetFont(MakeManaged<CRenderStyleFont>("Helvetica", 10, 0));
    // The header alone is enough for measuring, so no pixels are passed.
    CRenderContentBitmap bitmap(header, nullptr);
    EXPECT_EQ(bitmap.GetWidth(&target, styles), c.expected_width) << c.name;
    EXPECT_EQ(bitmap.GetHeight(&target, styles), c.expected_height) << c.name;
  }
  CRenderContentBitmap plain(header, nullptr);
  EXPECT_EQ(plain.GetWidth(&target, nullptr), 200);
  EXPECT_FALSE(plain.Draw(&target, CRenderRectangle(0, 0, 200, 100), nullptr)) << "no pixels, nothing drawn";
}

}  // namespace
}  // namespace kelo::layout

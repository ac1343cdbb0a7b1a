// The label's layout on a memory context, its preview, and its bar codes
// read back from the preview by a real scanner program.
#include "programs/kelolabel/program/label_layout.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "kits/companion/codes/code128.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::label {
namespace {

// The digits come from the encoder itself, so the tests compare against what the controller's pair
// 4711 and 815 really yields and no literal has to be kept in step.
std::string ControllerDigits() {
  controller::Code128 code;
  code.MakePair('C', 4711, 815);
  return std::string(code.digit_text());
}

LabelLook Look(LabelMode mode) {
  LabelLook look;
  look.mode = mode;
  const std::string digits = ControllerDigits();
  switch (mode) {
    case LabelMode::kDirect:
      look.lines = {"Device, 42", "01-03-2024 - 28-08-2024", "B204718", "Doe", ""};
      break;
    case LabelMode::kRelease:
      look.lines = {"Vacuklav, S1", "01-03-2024 - 28-08-2024", "Doe", "134 C", "Winkelstueck", digits + "-77"};
      look.row_bar_code = digits;
      break;
    case LabelMode::kStockOut:
      look.lines = {"Hersteller", "TK1", "VAN-4", "Ser.Nr: SN9", digits};
      look.row_bar_code = digits;
      break;
    case LabelMode::kPack:
      look.lines = {"Gepackt von Roe", "01-03-2024 - 28-08-2024", "", "Siebkorb 1", digits};
      look.row_bar_code = digits;
      break;
  }
  if (mode != LabelMode::kDirect) look.settings.bar_code = {kCode128Face, 24, kStyleNormal, kWeightNormal};
  return look;
}

// The context draws on the bitmap, so canvas_ has to stay declared before dc_: it is then built
// first and destroyed last.
class LabelLayoutTest : public ::testing::Test {
 protected:
  wxBitmap canvas_{600, 400, 24};
  wxMemoryDC dc_{canvas_};
};

TEST_F(LabelLayoutTest, LengthsAreMillimetresOfTheContextsResolution) {
  struct Case {
    double ppi;
    double scale;
    int offset;
    int orientation;
  };
  // The second case divides 203 dots by a scale of about 2.11 and so lands near the 3.78 pixels a
  // millimetre of the plain 96 case. The last has scale 1 and keeps the full 11.81, which makes
  // the label 614 by 295.
  const Case cases[] = {{96, 1, 0, 1}, {203, PrinterScale(203, 96), 2, 1}, {96, 1, 0, 2}, {300, 1, 1, 1}};
  for (const Case& c : cases) {
    LabelLook look = Look(LabelMode::kDirect);
    look.settings.offset_mm = c.offset;
    look.settings.orientation = c.orientation;
    const LabelDrawing drawing = LayOutLabel(dc_, look, c.ppi, c.scale);
    const double unit = c.ppi / (c.scale * 25.4);
    EXPECT_DOUBLE_EQ(drawing.unit, unit);
    // Orientation 2 swaps the sides: at 96 dots the label is 94 by 197 instead of 197 by 94.
    const wxSize expected = c.orientation == 2 ? wxSize(std::lround(25 * unit), std::lround(52 * unit))
                                               : wxSize(std::lround(52 * unit), std::lround(25 * unit));
    EXPECT_EQ(drawing.label, expected) << c.ppi << " " << c.orientation;
    ASSERT_FALSE(drawing.lines.empty());
    EXPECT_EQ(drawing.lines[0].text, "Device, 42");
    // The first line starts one millimetre below the offset, so an offset of 2 puts it 3 mm down.
    EXPECT_EQ(drawing.lines[0].at.y, std::lround((c.offset + 1) * unit));
    // The line's middle must meet the label's middle; one pixel of slack covers the rounding to
    // whole pixels.
    EXPECT_NEAR(drawing.lines[0].at.x + drawing.lines[0].size.GetWidth() / 2.0, expected.GetWidth() / 2.0, 1.0);
  }
  EXPECT_NEAR(PrinterScale(203, 96), 2.11, 0.005);
}

TEST_F(LabelLayoutTest, TheBarsStartBelowTheLinesByMode) {
  struct Case {
    LabelMode mode;
    bool extra_line;
    double advance;
    std::size_t text_lines;
  };
  // The advance is the gap in millimetres between the last text line and the bars. At 96 dots 0.5,
  // 1.0 and 1.5 mm become 2, 4 and 6 pixels. The line counts leave out empty lines and, outside
  // the direct mode, the last line, which goes under the bars: the pack's five lines less both
  // give 3.
  const Case cases[] = {{LabelMode::kDirect, false, 1.0, 4}, {LabelMode::kDirect, true, 0.5, 4},
                        {LabelMode::kRelease, false, 0.5, 5}, {LabelMode::kStockOut, false, 1.0, 4},
                        {LabelMode::kPack, false, 1.5, 3}};
  for (const Case& c : cases) {
    LabelLook look = Look(c.mode);
    look.extra_line = c.extra_line;
    const LabelDrawing drawing = LayOutLabel(dc_, look, 96, 1);
    // Empty lines after line 0 take no space: the remark, the pack's line 2.
    ASSERT_EQ(drawing.lines.size(), c.text_lines) << static_cast<int>(c.mode);
    const PlacedText& last = drawing.lines.back();
    EXPECT_EQ(drawing.bar_top, last.at.y + last.size.GetHeight() + std::lround(c.advance * drawing.unit));
    ASSERT_FALSE(drawing.bars.empty()) << drawing.symbol.error;
    EXPECT_EQ(drawing.bars.front().GetTop(), drawing.bar_top);
    EXPECT_EQ(drawing.has_readable, c.mode != LabelMode::kDirect);
    if (drawing.has_readable) {
      EXPECT_EQ(drawing.readable.text, look.lines.back());
      EXPECT_LE(drawing.bars.front().GetBottom(), drawing.readable_box.GetTop());
      const int raised = c.mode == LabelMode::kRelease ? std::lround(0.5 * drawing.unit) : 0;
      // GetBottom is the last row inside the box, hence the 1 added to reach its edge. The box
      // ends at the label's lower edge, except for a release, where it stands 2 pixels higher.
      EXPECT_EQ(drawing.readable_box.GetBottom() + 1, drawing.label.GetHeight() - raised);
    }
  }
}

TEST(LabelFontTest, StoredWeightCodesAreTheToolkitsWeightsBothWays) {
  const std::pair<int, int> pairs[] = {{90, 400}, {91, 300}, {92, 700}};
  for (const auto& [code, weight] : pairs) {
    EXPECT_EQ(WeightOfCode(code), weight);
    EXPECT_EQ(CodeOfWeight(weight), code);
  }
  // The third value is the style and the fourth the weight. Code 90 serves in both places, so
  // swapped arguments would still make a valid font; 93 as italic and 92 as bold tell them apart.
  EXPECT_EQ(TextFont({"Arial", 8, 93, 92}).GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(TextFont({"Arial", 8, 90, 92}).GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST(LabelPreviewTest, TheLabelLiesOnItsShadowInTheMiddle) {
  const wxImage preview = RenderPreview(Look(LabelMode::kDirect)).ConvertToImage();
  ASSERT_EQ(preview.GetSize(), wxSize(kPreviewWidth, kPreviewHeight));
  // 52 mm at 96 dots are 196.5 pixels and 25 mm are 94.5, rounded up to 197 and 95. This area
  // includes the shadow, which is why points 2 pixels inside its right and lower edges are grey.
  const int width = static_cast<int>(std::ceil(52 * 96 / 25.4));
  const int height = static_cast<int>(std::ceil(25 * 96 / 25.4));
  const int left = (kPreviewWidth - width) / 2;
  const int top = (kPreviewHeight - height) / 2;
  EXPECT_EQ(preview.GetRed(2, 2), 255);
  // The shadow shows right of and below the label, 5 pixels of it.
  EXPECT_EQ(preview.GetRed(left + width - 2, top + height / 2), 128);
  EXPECT_EQ(preview.GetRed(left + width / 2, top + height - 2), 128);
  EXPECT_EQ(preview.GetGreen(left + width - 2, top + height / 2), 128);
  // Inside the label: white, and no green of the mask left anywhere.
  EXPECT_EQ(preview.GetRed(left, top + 1), 255);
  // White also has green at 255, so a pixel counts as mask only when its red is 0 as well.
  for (int y = 0; y < kPreviewHeight; ++y)
    for (int x = 0; x < kPreviewWidth; ++x)
      ASSERT_FALSE(preview.GetGreen(x, y) == 255 && preview.GetRed(x, y) == 0) << x << "," << y;
}

// The scanner reads from the preview what the bar code carries: the charge
// in Code 39, the controller's digits in Code 128.
TEST(LabelPreviewTest, AScannerReadsTheBarCodeOfThePreview) {
  // Saving as PNG needs the handler, which may be registered already; wxImage takes ownership of
  // the new one.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  const std::string digits = ControllerDigits();
  const std::pair<LabelMode, std::string> cases[] = {{LabelMode::kDirect, "B204718"},
                                                     {LabelMode::kRelease, digits},
                                                     {LabelMode::kStockOut, digits},
                                                     {LabelMode::kPack, digits}};
  for (const auto& [mode, content] : cases) {
    // Not const, because Rescale changes the image in place. Nearest quality copies pixels, so the
    // bars keep hard edges without grey between them.
    wxImage preview = RenderPreview(Look(mode)).ConvertToImage();
    const std::filesystem::path file =
        ui::testing::PrivateFolder() / ("label_preview_mode" + std::to_string(static_cast<int>(mode)) + ".png");
    const std::string path = file.string();
    // Scanners want more than one pixel a module; each pixel becomes four.
    ASSERT_TRUE(preview.Rescale(kPreviewWidth * 4, kPreviewHeight * 4, wxIMAGE_QUALITY_NEAREST)
                    .SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    // Without a system bus the scanner says so on its output; only symbols count.
    const sys::testing::CommandResult scan = sys::testing::RunCommand("zbarimg --quiet '" + path + "' 2>/dev/null | grep -E '^[A-Z0-9-]+:'");
    // The scanner puts the symbology before the content. Comparing the whole output therefore also
    // checks the kind of code and that exactly one symbol was found.
    const std::string expected = std::string(mode == LabelMode::kDirect ? "CODE-39:" : "CODE-128:") + content + "\n";
    EXPECT_EQ(scan.output, expected) << path;
    EXPECT_TRUE(ui::testing::KeepScreenshot(file));
  }
}

}  // namespace
}  // namespace kelo::label

/*
 * Draws lines, text, bitmaps and embedded objects on the render target and compares the page
 * content with literal PDF operators. The fixture opens a portrait page before each test; drawing
 * calls add to the current page, and Content writes it against the fixture's document, which
 * supplies the numbers behind resource names. Layout coordinates run down from the top edge and
 * the output's run up from the bottom, so most expected numbers come from subtracting from the
 * page height. Further tests cover how fonts are chosen, measured, marked as used and shared
 * between pages. The expected names and widths need the Liberation fonts to be installed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/pdf_writer/render_target_pdf_font_true_type.h"
#include "export/pdf_writer/tests/pdf_test_support.h"
#include "export/pdf_writer/tests/target_test_support.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

namespace {

using layout::CRenderPoint;
using layout::CRenderRectangle;
using testing::FontStyles;

// Starts the content of a page. A layout unit becomes 0.72 points, a hundredth of an inch, so the
// later operators can keep layout units.
constexpr char kScaleLine[] = "0.720000 0 0 0.720000 0 0 cm\n";

class PdfTargetTest : public ::testing::Test {
 protected:
  void SetUp() override { NewPage(CRenderRectangle(0, 0, 827, 1169)); }

  // The page comes first and its rectangle second, because the rectangle belongs to the page just
  // opened. Its height is what vertical positions are flipped against.
  void NewPage(const CRenderRectangle& rectangle) {
    target_->NewPage();
    target_->SetPageRectangle(rectangle);
  }

  // The current page's content as written into the document.
  std::string Content() { return testing::Written(target_->GetContent(), &document_); }

  CPdfDocument document_;
  CManagedObjectPtr<CRenderTargetPdfFontTrueType> target_ = new CRenderTargetPdfFontTrueType;
};

// A bold border is still a line of one unit, in black.
TEST_F(PdfTargetTest, ALineIsFlippedAgainstTheBottomEdge) {
  CManagedObjectPtr<layout::CRenderStyleBorder> border = new layout::CRenderStyleBorder;
  border->Set(5, 0x0000FF);
  EXPECT_TRUE(target_->DrawLine(CRenderPoint(10, 20), CRenderPoint(110, 20), border));
  // On a page 1169 high, y = 20 becomes 1169 - 20 - 1 = 1148. On the landscape page below it
  // becomes 827 - 20 - 1 = 806.
  EXPECT_EQ(Content(), std::string(kScaleLine) + "10 1148 m\n110 1148 l\nS\n");
  NewPage(CRenderRectangle(0, 0, 1169, 827));
  // A missing border style is no error; the line comes out as it does with one.
  target_->DrawLine(CRenderPoint(10, 20), CRenderPoint(110, 20), nullptr);
  EXPECT_EQ(Content(), std::string(kScaleLine) + "10 806 m\n110 806 l\nS\n");
}

TEST_F(PdfTargetTest, NothingIsDrawnBeforeTheFirstPage) {
  // The fixture's target already has a page, so a new one is needed to see the state before
  // NewPage.
  CManagedObjectPtr<CRenderTargetPdfFontTrueType> fresh = new CRenderTargetPdfFontTrueType;
  auto styles = FontStyles("Helvetica", 10);
  const layout::BitmapInfo header = testing::BitmapHeader(1, 1);
  const BYTE pixel[4] = {};
  EXPECT_FALSE(fresh->DrawLine(CRenderPoint(0, 0), CRenderPoint(1, 1), nullptr));
  EXPECT_FALSE(fresh->DrawText("A", CRenderRectangle(0, 0, 10, 10), styles));
  EXPECT_FALSE(fresh->DrawBitmap(&header, pixel, CRenderRectangle(0, 0, 10, 10), styles));
  EXPECT_EQ(fresh->GetContent(), nullptr);
  // This target has a page, so here it is the null text that is refused.
  EXPECT_FALSE(target_->DrawText(nullptr, CRenderRectangle(0, 0, 10, 10), styles));
}

// The baseline lies the descent (3 units at size 10) and one unit above
// the bottom edge.
TEST_F(PdfTargetTest, TextWithItsFontPositionAndEscapedString) {
  auto styles = FontStyles("Helvetica", 10);
  EXPECT_TRUE(target_->DrawText("A(b)", CRenderRectangle(100, 186, 130, 200), styles));
  // The name is taken from the document and not written out, because it depends on the object
  // number. Asking for the reference also makes sure that the font is registered before the
  // content is written.
  const std::string name = document_.GetReference(target_->GetPdfFont(styles->GetFont()))->GetResourceName();
  // The bottom edge 200 becomes 1169 - 200 = 969; one unit and the descent of 3 give 973.
  EXPECT_EQ(Content(), std::string(kScaleLine) + "BT\n/" + name + " 10 Tf\n100 973 Td\n(A\\(b\\)) Tj\nET\n");
  // The height is the size 10 plus 1 plus the descent of 3.
  EXPECT_EQ(target_->GetTextHeight("A(b)", styles), 14);
  EXPECT_EQ(target_->GetFontHeight("A(b)", styles), 3);
}

// Drawing still succeeds when no font is found for the face: the text is placed and shown, but no
// font is selected. The descent then counts as 0, which gives the baseline 969 + 1 = 970 and the
// height 10 + 1 = 11.
TEST_F(PdfTargetTest, AFaceWithoutFontIsShownWithoutFontAndMeasuresNothing) {
  auto styles = FontStyles("Arial", 10);
  EXPECT_TRUE(target_->DrawText("A", CRenderRectangle(100, 186, 130, 200), styles));
  EXPECT_EQ(Content(), std::string(kScaleLine) + "BT\n100 970 Td\n(A) Tj\nET\n");
  EXPECT_EQ(target_->GetTextWidth("A", styles), 0);
  EXPECT_EQ(target_->GetTextHeight("A", styles), 11);
  EXPECT_EQ(target_->GetTextHeight("A", nullptr), 0);
  EXPECT_EQ(target_->GetPdfFont(styles->GetFont()), nullptr);
}

// Neither the empty string nor the box without width makes DrawText leave early; the font is
// selected and entered in the page's resources all the same.
TEST_F(PdfTargetTest, AnEmptyTextStillSelectsAndListsItsFont) {
  auto styles = FontStyles("Courier", 9);
  EXPECT_TRUE(target_->DrawText("", CRenderRectangle(0, 0, 0, 100), styles));
  const std::string content = Content();
  EXPECT_NE(content.find(" 9 Tf\n"), std::string::npos) << content;
  EXPECT_NE(content.find("() Tj\nET\n"), std::string::npos) << content;
  EXPECT_NE(target_->GetPage()->FindEntry("Resources"), nullptr);
}

TEST_F(PdfTargetTest, WidthsAreMeasuredAtTheSizePlusOneAndMarkNothing) {
  auto styles = FontStyles("Helvetica", 10);
  // The product is 14.652 and the fraction is cut off.
  EXPECT_EQ(target_->GetTextWidth("AA", styles), 14);  // 666 * 2 * 11 / 1000
  EXPECT_EQ(target_->GetTextWidth(nullptr, styles), 0);
  CPdfFontFileTrueTypeSubSet* file = target_->GetFontFile(styles->GetFont());
  ASSERT_NE(file, nullptr);
  // Measuring must leave no trace: a character marked as used would get a width in the written
  // font, and an entry in the resources would list a font the page does not show.
  EXPECT_FALSE(file->IsUsed('A'));
  EXPECT_EQ(target_->GetPage()->FindEntry("Resources"), nullptr);
  // Italic (flags 2) is the regular variant; bold its own.
  EXPECT_EQ(target_->GetFontFile(FontStyles("Helvetica", 10, 2)->GetFont()), file);
  EXPECT_NE(target_->GetFontFile(FontStyles("Helvetica", 10, 1)->GetFont()), file);
}

// Each page is added to the document before the next one is opened. The font is written with the
// document, when the characters of both pages are known.
TEST_F(PdfTargetTest, TextsOfTwoPagesShareOneFontDictionary) {
  auto styles = FontStyles("Helvetica", 10);
  target_->DrawText("AB", CRenderRectangle(0, 0, 20, 20), styles);
  target_->AddPageTo(document_);
  NewPage(CRenderRectangle(0, 0, 827, 1169));
  target_->DrawText("Z", CRenderRectangle(0, 0, 20, 20), styles);
  target_->AddPageTo(document_);
  testing::MemorySpout spout;
  ASSERT_TRUE(document_.Write(&spout, true));
  const std::string& file = spout.bytes;
  // The first and the last match are the same, so the font dictionary is not repeated for the
  // second page.
  EXPECT_EQ(file.find("/Subtype /TrueType"), file.rfind("/Subtype /TrueType"));
  // The range runs from A (65) to Z (90), 26 entries: two for A and B, 23 zeros for the characters
  // from C to Y that no page uses, and one for Z.
  std::string widths = "/Widths [666 666";
  for (int i = 0; i < 23; ++i) widths += " 0";
  widths += " 610]\n";
  EXPECT_NE(file.find("/FirstChar 65\n/LastChar 90\n" + widths), std::string::npos);
  // The page size is that of A4 in points and not the scaled rectangle, which would give 827 x
  // 0.72 = 595.44. The odd last digits come from 32-bit floats printed with six decimals.
  EXPECT_NE(file.find("/MediaBox [0.000000 0.000000 595.280029 841.890015]"), std::string::npos);
}

TEST_F(PdfTargetTest, TextTheCodePageCannotHoldUsesTheCompositeFont) {
  // Sets the code page that the bytes passed to DrawText are read in. It has to stay in scope
  // while the texts are converted, drawn and measured.
  testing::AnsiCodePage page(1251);
  auto styles = FontStyles("Helvetica", 10);
  const std::string russian = testing::Ansi("\xD0\xB6\xD0\xB6\xD1\x91");  // жжё
  ASSERT_EQ(russian.size(), 3u);
  target_->DrawText(russian.c_str(), CRenderRectangle(0, 0, 20, 20), styles);
  const std::string content = Content();
  // Codes are given out in order of first use and written as four hex digits. The first letter
  // gets 1 and repeats it, the next new one gets 2, which the check on GetCharacter maps back to
  // U+0451.
  EXPECT_NE(content.find("<000100010002> Tj\n"), std::string::npos) << content;
  CPdfFontFileTrueTypeSubSet* file = target_->GetFontFile(styles->GetFont());
  EXPECT_EQ(file->GetCharacter(2), 0x451u);
  EXPECT_GT(target_->GetTextWidth(russian.c_str(), styles), 0);
  // Latin text of the same code page stays with the simple font.
  target_->DrawText("Abc", CRenderRectangle(0, 0, 20, 20), styles);
  // The choice is made for each text and not for the whole font: this one is shown as a plain
  // string in parentheses, on the same page as the hex string.
  EXPECT_NE(Content().find("(Abc) Tj\n"), std::string::npos);
}

TEST_F(PdfTargetTest, WinAnsiCharactersOfTheUpperControlRangeKeepTheirGlyphs) {
  auto styles = FontStyles("Helvetica", 10);
  // The euro sign and the quotation marks are 0x80, 0x84 and 0x93 in 1252.
  EXPECT_GT(target_->GetTextWidth("\x80\x84\x93", styles), 0);
  target_->DrawText("\x80", CRenderRectangle(0, 0, 20, 20), styles);
  EXPECT_NE(Content().find("(\x80) Tj\n"), std::string::npos);
  // The glyph is found under the byte code 0x80, not under the euro sign's Unicode value U+20AC.
  EXPECT_TRUE(target_->GetFontFile(styles->GetFont())->FindGlyph(0x80).has_value());
}

// The checks show that slot 2 belongs to regular Courier and slot 3 to its bold variant. The sans
// file put into slot 2 must win over the usual mono one, while the missing file in slot 3 must not
// leave the face without a font.
TEST_F(PdfTargetTest, AConfiguredFontFileComesFirstAndAMissingOneFallsBack) {
  const std::vector<std::string> sans = FindFontFiles(0);
  ASSERT_FALSE(sans.empty());
  target_->SetFontFileName(2, sans.front());
  target_->SetFontFileName(3, "/nonexistent/font.ttf");
  EXPECT_EQ(target_->GetFontFile(FontStyles("Courier", 10)->GetFont())->GetName(6), "LiberationSans");
  EXPECT_EQ(target_->GetFontFile(FontStyles("Courier", 10, 1)->GetFont())->GetName(6), "LiberationMono-Bold");
}

TEST_F(PdfTargetTest, ABitmapIsStretchedOverItsRectangle) {
  const layout::BitmapInfo header = testing::BitmapHeader(2, 2);
  const BYTE pixels[16] = {};
  auto styles = FontStyles("Helvetica", 10);
  EXPECT_TRUE(target_->DrawBitmap(&header, pixels, CRenderRectangle(50, 100, 450, 400), styles));
  const std::string content = Content();
  // The matrix stretches the unit square of an image to 400 x 300 and moves its lower left corner
  // to x = 50, y = 1169 - 400 = 769. Unlike for a line, no further unit is subtracted.
  EXPECT_EQ(content.substr(0, content.find(" Do\n")), std::string(kScaleLine) + "q\n400 0 0 300 50 769 cm\n/N1");
  EXPECT_EQ(content.substr(content.find(" Do\n")), " Do\nQ\n");
  layout::BitmapInfo short_size = header;
  // Two by two pixels of 4 bytes need 16, so this is one byte too few.
  short_size.biSizeImage = 15;
  EXPECT_FALSE(target_->DrawBitmap(&short_size, pixels, CRenderRectangle(50, 100, 450, 400), styles));
  EXPECT_FALSE(target_->DrawBitmap(&header, nullptr, CRenderRectangle(50, 100, 450, 400), styles));
  // The two refused bitmaps added nothing, not even a state save without its restore.
  EXPECT_EQ(Content(), content);
}

// Fills the object's bitmap with one colour and notes the size asked for.
class FillingRasterizer : public CObjectRasterizer {
 public:
  bool Draw(IUnknown* object, ULONG aspect, ULONG index, LONG width, LONG height, BYTE* pixels) override {
    asked = std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(aspect) + "/" +
            std::to_string(index);
    // Writes 4 bytes for each pixel into the caller's buffer. The cast makes the product be
    // computed in size_t and not in the narrower LONG.
    std::memset(pixels, 0x7F, 4 * static_cast<size_t>(width) * height);
    return true;
  }
  std::string asked;
};

// A minimal COM object that offers no interfaces. It lives on the test's stack, so the counts are
// constant and Release must not delete it.
class SomeObject : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

TEST_F(PdfTargetTest, AnEmbeddedObjectIsRasterisedAtTwicePixelsPerUnit) {
  SomeObject chart;
  CManagedObjectPtr<layout::CRenderStyles> styles = new layout::CRenderStyles;
  styles->SetObject(new layout::CRenderStyleObject(1, 1));
  // Without a rasteriser nothing is drawn.
  EXPECT_FALSE(target_->DrawObject(&chart, CRenderRectangle(50, 100, 450, 400), styles));
  // Without a rasteriser the call fails before the state save is written, unlike for the box
  // without room below.
  EXPECT_EQ(Content(), kScaleLine);

  FillingRasterizer rasterizer;
  target_->SetObjectRasterizer(&rasterizer);
  EXPECT_TRUE(target_->DrawObject(&chart, CRenderRectangle(50, 100, 450, 400), styles));
  // The box is 450 - 50 = 400 wide and 400 - 100 = 300 high, and both are doubled for the bitmap.
  // The matrix checked next still uses the undoubled size. The pair 1/1 is what the style object
  // was given.
  EXPECT_EQ(rasterizer.asked, "800x600 1/1");
  const std::string content = Content();
  EXPECT_EQ(content.substr(0, content.find(" Do\n")), std::string(kScaleLine) + "q\n400 0 0 300 50 769 cm\n/N1");
  // A box without room gets only the state save and restore.
  NewPage(CRenderRectangle(0, 0, 827, 1169));
  // Left and right are both 50, so the width is 0. The call answers false, yet the save and
  // restore are in the content and cancel each other.
  EXPECT_FALSE(target_->DrawObject(&chart, CRenderRectangle(50, 100, 50, 400), styles));
  EXPECT_EQ(Content(), std::string(kScaleLine) + "q\nQ\n");
  EXPECT_FALSE(target_->DrawObject(&chart, CRenderRectangle(50, 100, 450, 400), nullptr));
}

// The answer tells whether the style has a background to fill, while the content stays at its
// first line in both cases.
TEST_F(PdfTargetTest, BackgroundsAreNotPaintedButAnswered) {
  CManagedObjectPtr<layout::CRenderStyles> styles = new layout::CRenderStyles;
  EXPECT_FALSE(target_->FillBackground(CRenderRectangle(0, 0, 10, 10), styles));
  styles->GetBackground(true)->SetColor(layout::kColorLightGrey);
  EXPECT_TRUE(target_->FillBackground(CRenderRectangle(0, 0, 10, 10), styles));
  EXPECT_EQ(Content(), kScaleLine);
  EXPECT_FALSE(target_->IsMonochrome());
}

}  // namespace
}  // namespace kelo::pdf

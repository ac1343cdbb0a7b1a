/*
 * Checks the text that content operators, pages, their resources and images produce when each is
 * written on its own. The tests build objects by hand, pass them to Written, which answers the
 * output or "<failed>", and compare it with literal PDF text. Where a name or reference appears, a
 * document is passed along. It numbers objects in the order they are registered or first met while
 * writing, so the order of calls decides names such as N1 and references such as 2 0 R. The image
 * tests start from a bitmap header built in memory and check which sizes are taken and how samples
 * are reordered.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_dictionary_page.h"
#include "export/pdf_writer/pdf_object_dictionary_stream_external_object_image.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_graphic_content.h"
#include "export/pdf_writer/pdf_object_image_bitmap.h"
#include "export/pdf_writer/tests/pdf_test_support.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

namespace {

using testing::Written;

// A 44-byte bitmap header of a bottom-up bitmap.
std::vector<BYTE> Header(LONG width, LONG height, DWORD size_image, WORD bits = 32) {
  // The vector starts zeroed, so the fields not copied below, among them the compression at offset
  // 16, stay 0. The copies go to fixed byte offsets and therefore do not depend on how a struct
  // would be padded.
  std::vector<BYTE> header(kBitmapHeaderSize);
  const DWORD size = 40;
  const WORD planes = 1;
  std::memcpy(&header[0], &size, 4);
  std::memcpy(&header[4], &width, 4);
  std::memcpy(&header[8], &height, 4);
  std::memcpy(&header[12], &planes, 2);
  std::memcpy(&header[14], &bits, 2);
  std::memcpy(&header[20], &size_image, 4);
  return header;
}

// Covers the operators in one content, so the expected text also fixes their order. Whole numbers
// come out without decimals (400), others with six (0.720000).
TEST(PdfContent, OperatorsWriteOneLineEach) {
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryPage> font = new CPdfObjectDictionaryPage;  // any registered object
  // Neither samples nor a filter are needed, because the content writes the image's name and not
  // its data.
  CManagedObjectPtr<CPdfObjectDictionaryStreamExternalObject> image =
      new CPdfObjectDictionaryStreamExternalObjectImage(nullptr, nullptr);
  CManagedObjectPtr<CPdfObjectGraphicContent> content = new CPdfObjectGraphicContent;
  content->Add(new CPdfObjectGraphicObjectOperatorCtmModify(
      new CPdfObjectGraphicObjectOperandMatrix(0.72, 0.0, 0.0, 0.72, 0.0, 0.0)));
  content->Add(new CPdfObjectGraphicObjectOperatorGraphicStateSave);
  content->Add(new CPdfObjectGraphicObjectOperatorCtmModify(
      new CPdfObjectGraphicObjectOperandMatrix(400, 0, 0, 300, 50, 769)));
  content->Add(new CPdfObjectGraphicObjectOperatorExternalObject(
      new CPdfObjectGraphicObjectOperandStreamExternalObject(image)));
  content->Add(new CPdfObjectGraphicObjectOperatorGraphicStateRestore);
  content->Add(new CPdfObjectGraphicObjectOperatorTextBegin);
  content->Add(new CPdfObjectGraphicObjectOperatorTextFont(new CPdfObjectGraphicObjectOperandFont(font, 10)));
  content->Add(new CPdfObjectGraphicObjectOperatorTextPosition(new CPdfObjectGraphicObjectOperandPosition(100, 970)));
  content->Add(new CPdfObjectGraphicObjectOperatorTextShow(
      new CPdfObjectGraphicObjectOperandText(new CPdfObjectString("A(b)\\", true))));
  content->Add(new CPdfObjectGraphicObjectOperatorTextEnd);
  content->Add(new CPdfObjectGraphicObjectOperatorPathMove(new CPdfObjectGraphicObjectOperandPosition(10, 1148)));
  content->Add(new CPdfObjectGraphicObjectOperatorPathLine(new CPdfObjectGraphicObjectOperandPosition(110, 1148)));
  content->Add(new CPdfObjectGraphicObjectOperatorPathStroke);
  // A null operator is refused and leaves nothing in the output compared below.
  EXPECT_FALSE(content->Add(nullptr));
  // The image is met first while writing and becomes N1, the font second and becomes N2, although
  // the font was created first. In the shown string the parentheses and the backslash each gain a
  // backslash in front.
  EXPECT_EQ(Written(content, &document),
            "0.720000 0 0 0.720000 0 0 cm\nq\n400 0 0 300 50 769 cm\n/N1 Do\nQ\nBT\n/N2 10 Tf\n100 970 Td\n"
            "(A\\(b\\)\\\\) Tj\nET\n10 1148 m\n110 1148 l\nS\n");
  // A name set by hand takes the place of the one made from the object number, even after the
  // image has been written as N1.
  image->SetName("Logo");
  CManagedObjectPtr<CPdfObjectGraphicObjectOperatorExternalObject> named =
      new CPdfObjectGraphicObjectOperatorExternalObject(new CPdfObjectGraphicObjectOperandStreamExternalObject(image));
  EXPECT_EQ(Written(named, &document), "/Logo Do\n");
}

// One operator that cannot be written fails the whole content, although the operators before and
// after it are complete.
TEST(PdfContent, AnOperatorWithoutItsOperandFailsTheContent) {
  CManagedObjectPtr<CPdfObjectGraphicContent> content = new CPdfObjectGraphicContent;
  content->Add(new CPdfObjectGraphicObjectOperatorGraphicStateSave);
  content->Add(new CPdfObjectGraphicObjectOperatorPathMove(nullptr));
  content->Add(new CPdfObjectGraphicObjectOperatorGraphicStateRestore);
  EXPECT_EQ(Written(content), "<failed>");
  // A font operand needs the document for the font's name.
  CManagedObjectPtr<CPdfObjectDictionaryPage> font = new CPdfObjectDictionaryPage;
  // No document is passed here, so there is no object number to make the name from.
  EXPECT_EQ(Written(new CPdfObjectGraphicObjectOperatorTextFont(new CPdfObjectGraphicObjectOperandFont(font, 9))),
            "<failed>");
}

TEST(PdfPage, TextOnlyResourcesAreReferencesAndAFontIsListedOnce) {
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryPage> font = new CPdfObjectDictionaryPage;
  CManagedObjectPtr<CPdfObjectDictionaryPage> page = new CPdfObjectDictionaryPage;
  EXPECT_TRUE(page->AddFont(font));
  // The second call finds the font already listed and answers false; the output below has one
  // entry for it.
  EXPECT_FALSE(page->AddFont(font));
  EXPECT_FALSE(page->AddFont(nullptr));
  // Registering the page before anything is written gives it number 1. Adding the font above took
  // no number, since no document was involved. Without this line the numbers below would start at
  // 1 with the resources.
  document.GetReference(page);
  // page 1, resources 2, font dictionary 3, font 4
  EXPECT_EQ(Written(page, &document), "<< /Type /Page\n/Resources 2 0 R\n>>\n");
  // Each Written call goes one level deeper. Numbers given in an earlier call are kept, so the
  // sequence 2, 3, 4 depends on writing the page first, then the resources, then the font
  // dictionary.
  EXPECT_EQ(Written(page->GetDictionary("Resources", false, false), &document), "<< /Font 3 0 R\n>>\n");
  EXPECT_EQ(Written(page->GetDictionary("Resources", false, false)->GetDictionary("Font", false, false), &document),
            "<< /N4 4 0 R\n>>\n");
}

// The kind of resource added first decides the form: with the image first, the resources stand
// inside the page, while a font first makes them a separate object, as in the test before.
TEST(PdfPage, AnImageFirstMakesInlineResourcesWithAFontDictionaryByReference) {
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryStreamExternalObject> image =
      new CPdfObjectDictionaryStreamExternalObjectImage(nullptr, nullptr);
  CManagedObjectPtr<CPdfObjectDictionaryPage> font = new CPdfObjectDictionaryPage;
  CManagedObjectPtr<CPdfObjectDictionaryPage> page = new CPdfObjectDictionaryPage;
  page->AddExternalObject(image);
  page->AddFont(font);
  page->SetMediaBox(new CPdfObjectArrayRectangle(0, 0, 1169, 827));
  // The page itself is not registered here, so the image takes number 1 and the font dictionary
  // number 2. The font gets none yet, because its dictionary is referenced and not written out.
  EXPECT_EQ(Written(page, &document),
            "<< /Type /Page\n/Resources << /XObject << /N1 1 0 R\n>>\n/Font 2 0 R\n>>\n/MediaBox [0 0 1169 827]\n>>\n");
}

// Both pages are written against one document, which keeps the font's number, and the resource
// name is made from that number. Different names would make text on one page refer to a font its
// resources do not list.
TEST(PdfPage, TheSameFontOnTwoPagesHasOneName) {
  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryPage> font = new CPdfObjectDictionaryPage;
  std::string fonts[2];
  for (std::string& text : fonts) {
    CManagedObjectPtr<CPdfObjectDictionaryPage> page = new CPdfObjectDictionaryPage;
    page->AddFont(font);
    text = Written(page->GetDictionary("Resources", false, false)->GetDictionary("Font", false, false), &document);
  }
  EXPECT_EQ(fonts[0], fonts[1]);
}

TEST(PdfImage, SamplesAreRgbFromTheTopRow) {
  const BYTE one_pixel[] = {0x10, 0x20, 0x30, 0xFF};
  CManagedObjectPtr<CPdfObjectImageBitmap> single = CPdfObjectImageBitmap::Copy(Header(1, 1, 4).data(), one_pixel);
  ASSERT_TRUE(single);
  // The pixel is stored as blue 0x10, green 0x20, red 0x30 and a fourth byte. The output turns the
  // order round and drops the fourth byte.
  EXPECT_EQ(Written(single), "\x30\x20\x10");

  // The bottom row comes first in a bitmap; it is black, the top one white.
  const BYTE two_by_two[] = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
  CManagedObjectPtr<CPdfObjectImageBitmap> square = CPdfObjectImageBitmap::Copy(Header(2, 2, 16).data(), two_by_two);
  ASSERT_TRUE(square);
  // The explicit length 12 (2 x 2 pixels of 3 samples) is needed because the string holds zero
  // bytes, at which a plain literal would end.
  EXPECT_EQ(Written(square), std::string("\xFF\xFF\xFF\xFF\xFF\xFF\0\0\0\0\0\0", 12));

  CPdfDocument document;
  CManagedObjectPtr<CPdfObjectDictionaryStreamExternalObjectImage> xobject =
      new CPdfObjectDictionaryStreamExternalObjectImage(square, new CPdfObjectFilterFlate);
  const std::string text = Written(xobject, &document);
  // The comparison stops before the data, whose compressed bytes are not fixed here. The length is
  // a reference to an object of its own, the first one this document numbers.
  EXPECT_EQ(text.substr(0, text.find("stream\n")),
            "<< /Filter /FlateDecode\n/Length 1 0 R\n/Type /XObject\n/Subtype /Image\n/Width 2\n/Height 2\n"
            "/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n>>\n");
}

// 24-bit rows are padded to four bytes; the padding is no pixel.
TEST(PdfImage, TwentyFourBitBitmapsGiveTheSameSamples) {
  // Two pixels take 6 bytes and are padded to 8, so two rows make the 16 bytes given in the
  // header. A reader that took the padding for pixels would show 0xEE in the result.
  const BYTE rows[] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0xEE, 0xEE,   // bottom row, two pixels, padding
                       0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xEE, 0xEE};  // top row
  CManagedObjectPtr<CPdfObjectImageBitmap> image = CPdfObjectImageBitmap::Copy(Header(2, 2, 16, 24).data(), rows);
  ASSERT_TRUE(image);
  EXPECT_EQ(Written(image), "\x03\x02\x01\x06\x05\x04\x30\x20\x10\x60\x50\x40");
}

// A 4 x 4 bitmap of 32 bits needs 4 x 4 x 4 = 64 bytes. A header that gives 64 or more is taken;
// 63 and 0 are refused, and so are a zero width and a negative height. With a width of 0x40000000
// one row is 2^32 bytes, which 32-bit arithmetic would wrap to 0 and so let pass as fitting.
TEST(PdfImage, BitmapsWhoseSizeDoesNotCoverThePixelsAreRefused) {
  const std::vector<BYTE> pixels(64, 0x80);
  struct Case {
    LONG width;
    LONG height;
    DWORD size_image;
    bool accepted;
  } cases[] = {
      {4, 4, 64, true}, {4, 4, 100, true}, {4, 4, 63, false}, {4, 4, 0, false},
      {0, 4, 64, false}, {4, -4, 64, false}, {0x40000000, 4, 64, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<bool>(CPdfObjectImageBitmap::Copy(Header(c.width, c.height, c.size_image).data(),
                                                            pixels.data())),
              c.accepted)
        << c.width << "x" << c.height << " " << c.size_image;
  }
  EXPECT_FALSE(CPdfObjectImageBitmap::Copy(Header(4, 4, 64).data(), nullptr));
  EXPECT_FALSE(CPdfObjectImageBitmap::Copy(Header(4, 4, 64, 16).data(), pixels.data())) << "16 bits a pixel";
  // Three pixels of 3 bytes make 9, padded to 12. Two rows need 24 bytes, one more than the header
  // gives.
  EXPECT_FALSE(CPdfObjectImageBitmap::Copy(Header(3, 2, 23, 24).data(), pixels.data())) << "padded rows of 12";
  // Adopt takes the samples without a header and has the same demand of 4 bytes a pixel: 2 x 2 x 4
  // = 16.
  EXPECT_FALSE(CPdfObjectImageBitmap::Adopt(2, 2, std::vector<BYTE>(15)));
  EXPECT_TRUE(CPdfObjectImageBitmap::Adopt(2, 2, std::vector<BYTE>(16)));
}

}  // namespace
}  // namespace kelo::pdf

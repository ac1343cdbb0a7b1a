// A page laid out by the print layout and drawn on the PDF target: a
// bordered table of texts becomes a page that the checker accepts and
// whose text comes back.
#include <gtest/gtest.h>

#include <fcntl.h>

#include "export/layout/render_content_string.h"
#include "export/layout/render_div_with_content.h"
#include "export/layout/render_div_with_table.h"
#include "export/layout/render_page.h"
#include "export/pdf_writer/pdf_spout_file.h"
#include "export/pdf_writer/render_target_pdf_font_true_type.h"
#include "export/pdf_writer/tests/pdf_test_support.h"
#include "export/pdf_writer/tests/target_test_support.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace layout;

// The face and the flags select the font variant, and flag 1 makes the cell bold. The text is
// 8-bit, in the encoding the target draws with.
CManagedObjectPtr<CRenderDivWithContent> Cell(const char* text, ULONG flags) {
  CManagedObjectPtr<CRenderStyles> styles = testing::FontStyles("Helvetica", 11, flags);
  styles->SetPadding(new CRenderStylePadding(2, 0, 2, 0));
  return new CRenderDivWithContent(new CRenderContentString(text), styles);
}

TEST(PdfLayout, ATableLaidOutOnThePdfTargetIsAValidPage) {
  testing::TempFolder folder;
  const auto path = folder.Path() / "table.pdf";
  // Single bytes of Windows-1252, such as \x80 for the euro sign; the same texts are expected back
  // as UTF-8 at the end.
  const char* texts[2][2] = {{"Programm", "Gr\xF6\xDF" "e"}, {"Universal 134 \xB0" "C", "12,5 \x80"}};
  {
    // The inner block ends the life of spout, document and target before the outside tools open
    // the file.
    CManagedObjectPtr<CRenderTargetPdfFontTrueType> target = new CRenderTargetPdfFontTrueType;
    const CRenderRectangle sheet(0, 0, 1169, 827);
    target->NewPage();
    target->SetPageRectangle(sheet);
    // One border object serves for the five places that take one.
    CManagedObjectPtr<CRenderStyleBorder> line = new CRenderStyleBorder(1, kColorBlack);
    CManagedObjectPtr<CRenderStyles> table_styles = new CRenderStyles;
    table_styles->SetBorders(new CRenderStyleBorders(line, line, line, line, line));
    table_styles->SetMargin(new CRenderStyleMargin(50, 50, 50, 50));
    CManagedObjectPtr<CRenderDivWithTable> table = new CRenderDivWithTable(table_styles);
    for (int row = 0; row < 2; ++row) {
      // The comparison becomes the flags of the cell: 1, hence bold, in the first row and 0 in the
      // second.
      for (int column = 0; column < 2; ++column) table->SetLine(row, column, Cell(texts[row][column], row == 0), nullptr);
    }
    CManagedObjectPtr<CRenderPage> page = new CRenderPage(sheet);
    page->SetRoot(table);
    // Layout goes first and needs the target, whose fonts decide how large the texts are; Draw
    // then puts the result on the same target. Both belong between NewPage, which opens the page,
    // and AddPageTo, which hands it to the document.
    ASSERT_TRUE(page->Render(target));
    ASSERT_TRUE(page->Draw(target));
    CPdfDocument document;
    ASSERT_TRUE(target->AddPageTo(document));
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0);
    CPdfSpoutFile spout(descriptor, true);
    ASSERT_TRUE(document.Write(&spout, true));
  }
  // The exit status is 0 only if qpdf finds neither errors nor warnings.
  const testing::CommandResult check = testing::RunCommand("qpdf --check " + testing::Quoted(path));
  EXPECT_EQ(check.status, 0) << check.output;
  const testing::CommandResult text = testing::RunCommand("pdftotext -enc UTF-8 " + testing::Quoted(path) + " -");
  EXPECT_EQ(text.status, 0) << text.output;
  // Each cell is looked for by itself, because the order and spacing of table cells in extracted
  // text are up to the tool.
  for (const char* expected : {"Programm", "Gr\xC3\xB6\xC3\x9F" "e", "Universal 134 \xC2\xB0" "C", "12,5 \xE2\x82\xAC"}) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
  }
}

}  // namespace
}  // namespace kelo::pdf

// The process record laid out by the stages on the PDF target: a file that
// the checker accepts, with the record's pages, titles, report text and
// footer as the text extractor reads them back.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <regex>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_spout_file.h"
#include "export/pdf_writer/render_target_pdf_font_true_type.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/tests/record_layout.h"

namespace kelo::layout {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

// A4 on its side, 11.69 by 8.27 inches, in hundredths of an inch.
const CRenderRectangle kA4Landscape(0, 0, 1169, 827);

// Each laid-out page becomes a page of the document.
class CPdfPages : public CPrintPageSink {
 public:
  // Keeps references only, so target and document must outlive this sink.
  CPdfPages(pdf::CRenderTargetPdf& target, pdf::CPdfDocument& document) : target_(target), document_(document) {}
  bool BeginPage(ULONG) override {
    // The page has to be opened before its rectangle is set; a false result tells the caller that
    // no page could be begun.
    if (!target_.NewPage()) return false;
    target_.SetPageRectangle(kA4Landscape);
    return true;
  }
  void EndPage(ULONG, LONG result) override {
    // Counts a page only if its layout did not fail and the document took it, so added() is the
    // number of pages in the document and not the number begun.
    if (result >= 0 && target_.AddPageTo(document_)) ++added_;
  }
  int added() const { return added_; }

 private:
  pdf::CRenderTargetPdf& target_;
  pdf::CPdfDocument& document_;
  int added_ = 0;
};

TEST(PdfPrintout, AProcessRecordBecomesAValidDocumentWhoseTextReadsBack) {
  kelo::sys::testing::TempFolder folder{"kelo_stages_pdf"};
  const std::filesystem::path path = folder / "record.pdf";
  {
    // The inner block ends before the tools run, so spout, document and process are destroyed by
    // the time the file is read. The folder is declared outside and keeps the path alive for them.
    test::CRecordFile file;
    CKeloStorage record = test::BuildEdgeRecord(file);
    CKeloStorage settings = CKeloStorage::CreateTemporary(smfSingleWriter);
    test::CRecordLayoutProcess process;
    process.Begin();
    ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
    ASSERT_TRUE(process.SetSettings(settings.GetUnknown()));
    CManagedObjectPtr<pdf::CRenderTargetPdfFontTrueType> target = new pdf::CRenderTargetPdfFontTrueType;
    pdf::CPdfDocument document;
    CPdfPages pages(*target, document);
    const CPrintRun run = process.PrintPages(target, kA4Landscape, &pages);
    ASSERT_EQ(run.end, CPrintRun::End::kLastPage);
    EXPECT_EQ(pages.added(), 5);
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(descriptor, 0);
    pdf::CPdfSpoutFile spout(descriptor, true);
    ASSERT_TRUE(document.Write(&spout, true));
  }
  const auto check = RunCommand("qpdf --check " + Quoted(path));
  EXPECT_EQ(check.status, 0) << check.output;
  const auto info = RunCommand("pdfinfo " + Quoted(path));
  // The line feed in the pattern closes the number, so that a count such as 50 does not match.
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages:\\s+5\n"))) << info.output;
  // The lone dash sends the text to standard output, and the UTF-8 encoding fixes the bytes the
  // degree sign is searched by.
  const auto text = RunCommand("pdftotext -enc UTF-8 -layout " + Quoted(path) + " -");
  ASSERT_EQ(text.status, 0) << text.output;
  // The degree literal is split before its C, because C is a hex digit and would otherwise be read
  // as part of the escape \xB0. "Page 5" shows that the footer reached the last page.
  for (const char* expected : {"Chart", "Report", "Protocols", "Measured values", "Information", "Page 1", "Page 5",
                               "record.vrf", "\xC2\xB0" "C"}) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
  }
}

}  // namespace
}  // namespace kelo::layout

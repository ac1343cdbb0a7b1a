/*
 * Checks the PDF document writer by building small documents of one or two pages and writing them
 * to a memory sink or to a real file. One test compares a complete file byte for byte, with the
 * cross-reference offsets worked out from the expected body; others cover optional parts, page
 * lookup and sinks that refuse data. A document can be written only once, so each attempt that
 * should succeed or fail on its own builds a new document. The file tests use a descriptor and let
 * qpdf judge the result.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_dictionary_page.h"
#include "export/pdf_writer/pdf_object_graphic_content.h"
#include "export/pdf_writer/pdf_spout_file.h"
#include "export/pdf_writer/squeezer_zip.h"
#include "export/pdf_writer/tests/pdf_test_support.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

namespace {

using testing::MemorySpout;

// The three operators come out as "10 1148 m", "110 1148 l" and "S", each on its line. The
// byte-for-byte test repeats this text and the media box, so a change here has to be made there
// too.
CManagedObjectPtr<CPdfObjectDictionaryPage> NewPage() {
  CManagedObjectPtr<CPdfObjectDictionaryPage> page = new CPdfObjectDictionaryPage;
  page->SetMediaBox(new CPdfObjectArrayRectangle(0, 0, 827, 1169));
  CManagedObjectPtr<CPdfObjectGraphicContent> content = new CPdfObjectGraphicContent;
  content->Add(new CPdfObjectGraphicObjectOperatorPathMove(new CPdfObjectGraphicObjectOperandPosition(10, 1148)));
  content->Add(new CPdfObjectGraphicObjectOperatorPathLine(new CPdfObjectGraphicObjectOperandPosition(110, 1148)));
  content->Add(new CPdfObjectGraphicObjectOperatorPathStroke);
  page->SetContents(content);
  return page;
}

// The whole file of one page with an information dictionary, byte for byte:
// the objects in the order of their numbers, the table, the trailer.
TEST(PdfDocument, OnePageFileByteForByte) {
  // Asking for the information dictionary creates it, and doing so before adding the page gives it
  // number 1 in the expected body.
  CPdfDocument document;
  document.GetInformation()->SetTitle("A(1)");
  ASSERT_TRUE(document.AddPage(NewPage()));
  document.GetTrailer()->SetId("0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210");
  MemorySpout spout;
  ASSERT_TRUE(document.Write(&spout, true));

  // The page's content, compressed as the page compresses it.
  CSqueezerZipBuffer squeezer(kSqueezeLevelFastest);
  // The expected stream is squeezed here rather than stored as bytes, so it does not depend on the
  // zlib in use. The level has to match the page's, or the data would differ.
  const std::string operators = "10 1148 m\n110 1148 l\nS\n";
  ASSERT_TRUE(squeezer.Squeeze(reinterpret_cast<const BYTE*>(operators.data()), operators.size(), true));
  const std::string squeezed(squeezer.GetSqueezed().begin(), squeezer.GetSqueezed().end());
  const std::string body =
      std::string("%PDF-1.4\n%\xE4\xF6\xFC\xC4\xD6\xDC\n"
      "1 0 obj\n<< /Title (A\\(1\\))\n>>\nendobj\n"
      "2 0 obj\n<< /Type /Pages\n/Kids [3 0 R]\n/Count 1\n>>\nendobj\n"
      "3 0 obj\n<< /Type /Page\n/MediaBox [0 0 827 1169]\n/Contents 5 0 R\n/Parent 2 0 R\n>>\nendobj\n"
      "4 0 obj\n<< /Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n"
      "5 0 obj\n<< /Filter /FlateDecode\n/Length 6 0 R\n>>\nstream\n") +
      squeezed + "\nendstream\nendobj\n"
      "6 0 obj\n" + std::to_string(squeezed.size()) + "\nendobj\n";
  // This has to hold before going on, because the table's position and offsets are all taken from
  // the expected body.
  ASSERT_EQ(spout.bytes.substr(0, body.size()), body);
  const size_t xref = body.size();
  std::ostringstream table;
  table << "xref\n0 7\n0000000000 65535 f \n";
  size_t offset = 0;
  // Each search starts at the object before, as the objects stand in rising order. The first two
  // lines take 9 + 8 bytes, so object 1 gives "0000000017 00000 n ". Every entry is 20 bytes long
  // with its line feed, because readers reach entries by multiplying.
  for (int number = 1; number <= 6; ++number) {
    offset = body.find(std::to_string(number) + " 0 obj\n", offset);
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    table << line;
  }
  table << "trailer\n<< /ID [<0123456789ABCDEF0123456789ABCDEF> <FEDCBA9876543210FEDCBA9876543210>]\n"
           "/Size 7\n/Root 4 0 R\n/Info 1 0 R\n>>\nstartxref\n"
        << xref << "\n%%EOF";
  EXPECT_EQ(spout.bytes.substr(xref), table.str());
  EXPECT_EQ(document.GetFileLength(), spout.bytes.size());
  // The stream length counts the bytes between the two line feeds.
  const size_t data = spout.bytes.find("stream\n", spout.bytes.find("5 0 obj")) + 7;
  // The 10 extra characters are the line feed and "endstream".
  EXPECT_EQ(spout.bytes.substr(data, squeezed.size() + 10), squeezed + "\nendstream");
}

TEST(PdfDocument, WritesOnceAndOnlyWithObjects) {
  CPdfDocument empty;
  MemorySpout nothing;
  // The catalog alone is still a body.
  EXPECT_TRUE(empty.Write(&nothing, true));
  EXPECT_FALSE(empty.Write(&nothing, true));

  CPdfDocument incomplete;
  MemorySpout spout;
  // With false as the second argument even a new document is refused.
  EXPECT_FALSE(incomplete.Write(&spout, false));

  CPdfDocument document;
  document.AddPage(NewPage());
  MemorySpout first;
  ASSERT_TRUE(document.Write(&first, true));
  MemorySpout second;
  EXPECT_FALSE(document.Write(&second, true));
  // The second attempt must be refused before anything reaches the sink.
  EXPECT_TRUE(second.bytes.empty());
}

TEST(PdfDocument, WithoutInformationOrFormTheTrailerAndCatalogLeaveThemOut) {
  CPdfDocument document;
  document.AddPage(NewPage());
  MemorySpout spout;
  ASSERT_TRUE(document.Write(&spout, true));
  EXPECT_EQ(spout.bytes.find("/Info"), std::string::npos);
  EXPECT_EQ(spout.bytes.find("/AcroForm"), std::string::npos);
  EXPECT_EQ(spout.bytes.substr(spout.bytes.size() - 5), "%%EOF");
  // Follows the file as a reader would: the number after the last "startxref" and its line feed,
  // 10 characters in all, must lead to the table.
  const size_t start = spout.bytes.rfind("startxref\n");
  const size_t offset = std::stoul(spout.bytes.substr(start + 10));
  EXPECT_EQ(spout.bytes.compare(offset, 5, "xref\n"), 0);
}

// Index -1 means the last page, and null comes back past the end or when there are no pages. The
// pointers are compared, so the document must hand out the added objects themselves.
TEST(PdfDocument, PagesAreFoundFromTheEnd) {
  CPdfDocument document;
  EXPECT_EQ(document.GetPage(-1), nullptr);
  CManagedObjectPtr<CPdfObjectDictionaryPage> first = NewPage();
  CManagedObjectPtr<CPdfObjectDictionaryPage> second = NewPage();
  document.AddPage(first);
  document.AddPage(second);
  EXPECT_EQ(document.GetPage(-1), second.Get());
  EXPECT_EQ(document.GetPage(0), first.Get());
  EXPECT_EQ(document.GetPage(2), nullptr);
}

// Every refused write, wherever it falls, fails the document.
TEST(PdfDocument, ASinkThatRefusesFailsTheWrite) {
  MemorySpout full;
  {
    CPdfDocument document;
    document.AddPage(NewPage());
    ASSERT_TRUE(document.Write(&full, true));
  }
  // Each limit is below the full size, so at least one byte is refused. Steps of 7 place the
  // refusal in many parts of the file without trying each byte.
  for (size_t limit = 0; limit < full.bytes.size(); limit += 7) {
    CPdfDocument document;
    document.AddPage(NewPage());
    MemorySpout spout;
    spout.limit = limit;
    EXPECT_FALSE(document.Write(&spout, true)) << limit;
  }
}

class FileSpoutTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
};

TEST_F(FileSpoutTest, AFileWrittenThroughTheSinkPassesTheCheckerAndReadsBack) {
  const auto path = folder_.Path() / "one.pdf";
  // Opened for reading too, since the test reads back through the same descriptor. The block below
  // ends the sink before qpdf opens the file.
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(descriptor, 0);
  {
    CPdfSpoutFile spout(descriptor, true);
    CPdfDocument document;
    document.AddPage(NewPage());
    ASSERT_TRUE(document.Write(&spout, true));
    // Read back what was written, as the signature does.
    ASSERT_TRUE(spout.Seek(0));
    char head[8] = {};
    EXPECT_EQ(spout.Read(head, 8), 8u);
    EXPECT_EQ(std::string(head, 8), "%PDF-1.4");
    EXPECT_EQ(spout.GetPosition(), 8u);
  }
  const testing::CommandResult check = testing::RunCommand("qpdf --check " + testing::Quoted(path));
  EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(FileSpoutTest, AFileThatCannotBeWrittenFailsTheDocument) {
  const auto path = folder_.Path() / "read-only.pdf";
  { std::ofstream(path) << ""; }
  // The file is created first because this open does not create it. Writing to a read-only
  // descriptor fails even for root, which file permissions alone would not ensure.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  CPdfSpoutFile spout(descriptor, true);
  CPdfDocument document;
  document.AddPage(NewPage());
  EXPECT_FALSE(document.Write(&spout, true));
}

}  // namespace
}  // namespace kelo::pdf

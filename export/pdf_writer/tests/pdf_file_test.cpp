// A whole file of three pages written by the PDF target and read by the
// PDF tools of the system: lines, German, Polish and Russian text in the
// three font families, and a compressed image.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/pdf_writer/pdf_spout_file.h"
#include "export/pdf_writer/render_target_pdf_font_true_type.h"
#include "export/pdf_writer/tests/pdf_test_support.h"
#include "export/pdf_writer/tests/target_test_support.h"
#include "platform/sys/testing/skip_without_peer.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

namespace {

using layout::CRenderPoint;
using layout::CRenderRectangle;
using testing::CommandResult;
using testing::Quoted;
using testing::RunCommand;

// The size test expects 595.28 x 841.89 points for this rectangle. Scaling it as hundredths of an
// inch would give 8.27 * 72 = 595.44 and 11.69 * 72 = 841.68 instead.
const CRenderRectangle kPortrait(0, 0, 827, 1169);
const CRenderRectangle kLandscape(0, 0, 1169, 827);

struct Line {
  UINT code_page;
  const char* face;
  ULONG flags;
  // Serves twice: DrawPage converts it to the line's code page before drawing, and the text test
  // looks for this very string in the output of pdftotext.
  std::string utf8;
};

// Per page: its rectangle and its texts, each in its code page.
const struct {
  CRenderRectangle rectangle;
  // The literals are split after some hexadecimal escapes because such an escape takes in each hex
  // digit that follows: \xBC directly before "fbericht" would be read as \xBCfbe. The lines of the
  // first page come out as simple fonts, those of the other two as composite ones.
  std::vector<Line> lines;
} kPages[] = {
    {kPortrait,
     {{1252, "Helvetica", 1, "Pr\xC3\xBC" "fbericht \xE2\x80\x93 Sterilisation"},
      {1252, "Helvetica", 0, "\xE2\x80\x9E" "Charge 42\xE2\x80\x9C bestanden: 12,50 \xE2\x82\xAC, Gr\xC3\xB6\xC3\x9F" "e 3"},
      {1252, "Courier", 0, "Zyklus 0815 bei 134 \xC2\xB0" "C"}}},
    {kLandscape,
     {{1250, "Helvetica", 0, "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84"},
      {1250, "Helvetica", 1, "Pr\xC3\xB3" "ba zako\xC5\x84" "czona"}}},
    {kPortrait,
     {{1251, "Helvetica", 0,
       "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xD0\xB5\xD1\x89\xD1\x91 \xD1\x8D\xD1\x82\xD0\xB8\xD1\x85 "
       "\xD0\xB1\xD1\x83\xD0\xBB\xD0\xBE\xD0\xBA"},
      {1251, "Courier", 1, "\xD0\xA6\xD0\xB8\xD0\xBA\xD0\xBB 17: \xD1\x83\xD1\x81\xD0\xBF\xD0\xB5\xD1\x88\xD0\xBD\xD0\xBE"}}},
};

// A 64 x 32 bitmap, bottom-up BGRA, of a colour ramp.
std::vector<BYTE> RampPixels() {
  // A row is 64 * 4 = 256 bytes, so it needs no padding to a multiple of four. The ramps stay
  // within a byte: 4 * 63 = 252 and 8 * 31 = 248.
  std::vector<BYTE> pixels;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) pixels.insert(pixels.end(), {BYTE(4 * x), BYTE(8 * y), 0x80, 0});
  }
  return pixels;
}

// Draws a top rule, then each text with a rule right below it. NewPage comes first, and the caller
// must take the finished page with AddPageTo before the next call.
void DrawPage(CRenderTargetPdfFontTrueType& target, size_t number) {
  const auto& page = kPages[number];
  target.NewPage();
  target.SetPageRectangle(page.rectangle);
  const LONG right = page.rectangle.GetRight() - 50;
  target.DrawLine(CRenderPoint(50, 50), CRenderPoint(right, 50), nullptr);
  LONG top = 80;
  for (const Line& line : page.lines) {
    // Declared before the conversion and alive until the end of the iteration, so that converting,
    // measuring and drawing run under the same code page. The 8-bit text means other characters
    // under another one.
    testing::AnsiCodePage code_page(line.code_page);
    const std::string text = testing::Ansi(line.utf8);
    auto styles = testing::FontStyles(line.face, 14, line.flags);
    const LONG width = target.GetTextWidth(text.c_str(), styles);
    const LONG height = target.GetTextHeight(text.c_str(), styles);
    // The rectangle is exactly the measured size, so a wrong width or height from the target shows
    // up as a misplaced rule or a cramped text.
    target.DrawText(text.c_str(), CRenderRectangle(60, top, 60 + width, top + height), styles);
    target.DrawLine(CRenderPoint(50, top + height), CRenderPoint(right, top + height), nullptr);
    // One height for the text and two of space: with a height of 20 the texts would start at 80,
    // 140 and 200.
    top += 3 * height;
  }
  if (number == 0) {
    const std::vector<BYTE> pixels = RampPixels();
    const layout::BitmapInfo header = testing::BitmapHeader(64, 32);
    // The 64 x 32 bitmap goes into a rectangle of 128 x 64, twice its size in both directions.
    target.DrawBitmap(&header, pixels.data(), CRenderRectangle(600, 60, 728, 124), testing::FontStyles("Arial", 1));
  }
}

// Writes the three pages into the file; false when anything fails.
bool WriteFile(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  CPdfSpoutFile spout(descriptor, true);
  CPdfDocument document;
  CManagedObjectPtr<CRenderTargetPdfFontTrueType> target = new CRenderTargetPdfFontTrueType;
  // One target draws the three pages, so fonts carry over between them. Pages 2 and 3 both use
  // regular Helvetica as a composite font, which is why the font test counts six fonts and not 3 +
  // 2 + 2 = 7.
  for (size_t number = 0; number < std::size(kPages); ++number) {
    DrawPage(*target, number);
    if (!target->AddPageTo(document)) return false;
  }
  document.GetInformation()->SetTitle("Kelo");
  // A fixed ID keeps two runs comparable; the locale test compares the whole files byte for byte.
  document.GetTrailer()->SetId("0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210");
  return document.Write(&spout, true);
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// GoogleTest makes a new fixture for each test, so each one writes and examines a file in a folder
// of its own.
class PdfFileTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a missing or partial file.
  void SetUp() override { ASSERT_TRUE(WriteFile(path_)); }

  // Puts the path last. Commands that need arguments after the file name, as mutool show and
  // pdftotext do here, are built by hand.
  CommandResult Tool(const std::string& command) { return RunCommand(command + " " + Quoted(path_)); }

  // Must stay declared before path_, which is initialised from it: members are initialised in the
  // order of their declaration.
  testing::TempFolder folder_;
  const std::filesystem::path path_ = folder_.Path() / "record.pdf";
};

TEST_F(PdfFileTest, TheCheckersFindNoFault) {
  const CommandResult qpdf = Tool("qpdf --check");
  EXPECT_EQ(qpdf.status, 0) << qpdf.output;
  EXPECT_NE(qpdf.output.find("No syntax or stream encoding errors found"), std::string::npos) << qpdf.output;
  for (const char* what : {"trailer", "pages"}) {
    const CommandResult mutool = RunCommand("mutool show " + Quoted(path_) + " " + what);
    EXPECT_EQ(mutool.status, 0) << mutool.output;
    // The output is searched as well, so a reported error fails the test even when the exit status
    // is 0.
    EXPECT_EQ(mutool.output.find("error"), std::string::npos) << mutool.output;
  }
  // The nullpage device interprets the pages without producing any, and -q silences the banner, so
  // whatever is still printed is a complaint.
  const CommandResult gs = Tool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage");
  EXPECT_EQ(gs.status, 0) << gs.output;
  EXPECT_TRUE(gs.output.empty()) << gs.output;
}

TEST_F(PdfFileTest, PagesAreA4InBothOrientations) {
  // With a page range pdfinfo prints the size of each page in it, not just that of the first.
  const CommandResult info = Tool("pdfinfo -f 1 -l 3");
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("Pages:           3\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Page    1 size:  595.28 x 841.89 pts (A4)"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Page    2 size:  841.89 x 595.28 pts (A4)"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Page    3 size:  595.28 x 841.89 pts (A4)"), std::string::npos) << info.output;
}

// Simple fonts for the WinAnsi text, composite ones for the rest; every
// font embedded as a subset.
TEST_F(PdfFileTest, EveryFontIsAnEmbeddedSubset) {
  const CommandResult fonts = Tool("pdffonts");
  ASSERT_EQ(fonts.status, 0) << fonts.output;
  std::istringstream lines(fonts.output);
  std::string line;
  std::vector<std::string> rows;
  std::set<std::string> tags;
  // Rows of pdffonts start with the font name. The pattern lets through the names with a subset
  // tag and drops the two heading lines.
  const std::regex tagged("^[A-Z]{6}\\+.*");
  while (std::getline(lines, line)) {
    if (!std::regex_match(line, tagged)) continue;
    rows.push_back(line);
    // Seven characters are the six letters and the plus sign.
    tags.insert(line.substr(0, 7));
  }
  // Simple fonts are Helvetica bold, Helvetica and Courier from page 1; composite ones are
  // Helvetica and Helvetica bold from page 2 and Courier bold from page 3. That makes 3 + 3 = 6
  // fonts over four variants.
  EXPECT_EQ(rows.size(), 6u) << fonts.output;
  // One subset per font variant, which its simple and composite font share.
  EXPECT_EQ(tags.size(), 4u) << fonts.output;
  int composite = 0;
  for (const std::string& row : rows) {
    EXPECT_NE(row.find(" yes yes "), std::string::npos) << row;
    if (row.find("CID TrueType") != std::string::npos) ++composite;
  }
  EXPECT_EQ(composite, 3) << fonts.output;
}

TEST_F(PdfFileTest, TheTextComesBackAsItWasDrawn) {
  // The final dash sends the text to standard output, where RunCommand picks it up.
  const CommandResult text = RunCommand("pdftotext -enc UTF-8 " + Quoted(path_) + " -");
  ASSERT_EQ(text.status, 0) << text.output;
  for (const auto& page : kPages) {
    for (const Line& line : page.lines) EXPECT_NE(text.output.find(line.utf8), std::string::npos) << line.utf8;
  }
}

TEST_F(PdfFileTest, TheEmbeddedSubsetsPassTheFontChecks) {
  // mutool extract writes into the current directory, hence the change into the folder first.
  const CommandResult extract = RunCommand("cd " + Quoted(folder_.Path()) + " && mutool extract " + Quoted(path_));
  ASSERT_EQ(extract.status, 0) << extract.output;
  std::set<std::string> programs;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    // The image of page 1 may be extracted too; only the font programs go to the checker.
    if (entry.path().extension() != ".ttf") continue;
    const CommandResult check = RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR
                                           "/export/pdf_writer/tests/subset_check.py " + Quoted(entry.path()));
    EXPECT_EQ(check.status, 0) << entry.path() << ": " << check.output;
    // The whole contents are the key, so equal programs count once, whatever their file names.
    programs.insert(Contents(entry.path()));
  }
  // One program per font variant, shared by its simple and composite font.
  EXPECT_EQ(programs.size(), 4u);
}

TEST_F(PdfFileTest, AGermanProcessLocaleWritesTheSameBytes) {
  // Copied into a string because a later setlocale call may overwrite the storage behind the
  // returned pointer.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    return kelo::sys::testing::SkipOrFailWithoutPeer("no German locale installed");
  const auto german = folder_.Path() / "german.pdf";
  const bool written = WriteFile(german);
  // Restored before the assertions, so that a failure does not leave the German locale to later
  // tests. That locale has a decimal comma, which would turn 595.28 into 595,28 if it reached the
  // number formatting.
  std::setlocale(LC_ALL, before.c_str());
  ASSERT_TRUE(written);
  EXPECT_EQ(Contents(german), Contents(path_));
}

}  // namespace
}  // namespace kelo::pdf

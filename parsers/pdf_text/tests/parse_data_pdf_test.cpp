#include "parsers/pdf_text/parse_data_pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/text/base64.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_helper.h"
#include "platform/text/code_page.h"

using kelo::parsers::CTokenHelper;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkText;

namespace {

using kelo::corelib::CBase64;
using kelo::parsers::CParseDataPdf;
using Lines = std::vector<std::string>;

std::string Fragment(int y, const std::string& text) {
  return "BT\n/F1 9 Tf\n56 " + std::to_string(y) + " TD (" + text + ") Tj ET\n";
}

// A report as the device writes it: page content stored uncompressed.
std::string Report(const std::string& content) {
  return "%PDF-1.4\n1 0 obj\n<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
         "endstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

std::string Base64(const std::string& bytes) { return CBase64::Encode(bytes.data(), bytes.size()); }

bool Append(CParseDataPdf* pdf, const std::string& piece) {
  return pdf->Append(reinterpret_cast<const BYTE*>(piece.data()), static_cast<unsigned>(piece.size()));
}

// The lines a report gives when each Base64 piece is appended and the
// complete fragments are taken after it.
Lines Extract(const std::vector<std::string>& pieces, CParseDataPdf* pdf = nullptr) {
  CParseDataPdf own;
  if (pdf == nullptr) pdf = &own;
  CTokenHelper tokens;
  Lines lines;
  for (const std::string& piece : pieces) {
    Append(pdf, piece);
    pdf->ExtractText(&tokens);
    while (CTokenPtr token = tokens.PopToken()) lines.push_back(kelo::text::FromUtf16(token->GetValues()->GetText(tvkText)));
  }
  return lines;
}

// The report in the pieces a device may cut it into: whole, one byte per
// piece, and in two at every byte.
std::vector<std::vector<std::string>> Cuts(const std::string& report) {
  std::vector<std::vector<std::string>> cuts = {{Base64(report)}};
  std::vector<std::string> bytes;
  for (char c : report) bytes.push_back(Base64(std::string(1, c)));
  cuts.push_back(bytes);
  for (std::size_t at = 1; at < report.size(); ++at) {
    cuts.push_back({Base64(report.substr(0, at)), Base64(report.substr(at))});
  }
  return cuts;
}

TEST(ParseDataPdf, AFragmentIsALineAndAGapInItsPositionAnEmptyLine) {
  struct Case {
    std::string content;
    Lines lines;
  } cases[] = {
      {Fragment(700, "Cycle 12") + Fragment(690, "B"), {"Cycle 12", "B"}},
      {Fragment(700, "A") + Fragment(680, "B"), {"A", "", "B"}},
      {Fragment(700, "A") + Fragment(689, "B"), {"A", "", "B"}},
      {Fragment(700, "A") + Fragment(700, "B") + Fragment(710, "C") + Fragment(730, "D"), {"A", "B", "C", "", "D"}},
      // Positions that are not whole numbers count by their integer part.
      {"BT 56 700.5 TD (A) Tj ET\nBT 56 690.9 TD (B) Tj ET\n", {"A", "B"}},
      // Operands on lines of their own.
      {"BT\n56\n700 TD (A) Tj ET BT\n56\n680 TD (B) Tj ET", {"A", "", "B"}},
      // Without a position the fragment is still a line, and the gap is
      // measured from the last fragment that had one.
      {Fragment(700, "A") + "BT x TD (B) Tj ET" + Fragment(660, "C"), {"A", "B", "", "C"}},
      // The text as it stands: escapes are not read.
      {Fragment(700, "134\\(C\\) \\\\") + Fragment(690, ""), {"134\\(C\\) \\\\", ""}},
      {"BT /F1 9 Tf ET\nq 1 0 0 1 0 0 cm Q\n", {}},
      // A fragment without its end stays held; no line until it comes.
      {Fragment(700, "A") + "BT 56 690 TD (B", {"A"}},
  };
  for (const Case& c : cases) {
    for (const auto& pieces : Cuts(Report(c.content))) EXPECT_EQ(Extract(pieces), c.lines) << c.content;
  }
}

TEST(ParseDataPdf, AFragmentCutBetweenPiecesComesWithTheSecond) {
  const std::string report = Report(Fragment(700, "Sterilised"));
  const std::size_t cut = report.find("Steri");
  CParseDataPdf pdf;
  EXPECT_EQ(Extract({Base64(report.substr(0, cut))}, &pdf), Lines{});
  EXPECT_GT(pdf.GetLength(), 0u);
  EXPECT_EQ(Extract({Base64(report.substr(cut))}, &pdf), Lines{"Sterilised"});
}

TEST(ParseDataPdf, APieceThatIsNotBase64IsIgnored) {
  const char* const pieces[] = {"JVBERi0xLj", "JVBERi0xLjQ", "JVBE Ri0x", "JVBE\nRi0x", "JV=E"};
  for (const char* piece : pieces) {
    CParseDataPdf pdf;
    ASSERT_TRUE(Append(&pdf, "JVBE"));
    EXPECT_FALSE(Append(&pdf, piece)) << piece;
    EXPECT_EQ(pdf.GetLength(), 3u) << piece;
  }
  CParseDataPdf pdf;
  EXPECT_TRUE(Append(&pdf, ""));
  EXPECT_EQ(pdf.GetLength(), 0u);
}

TEST(ParseDataPdf, CompleteWhenTheEndMarkIsWithinTheLastTenBytes) {
  struct Case {
    std::string bytes;
    bool complete;
  } cases[] = {
      {"%PDF-1.4\ntrailer\n%%EOF\n", true},  {"%PDF-1.4\ntrailer\n%%EOF", true},
      {"%PDF-1.4\n%%EOF\r\n\r\n\r\n", false}, {"%PDF-1.4\n%%EOF\n\n\n\n\n", true},
      {"%PDF\n%%EOF", true},                    {"%%EOF\n", false},
      {"%PDF-1.4\ntrailer\n%%EO", false},    {"", false},
  };
  for (const Case& c : cases) {
    CParseDataPdf pdf;
    if (!c.bytes.empty()) {
      ASSERT_TRUE(Append(&pdf, Base64(c.bytes)));
    }
    EXPECT_EQ(pdf.IsComplete(), c.complete) << c.bytes;
  }
}

TEST(ParseDataPdf, AReportThatNeverEndsIsDroppedAtTheBoundAndItsEndStillSeen) {
  constexpr std::size_t kBound = 96;
  CParseDataPdf pdf(kBound);
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&reports](const std::string& text) { reports.push_back(text); });
  pdf.SetLog(&log);
  CTokenHelper tokens;
  // Content without fragments (compressed, say), and a fragment that never
  // ends: neither is kept beyond the bound.
  const std::string pieces[] = {std::string(30, 'x'), "BT 56 700 TD (" + std::string(40, 'y'), std::string(60, 'z')};
  for (int round = 0; round < 20; ++round) {
    for (const std::string& piece : pieces) {
      ASSERT_TRUE(Append(&pdf, Base64(piece)));
      pdf.ExtractText(&tokens);
      EXPECT_LE(pdf.GetLength(), kBound);
    }
  }
  EXPECT_FALSE(tokens.PopToken());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("PDF report without end"), std::string::npos) << reports[0];
  ASSERT_TRUE(Append(&pdf, Base64("trailer\n%%EOF\n")));
  EXPECT_TRUE(pdf.IsComplete());
}

TEST(ParseDataPdf, ALongFragmentInSmallPiecesIsOneLine) {
  const std::string text(600 << 10, 'a');
  const std::string report = Report(Fragment(700, text));
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < report.size(); at += 999) pieces.push_back(Base64(report.substr(at, 999)));
  EXPECT_EQ(Extract(pieces), Lines{text});
}

TEST(ParseDataPdf, NoTokensWithoutAHelper) {
  CParseDataPdf pdf;
  ASSERT_TRUE(Append(&pdf, Base64(Report(Fragment(700, "A")))));
  const unsigned held = pdf.GetLength();
  pdf.ExtractText(nullptr);
  EXPECT_EQ(pdf.GetLength(), held);
  EXPECT_FALSE(pdf.NextToken(nullptr));
}

}  // namespace

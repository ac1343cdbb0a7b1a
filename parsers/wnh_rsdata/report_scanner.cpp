#include "parsers/wnh_rsdata/report_scanner.h"

#include <strings.h>

namespace kelo::parsers::wnh_rsdata {

namespace {

using kelo::parsers::xml_input::Attributes;
using namespace kelo::parsers::xml_input;

constexpr std::uint32_t kLenient = kXmlLooseAttributes | kXmlLiteralAmpersand | kXmlLooseTags |
                                   kXmlBlanksAroundEquals | kXmlSkipDocumentEndCheck;

// A device report carries no declaration; its bytes are the device's ANSI
// text, which the core reads as windows-1252 only after a declaration says
// so.
constexpr std::string_view kAnsiDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";

bool Is(const std::string& name, const char* tag) { return strcasecmp(name.c_str(), tag) == 0; }

// An attribute by its name in any case; empty when it is missing.
std::string Attribute(const Attributes& attributes, const char* name) {
  for (const auto& [key, value] : attributes) {
    if (strcasecmp(key.c_str(), name) == 0) return value;
  }
  return {};
}

void TrimRight(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

}  // namespace

CReportScanner::CReportScanner() : input_(*this, kLenient) { input_.SetParserSwitches(kLenient); }

std::vector<std::string> CReportScanner::Scan(std::string_view report) {
  lines_.clear();
  table_ = html_table::CHtmlTableFormatter(kLineWidth, kPixelsPerCharacter);
  row_open_ = false;
  input_.StartFile();
  const bool declared = report.find("<?xml") != std::string_view::npos;
  if (!declared) input_.Feed(kAnsiDeclaration.data(), kAnsiDeclaration.size());
  input_.Feed(report.data(), report.size());
  // The report's end ends a row it left open.
  EmitRow();
  input_.StartFile();
  return std::move(lines_);
}

bool CReportScanner::OnTagOpen(const std::string& name, const Attributes& attributes) {
  if (Is(name, "TABLE")) {
    table_.BeginTable();
    table_.SetWidth(Attribute(attributes, "WIDTH"));
  } else if (Is(name, "TR")) {
    // A row begins where the last one, left open, ends (as in HTML).
    EmitRow();
    row_open_ = true;
    table_.BeginRow();
    table_.SetAlignment(Attribute(attributes, "ALIGN"));
  } else if (Is(name, "TD")) {
    // So does a cell.
    table_.EndCell();
    table_.BeginCell();
    table_.SetColumnSpan(Attribute(attributes, "COLSPAN"));
  } else if (Is(name, "HR")) {
    table_.AddRule();
  }
  return true;
}

bool CReportScanner::OnText(const std::string& text) {
  table_.AddText(text);
  return true;
}

bool CReportScanner::OnTagClose(const std::string& name) {
  if (Is(name, "TD")) {
    table_.EndCell();
  } else if (Is(name, "TR")) {
    EmitRow();
  } else if (Is(name, "TABLE")) {
    EmitRow();
    table_.EndTable();
  }
  return true;
}

void CReportScanner::EmitRow() {
  if (!row_open_) return;
  row_open_ = false;
  std::string line = table_.FormatRow();
  TrimRight(line);
  if (lines_.size() < kMaxLines) lines_.push_back(std::move(line));
  table_.EndRow();
}

}  // namespace kelo::parsers::wnh_rsdata

// CReportScanner: reads the HTML cycle report of an RS data "H" record with
// the XML input core in its lenient modes (upper and lower case tags alike,
// unquoted attributes, literal '&', unclosed elements) and lays its table
// rows out as text lines through the HTML table formatter. A syntax fault is passed
// over as the core does; the rows read up to it and after it stay.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parsers/html_table/html_table_formatter.h"
#include "parsers/xml_input/xml_input.h"

namespace kelo::parsers::wnh_rsdata {

class CReportScanner : public kelo::parsers::xml_input::XmlEvents {
 public:
  // No report has more rows than this; the rest is not laid out.
  static constexpr std::size_t kMaxLines = 10000;

  CReportScanner();

  // The report's rows, each right-trimmed (a row of blanks is an empty
  // line), in the installation's ANSI page. The report's bytes are read as
  // windows-1252 unless it declares otherwise.
  std::vector<std::string> Scan(std::string_view report);

  bool OnTagOpen(const std::string& name, const kelo::parsers::xml_input::Attributes& attributes) override;
  bool OnText(const std::string& text) override;
  bool OnTagClose(const std::string& name) override;

 private:
  // The open row's line, once; nothing when no row is open.
  void EmitRow();

  // The report's tables are 60 characters wide at 6 pixels a character.
  static constexpr int kLineWidth = 60;
  static constexpr int kPixelsPerCharacter = 6;
  html_table::CHtmlTableFormatter table_{kLineWidth, kPixelsPerCharacter};
  kelo::parsers::xml_input::CXmlInput input_;
  std::vector<std::string> lines_;
  bool row_open_ = false;
};

}  // namespace kelo::parsers::wnh_rsdata

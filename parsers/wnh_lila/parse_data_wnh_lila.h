// CParseDataWnHLiLa: the HTML cycle report of a W&H Lisa or Lara steriliser
// as the tokens of one record. Every HTML document is one cycle: its start
// ends any open one and begins a new one, its end (or the report's own
// end-of-data comment) ends it. The tables become the record's text lines
// through the table formatter; the values stand in comments of
// Name="value" pairs: the header values, or one phase row of elapsed time,
// temperature, pressure and phase name.
//
// The document is read with the XML input's lenient HTML readings: element
// and attribute names upper-cased, unquoted attribute values, end tags that
// skip open elements, and "&" kept as text (so "&amp;" reaches a line as
// written; "&nbsp;" and "&#x2007;" become blanks).
//
// A report's tokens reach the engine only once it is complete (its
// end-of-data comment or its end): a report broken off before (the reader
// reset, a new report begun over it) gives no record and a line in the log.
#pragma once

#include <string>

#include "parsers/html_table/html_table_formatter.h"
#include "parsers/wnh_lila/comment_scanner.h"
#include "parsers/xml_input/held_document.h"
#include "parsers/xml_input/parse_data_xml.h"

namespace kelo::parsers::wnh_lila {

// The sensors the phase rows fill, by identifier.
inline constexpr const char* kTemperatureSensor = "{990469F0-1605-46B0-9EDC-740154A15517}";
inline constexpr const char* kPressureSensor = "{990469F1-1605-46B0-9EDC-740154A15517}";

class CParseDataWnHLiLa final : public CParseDataXmlExt {
 public:
  static constexpr int kLineWidth = 60;
  static constexpr int kPixelsPerCharacter = 6;

  CParseDataWnHLiLa();

  void SetLog(CParserLog* log) override;
  CTokenPtr NextToken(kelo::corelib::CManagedObject* /*context*/) override { return report_.Next(*this); }

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlComment(const std::string& text) override;
  bool OnXmlReset() override;

 private:
  void DropOpenReport(const char* why);
  void CompleteReport();
  void TakeHeaderValue(const std::string& name, const std::string& value);
  void TakePhaseRow();

  CParserLog* log_ = nullptr;
  CHeldDocument report_;
  CCommentScanner comment_;
  html_table::CHtmlTableFormatter formatter_{kLineWidth, kPixelsPerCharacter};
  bool start_time_taken_ = false;
};

}  // namespace kelo::parsers::wnh_lila

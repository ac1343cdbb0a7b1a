// CParseDataMelag: the walk through the Melag protocol pages that the file
// transport hands on, each file behind its head (an XML declaration and a
// KeloFile element holding the file's path). The HTML is read by the XML
// input with its loose switches: tag names in any case, an end tag closing
// the nearest open element of its name, "&" taken as it stands in the page.
//
// Which file is read: only one whose name (without folder and extension)
// begins with a digit. The head is trusted only where the transport puts
// it: a KeloFile element at the top level, before the first page of a file
// or after a page's end or the file's end (the transport's end-of-file
// request). A KeloFile element inside a page, or a second one in a file
// before any page ended, is logged and changes nothing.
//
// A page becomes one record: its tokens wait until the page's closing
// "html" tag and are handed on together, so that a page cut off (by the
// file's end, or by a declaration inside it) gives a log line and no
// record at all, never half of one; so does a numbered file without a page.
//
// The page's result: failed when the header holds a device error, or a
// status without "_ok_"; succeeded when its status holds "_ok_"; a page
// without a status says nothing of its outcome, and its record is left
// unknown (the result text of kIdsResultUnknown, no success).
//
// One thread at a time, the parser's.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "parsers/framework/com_parser.h"
#include "parsers/melag_html/html_walk.h"
#include "parsers/melag_html/protocol_tables.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "parsers/xml_input/parse_data_xml.h"

namespace kelo::parsers::melag_html {

class CParseDataMelag final : public CParseDataXml {
 public:
  // The parser, which may be null, tells the device's model variant; it
  // outlives its parse data.
  explicit CParseDataMelag(const CComParserExt* parser);

  CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;
  // A parser reset drops the page being read and waits for a head.
  void Reset() override;
  void SetLog(CParserLog* log) override;

  // The transport has handed on the whole file.
  void EndOfFile();

  // The name part of a path (without folder and extension); the path is
  // kept whole, only the part is cut.
  static std::string NamePart(const std::string& path);

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override;

 private:
  void StartHead();
  void EndHead();
  // A head cut off names no file: nothing is read until the next.
  void DropHead();
  void StartPage();
  void EndPage();
  void EndTable();
  void EndRow();
  void TakeCharset(const Attributes& attributes);
  // Drops what the page queued, with a line saying why.
  void DropPage(const char* why);
  void QueueOutcome();
  HtmlTag Innermost() const { return open_.empty() ? HtmlTag::kOther : open_.back(); }
  void Report(const std::string& line) const;

  const CComParserExt* parser_;
  CParserLog* log_ = nullptr;
  // The open elements as HTML nests them (void elements never open).
  std::vector<HtmlTag> open_;
  // A head may come now (see above).
  bool head_expected_ = true;
  bool in_head_ = false;
  std::string path_;
  // The file's name begins with a digit: its page is read.
  bool reading_ = false;
  bool in_page_ = false;
  CTagCounter counter_;
  CColumnCache cells_;
  std::unique_ptr<PageState> page_;
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CSpreadSheetParserExt> sheet_;
  // The tokens of finished pages, handed out in order.
  std::deque<CTokenPtr> finished_;
};

}  // namespace kelo::parsers::melag_html

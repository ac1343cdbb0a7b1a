/*
 * Turns the element events of the XML input into one finished record per page. The head's path
 * decides whether the page behind it is read. Inside a page, cells gather in a row cache, a row's
 * end passes them to the handler of tables 1 to 4, and a table's end writes its text out as
 * tokens. The tokens wait in the inherited queue until the page's closing tag moves them to
 * finished_, from which NextToken serves. The flags for head, reading and page steer this, while
 * open_ mirrors the nesting so that end tags can be matched.
 */
#include "parsers/melag_html/parse_data_melag.h"

#include <algorithm>
#include <cctype>

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value.h"
#include "parsers/melag_html/parser_strings.h"
#include "parsers/stream/line_units.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::melag_html {

using kelo::corelib::CManagedObject;
using kelo::corelib::MakeManaged;

namespace {

namespace xml = kelo::parsers::xml_input;

constexpr const char* kSucceededMark = "_ok_";

std::string ModuleString(unsigned id) {
  const CComVariant text = stream::ModuleText(id);
  return stream::TextOf(&text);
}

std::string LowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return text;
}

// The charset a meta element names: its own "charset" attribute, or the
// "charset=" of its content type.
std::string CharsetOf(const CParseDataXml::Attributes& attributes) {
  for (const auto& [name, value] : attributes) {
    const std::string key = LowerAscii(name);
    if (key == "charset") return std::string(TrimBlanks(value));
    if (key != "content") continue;
    // The search runs on a lowered copy of the same length, so the position also fits the original
    // value; 8 is the length of "charset=". From "text/html; Charset=utf-8; x" this takes "utf-8".
    const std::string lower = LowerAscii(value);
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos) continue;
    const std::string rest = value.substr(at + 8);
    return std::string(TrimBlanks(rest.substr(0, rest.find(';'))));
  }
  return {};
}

}  // namespace

CParseDataMelag::CParseDataMelag(const CComParserExt* parser)
    : CParseDataXml(xml::kXmlSkipUtf8Bom | xml::kXmlLiteralAmpersand | xml::kXmlLooseTags), parser_(parser) {
  // Left open, they would stay open around all that follows.
  GetInput().SetVoidElements({"br", "meta"});
}

void CParseDataMelag::SetLog(CParserLog* log) {
  CParseDataXml::SetLog(log);
  log_ = log;
}

void CParseDataMelag::Report(const std::string& line) const {
  if (log_ != nullptr) log_->Report("Melag HTML: " + line);
}

// Serves finished pages only; the tokens of a page still being read are not visible here.
CTokenPtr CParseDataMelag::NextToken(CManagedObject* /*context*/) {
  if (finished_.empty()) return {};
  CTokenPtr token = std::move(finished_.front());
  finished_.pop_front();
  return token;
}

// Cutting the folder first keeps a dot in a folder name from counting as the extension. Only the
// last dot cuts: "in\12.3.html" gives "12.3", and ".html" gives an empty name.
std::string CParseDataMelag::NamePart(const std::string& path) {
  const std::size_t folder = path.find_last_of("\\/");
  std::string name = folder == std::string::npos ? path : path.substr(folder + 1);
  const std::size_t extension = name.rfind('.');
  if (extension != std::string::npos) name.erase(extension);
  return name;
}

// Leaves finished_ alone, so pages completed before the reset are still handed out.
void CParseDataMelag::Reset() {
  if (in_page_) DropPage("the parser was reset");
  if (in_head_) DropHead();
  GetInput().StartFile();
  head_expected_ = true;
}

void CParseDataMelag::EndOfFile() {
  if (in_page_) {
    DropPage("the file ended");
  } else if (reading_) {
    Report("the file \"" + path_ + "\" held no page; it gives no record");
  }
  if (in_head_) DropHead();
  GetInput().StartFile();
  head_expected_ = true;
  reading_ = false;
}

// Between head and page nothing is dropped: reading_ stays as the head set it, and a page that
// follows is still read.
bool CParseDataMelag::OnXmlReset() {
  if (in_page_) DropPage("a declaration or faults restarted its XML");
  open_.clear();
  if (in_head_) DropHead();
  return true;
}

void CParseDataMelag::DropHead() {
  in_head_ = false;
  head_expected_ = true;
  reading_ = false;
  // StartHead took this switch away for the path; without putting it back, a page after a head cut
  // off would have its "&" read as entities.
  GetInput().SetParserSwitches(xml::kXmlLiteralAmpersand);
}

bool CParseDataMelag::OnElementStart(const std::string& name, const Attributes& attributes) {
  const HtmlTag tag = LookUpTag(name);
  if (tag == HtmlTag::kKeloFile) {
    if (open_.empty() && head_expected_) {
      StartHead();
    } else {
      Report("a KeloFile element inside the file \"" + path_ + "\" is not the transport's head; it is ignored");
    }
  }
  // Done for files that are not read too: the top-level test for a head and the matching of end
  // tags rely on open_ being kept up throughout.
  if (!IsVoid(tag)) open_.push_back(tag);
  if (!reading_) return true;
  if (tag == HtmlTag::kHtml) {
    // A second html element inside a page does not start the page anew.
    if (!in_page_) StartPage();
    return true;
  }
  if (!in_page_) return true;
  switch (tag) {
    case HtmlTag::kMeta: TakeCharset(attributes); break;
    case HtmlTag::kBody: counter_.StartBody(); break;
    case HtmlTag::kTable:
      counter_.StartTable();
      sheet_ = MakeManaged<kelo::parsers::CSpreadSheetParserExt>();
      break;
    case HtmlTag::kTd:
    case HtmlTag::kTh:
      counter_.StartCell();
      // An empty cell is a cell of the row too: a phase whose last cell is
      // empty keeps its samples.
      cells_.Store(counter_.Cell(), {}, true);
      break;
    case HtmlTag::kTr:
      counter_.StartRow();
      cells_.Clear();
      break;
    default: break;
  }
  return true;
}

bool CParseDataMelag::OnElementText(const std::string& text) {
  const HtmlTag inner = Innermost();
  if (inner == HtmlTag::kKeloFile) {
    // Appended, so a path that comes in several pieces ends up whole.
    if (in_head_) path_ += text;
    return true;
  }
  if (!reading_ || !in_page_) return true;
  if (inner == HtmlTag::kDiv) {
    // A div can also stand outside the cells, where the cell number is 0 and its text is not kept.
    if (counter_.Cell() != 0) cells_.Store(counter_.Cell(), text, true);
  } else if (inner == HtmlTag::kTd || inner == HtmlTag::kTh) {
    cells_.Append(counter_.Cell(), text);
  }
  return true;
}

bool CParseDataMelag::OnElementEnd(const std::string& name) {
  // The parser's loose reading names an end tag that closed an element
  // further out only by its first close; the second comes without a name
  // and closes what the tag closes, here the innermost element.
  if (name.empty() && open_.empty()) return true;
  const HtmlTag tag = name.empty() ? Innermost() : LookUpTag(name);
  // An end tag closes the nearest open element of its name and all inside
  // it; one that closes nothing open is passed over.
  const auto open = std::find(open_.rbegin(), open_.rend(), tag);
  if (open == open_.rend()) return true;
  // The base of the next reverse iterator points at the found element itself, so it goes together
  // with all behind it: with html, body, table, tr, td open, an end of table leaves html, body.
  open_.erase(std::next(open).base(), open_.end());
  if (tag == HtmlTag::kKeloFile) {
    if (in_head_) EndHead();
    return true;
  }
  if (tag == HtmlTag::kHtml && open_.empty() && !in_page_) head_expected_ = true;  // a page not read ended
  if (!reading_ || !in_page_) return true;
  switch (tag) {
    case HtmlTag::kBody: counter_.StartBody(); break;
    case HtmlTag::kTr: EndRow(); break;
    case HtmlTag::kTable: EndTable(); break;
    case HtmlTag::kHtml: EndPage(); break;
    default: break;
  }
  return true;
}

void CParseDataMelag::StartHead() {
  in_head_ = true;
  head_expected_ = false;
  reading_ = false;
  path_.clear();
  // The transport escapes the path: read it with its entities.
  GetInput().ClearParserSwitches(xml::kXmlLiteralAmpersand);
}

void CParseDataMelag::EndHead() {
  in_head_ = false;
  GetInput().SetParserSwitches(xml::kXmlLiteralAmpersand);
  // "in\0012.html" gives "0012" and its page is read; "index.html" and an empty name are passed
  // over. The cast is needed because isdigit is undefined for negative char values.
  const std::string name = NamePart(path_);
  reading_ = !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0;
}

void CParseDataMelag::TakeCharset(const Attributes& attributes) {
  const std::string charset = CharsetOf(attributes);
  if (!charset.empty()) GetInput().SwitchEncoding(xml::EncodingNamed(charset));
}

// Clears what an earlier page may have left. The flush comes before the clearing so that values
// still being gathered are thrown away with the queued tokens.
void CParseDataMelag::StartPage() {
  in_page_ = true;
  counter_.StartDocument();
  cells_.Clear();
  page_ = std::make_unique<PageState>();
  sheet_ = nullptr;
  FlushToken();
  ClearTokens();
  // A record still open ends before the page's own begins.
  EmitValue(CTokenValueRunning(false));
  EmitValue(CTokenValueRunning(true));
}

// Without a sheet the row lies outside a table and is not handled. The handlers get references to
// the cells, so these are cleared only afterwards; rows of a fifth or later table are ignored.
void CParseDataMelag::EndRow() {
  if (sheet_ && page_) {
    const RowInput row{cells_, *sheet_, *page_, *this, parser_ != nullptr ? parser_->ReadDeviceSubtype() : -1};
    switch (counter_.Table()) {
      case 1: HandleHeaderRow(row); break;
      case 2: HandleDataRow(row); break;
      case 3: HandleFooterRow(row); break;
      case 4: HandleStatisticRow(row); break;
      default: break;
    }
  }
  counter_.EndRow();
  cells_.Clear();
}

void CParseDataMelag::EndTable() {
  if (sheet_ && sheet_->GetRowCount() > 0) {
    FlushToken();
    // From the second table on, an empty text goes ahead of the table's own.
    if (counter_.Table() >= 2) EmitValue(CTokenValueText(""));
    sheet_->AddTextToken(this, kelo::parsers::CSpreadSheetParserExt::kFramed |
                                   kelo::parsers::CSpreadSheetParserExt::kSkipEmpty |
                                   kelo::parsers::CSpreadSheetParserExt::kKeepLeadingSpace);
  }
  sheet_ = nullptr;
  counter_.EndTable();
}

// Needs page_, so it must run before EndPage resets it. An error entry outweighs the status, even
// when its text is empty. A status with "_ok_" and no result text gives success with the text of
// kIdsResultOk; a status without the mark and without an error entry gives failure with that of
// kIdsResultNotOk.
void CParseDataMelag::QueueOutcome() {
  const auto& values = page_->values;
  auto value = [&](int key) -> const std::string* {
    auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
  };
  FlushToken();
  const std::string* status = value(kStatus);
  if (value(kErrorText) == nullptr && status == nullptr) {
    // The page says nothing of its outcome: unknown, never success.
    EmitValue(CTokenValueResult(ModuleString(kIdsResultUnknown).c_str(), CP_THREAD_ACP));
    return;
  }
  // The status is not null when it is read here: with no error entry, a missing status has already
  // returned above.
  const bool succeeded = value(kErrorText) == nullptr && status->find(kSucceededMark) != std::string::npos;
  const std::string* text = succeeded ? value(kResultText) : value(kErrorText);
  std::string result = text != nullptr ? std::string(TrimBlanks(*text)) : std::string();
  if (result.empty()) result = ModuleString(succeeded ? kIdsResultOk : kIdsResultNotOk);
  AddValue(CTokenValueSucceeded(succeeded));
  AddValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
  FlushToken();
}

// The outcome goes in before the record is ended, and only after the last flush are the tokens
// moved, so the record reaches finished_ complete and in order.
void CParseDataMelag::EndPage() {
  QueueOutcome();
  EmitValue(CTokenValueRunning(false));
  FlushToken();
  for (CTokenPtr token = PopToken(); token; token = PopToken()) finished_.push_back(std::move(token));
  page_.reset();
  sheet_ = nullptr;
  in_page_ = false;
  reading_ = false;
  head_expected_ = true;
}

// Pages already in finished_ are kept. head_expected_ is not touched: after a declaration inside a
// page, a KeloFile element is not trusted merely because the page was dropped, while Reset and
// EndOfFile set the flag themselves.
void CParseDataMelag::DropPage(const char* why) {
  FlushToken();
  ClearTokens();
  Report(std::string("the page of \"") + path_ + "\" was cut off (" + why + "); it gives no record");
  page_.reset();
  sheet_ = nullptr;
  cells_.Clear();
  in_page_ = false;
  reading_ = false;
}

}  // namespace kelo::parsers::melag_html

/*
 * Bytes are split at XML declarations, brought to UTF-8, parsed, and handed on as ANSI events.
 * Feed does the splitting, ParseRun goes from one encoding to the next, and ParseInEncoding deals
 * with pauses and faults. The nested Parser's callbacks run in the middle of a parse, so they
 * leave their requests in void_to_close_ and encoding_ and pause the parser; ParseInEncoding acts
 * on them once Parse returns. Counts go through report_, which is set only while Feed runs.
 */
#include "parsers/xml_input/xml_input.h"

#include <algorithm>
#include <utility>

#include "platform/text/code_page.h"

namespace kelo::parsers::xml_input {
namespace {

constexpr std::string_view kDeclaration = "<?xml";
// Three bytes of mark and five of "<?xml" make eight, which is kDeclarationHoldBack; the two must
// stay in step.
constexpr std::string_view kBomDeclaration = "\xEF\xBB\xBF<?xml";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsDeclarationEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '?'; }

// The '<' of the next "<?xml" that the byte behind it shows to be a
// declaration, from `from` on; npos when none lies wholly in the bytes.
std::size_t FindDeclaration(std::string_view bytes, std::size_t from) {
  for (std::size_t at = bytes.find(kDeclaration, from); at != std::string_view::npos;
       at = bytes.find(kDeclaration, at + 1)) {
    std::size_t next = at + kDeclaration.size();
    // The byte behind tells "<?xml " from "<?xml-stylesheet". If the chunk ends before that byte,
    // nothing is found here and HoldBackLength keeps the five bytes for the next chunk.
    if (next < bytes.size() && IsDeclarationEnd(bytes[next])) return at;
  }
  return std::string_view::npos;
}

// How many bytes at the end may still begin a declaration (with its mark).
std::size_t HoldBackLength(std::string_view bytes, bool withBom) {
  std::size_t longest = std::min(bytes.size(), CXmlInput::kDeclarationHoldBack);
  // The longest tail is tried first, so that a mark stays with what follows it: a mark and "<?xm"
  // hold back 7 bytes, not 4. "ab<?x" holds back 3.
  for (std::size_t length = longest; length > 0; --length) {
    std::string_view tail = bytes.substr(bytes.size() - length);
    if (kDeclaration.substr(0, std::min(length, kDeclaration.size())) == tail) return length;
    if (withBom && kBomDeclaration.substr(0, std::min(length, kBomDeclaration.size())) == tail) return length;
  }
  return 0;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  return kelo::text::Utf16ToUtf8(kelo::text::ToUtf16(bytes, kelo::text::kCodePageWindows1252));
}

// The byte of the single-byte original that the UTF-8 byte at `position`
// came from: each original byte became one character.
std::size_t OriginalIndex(std::string_view utf8, std::size_t position) {
  std::size_t index = 0;
  // Continuation bytes are not counted. The bytes E9 3C become C3 A9 3C, so position 2 leads back
  // to index 1.
  for (std::size_t i = 1; i <= position && i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++index;
  }
  return index;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The value of the declaration's pseudo-attribute "encoding", or empty.
std::string DeclaredEncoding(std::string_view text) {
  std::size_t at = text.find("encoding");
  if (at == std::string_view::npos) return {};
  at = text.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string_view::npos || text[at] != '=') return {};
  at = text.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (text[at] != '"' && text[at] != '\'')) return {};
  // The value ends at the same kind of quote that opened it. From encoding='CP1252' comes
  // "cp1252"; a broken form gives an empty string, which EncodingNamed reads as UTF-8.
  std::size_t end = text.find(text[at], at + 1);
  if (end == std::string_view::npos) return {};
  return LowerAscii(text.substr(at + 1, end - at - 1));
}

// Bits only add to the readings already on in `parser`, which is why SetParserSwitches can pass
// the current options and lose none.
kelo::xmlsp::Parser::Options ParserOptions(std::uint32_t options, kelo::xmlsp::Parser::Options parser) {
  parser.LooseAttributes = parser.LooseAttributes || (options & kXmlLooseAttributes) != 0;
  parser.LiteralAmpersand = parser.LiteralAmpersand || (options & kXmlLiteralAmpersand) != 0;
  parser.LooseTags = parser.LooseTags || (options & kXmlLooseTags) != 0;
  parser.BlanksAroundEquals = parser.BlanksAroundEquals || (options & kXmlBlanksAroundEquals) != 0;
  parser.InstructionsInElements = parser.InstructionsInElements || (options & kXmlInstructionsInElements) != 0;
  parser.SkipDocumentEndCheck = parser.SkipDocumentEndCheck || (options & kXmlSkipDocumentEndCheck) != 0;
  parser.SkipBlankText = parser.SkipBlankText || (options & kXmlSkipBlankText) != 0;
  // Documents follow one another on a stream.
  parser.RootsInSequence = true;
  return parser;
}

}  // namespace

XmlEncoding EncodingNamed(std::string_view name) {
  static constexpr std::string_view kSingleByte[] = {"windows-1252", "cp1252", "iso-8859-1", "latin1", "latin-1"};
  const std::string lower = LowerAscii(name);
  for (std::string_view known : kSingleByte) {
    if (lower == known) return XmlEncoding::kWindows1252;
  }
  return XmlEncoding::kUtf8;
}

CXmlInput::CXmlInput(XmlEvents& events, std::uint32_t options)
    : events_(events), options_(options), parser_(*this) {
  parser_.SetOptions(ParserOptions(options, {}));
  parser_.Begin();
}

// options_ is left as constructed, so kXmlSkipUtf8Bom and kXmlDeclarationsInElements, which Feed
// reads from there, have no effect when passed here.
void CXmlInput::SetParserSwitches(std::uint32_t options) {
  parser_.SetOptions(ParserOptions(options, parser_.GetOptions()));
}

void CXmlInput::ClearParserSwitches(std::uint32_t options) {
  kelo::xmlsp::Parser::Options parser = parser_.GetOptions();
  parser.LooseAttributes = parser.LooseAttributes && (options & kXmlLooseAttributes) == 0;
  parser.LiteralAmpersand = parser.LiteralAmpersand && (options & kXmlLiteralAmpersand) == 0;
  parser.LooseTags = parser.LooseTags && (options & kXmlLooseTags) == 0;
  parser.BlanksAroundEquals = parser.BlanksAroundEquals && (options & kXmlBlanksAroundEquals) == 0;
  parser.InstructionsInElements = parser.InstructionsInElements && (options & kXmlInstructionsInElements) == 0;
  parser.SkipDocumentEndCheck = parser.SkipDocumentEndCheck && (options & kXmlSkipDocumentEndCheck) == 0;
  parser.SkipBlankText = parser.SkipBlankText && (options & kXmlSkipBlankText) == 0;
  parser_.SetOptions(parser);
}

void CXmlInput::SwitchEncoding(XmlEncoding encoding) {
  // Without a change there is no pause, and the running parse goes on undisturbed.
  if (encoding == encoding_) return;
  encoding_ = encoding;
  // The bytes behind this point may already have been converted by the old encoding. The pause
  // makes Parse return, so that ParseInEncoding can report the place and ParseRun can read the
  // rest anew.
  parser_.Pause();
}

void CXmlInput::SetVoidElements(std::vector<std::string> names) {
  for (std::string& name : names) name = LowerAscii(name);
  void_elements_ = std::move(names);
}

bool CXmlInput::IsVoid(const std::string& name) const {
  if (void_elements_.empty()) return false;
  // The list was lowered when it was set, so only the name needs it here.
  const std::string lower = LowerAscii(name);
  return std::find(void_elements_.begin(), void_elements_.end(), lower) != void_elements_.end();
}

void CXmlInput::StartFile() {
  held_back_.clear();
  ResetDocument();
}

// The void element names and the text cap outlast a document; only the state of the document
// itself goes.
void CXmlInput::ResetDocument() {
  parser_.Reset();
  void_to_close_.clear();
  // Set directly and not by SwitchEncoding, which would pause the parser.
  encoding_ = XmlEncoding::kUtf8;
}

FeedReport CXmlInput::Feed(const char* bytes, std::size_t count) {
  FeedReport report;
  if (bytes == nullptr || count == 0) return report;
  std::string work = std::move(held_back_);
  // A moved-from string has no specified content, so it is emptied explicitly.
  held_back_.clear();
  work.append(bytes, count);
  report_ = &report;
  const bool skipBom = (options_ & kXmlSkipUtf8Bom) != 0;
  std::size_t from = 0;
  for (std::size_t at = FindDeclaration(work, 0); at != std::string::npos;
       at = FindDeclaration(work, at + 1)) {
    // The mark must lie in bytes not parsed yet, hence the comparison with `from`.
    bool bom = skipBom && at >= from + kBom.size() && work.compare(at - kBom.size(), kBom.size(), kBom) == 0;
    std::size_t cut = bom ? at - kBom.size() : at;
    // What precedes the declaration is parsed first, because only the parser's state at that point
    // tells whether the declaration counts. For "<a>", a mark and "<?xml ", `at` is 6 and `cut` is
    // 3, so just "<a>" is parsed here.
    ParseRun(std::string_view(work).substr(from, cut - from), report);
    if (InsideMarkupText()) {
      from = cut;  // a declaration's text inside a comment or CDATA is text
      continue;
    }
    if ((options_ & kXmlDeclarationsInElements) != 0 && parser_.GetDepth() > 0) {
      from = at;  // the element's own content; a mark before it is dropped
      continue;
    }
    ResetDocument();
    from = at;
  }
  // Measured from `from` on, so `keep` cannot exceed the unparsed bytes and the subtraction below
  // cannot wrap. For "<a/><?xm" it is 4: "<a/>" is parsed now and the rest waits.
  std::size_t keep = HoldBackLength(std::string_view(work).substr(from), skipBom);
  ParseRun(std::string_view(work).substr(from, work.size() - keep - from), report);
  held_back_ = work.substr(work.size() - keep);
  report_ = nullptr;
  return report;
}

void CXmlInput::ParseRun(std::string_view bytes, FeedReport& report) {
  while (!bytes.empty()) {
    std::size_t paused = ParseInEncoding(bytes, report);
    if (paused == std::string_view::npos) return;
    // The byte at the pause has been consumed, so the rest starts one behind it. Each round thus
    // drops at least one byte and the loop ends.
    bytes.remove_prefix(paused + 1);
  }
}

std::size_t CXmlInput::ParseInEncoding(std::string_view bytes, FeedReport& report) {
  std::string converted;
  std::string_view text = bytes;
  // Kept because callbacks may change encoding_ during the parse, while `text` stays in the form
  // made here.
  const XmlEncoding encoding = encoding_;
  // ASCII bytes are the same in both encodings, so they need no conversion and positions need no
  // mapping back.
  const bool transcoded = encoding == XmlEncoding::kWindows1252 && !IsAscii(bytes);
  if (transcoded) {
    converted = Windows1252ToUtf8(bytes);
    text = converted;
  }
  for (std::size_t start = 0;;) {
    if (parser_.Parse(text, start)) {
      report.stepped += text.size() - std::min(start, text.size());
      return std::string_view::npos;
    }
    std::size_t position = parser_.GetPosition();
    // Includes the character that stopped the parse: from start 0, a stop at 4 counts 5, and the
    // next start is 5.
    report.stepped += position + 1 - std::min(start, position + 1);
    // Parse returns false both for a fault and for a pause; HasFailed tells them apart.
    if (!parser_.HasFailed() && !void_to_close_.empty()) {
      // Closed as if its end tag followed; one already closed by "/>" is
      // not open, and the end tag is passed over.
      const std::string end = "</" + std::exchange(void_to_close_, {}) + ">";
      if (!parser_.Parse(end, 0) && parser_.HasFailed()) parser_.Resume();
      // The element may have named a new encoding: the rest is read in it.
      if (encoding_ != encoding) return transcoded ? OriginalIndex(text, position) : position;
      start = position + 1;
      continue;
    }
    if (!parser_.HasFailed()) return transcoded ? OriginalIndex(text, position) : position;
    // The limit covers the whole Feed, across its documents, and refused end tags draw on it too.
    // After 100 resumptions the next fault gives up, even in a document that starts later in the
    // same chunk.
    if (report.resumptions >= kMaxResumptions) {
      // Out of resumptions: the rest up to the next declaration is lost.
      report.gave_up = true;
      ResetDocument();
      return std::string_view::npos;
    }
    ++report.resumptions;
    parser_.Resume();
    start = std::max(start, position + 1);
  }
}

// In these states "<?xml" is content of the construct that is open. Any state not listed lets Feed
// go on to treat it as a declaration.
bool CXmlInput::InsideMarkupText() const {
  switch (parser_.GetState()) {
    case kelo::xmlsp::Parser::Comment:
    case kelo::xmlsp::Parser::CommentDash:
    case kelo::xmlsp::Parser::CData:
    case kelo::xmlsp::Parser::AttributeValue:
    case kelo::xmlsp::Parser::Instruction:
    case kelo::xmlsp::Parser::Declaration:
      return true;
    default:
      return false;
  }
}

void CXmlInput::TakeDeclaration(const std::string& text) {
  // The length test guards text[3], which in turn keeps "xml-stylesheet" from being taken for a
  // declaration.
  if (text.compare(0, 3, "xml") != 0 || text.size() < 4 || !IsDeclarationEnd(text[3])) return;
  SwitchEncoding(EncodingNamed(DeclaredEncoding(text)));
}

std::string CXmlInput::ToAnsi(const std::string& utf8) const {
  if (IsAscii(utf8)) return utf8;
  return kelo::text::Utf8ToAnsi(utf8);
}

std::string CXmlInput::Capped(std::string text) const {
  // Callers test the UTF-8 length, but the cap applies to the ANSI bytes. With a cap of 4, four
  // "é" are 8 bytes in UTF-8 and 4 in Windows-1252, so nothing is cut or counted.
  if (!OverCap(text)) return text;
  text.resize(text_cap_);
  if (report_ != nullptr) ++report_->truncated;
  return text;
}

bool CXmlInput::Parser::OnTagOpen(const std::string& name, const Attributes& attributes) {
  if (input_.IsVoid(name)) {
    // Kept in UTF-8 as the parser gave it, since it goes back to the parser as an end tag, not to
    // the events.
    input_.void_to_close_ = name;
    Pause();
  }
  if (std::any_of(attributes.begin(), attributes.end(), [this](const auto& entry) { return input_.OverCap(entry.second); })) {
    Attributes capped;
    // Values are cut, names are not.
    for (const auto& entry : attributes) capped[input_.ToAnsi(entry.first)] = input_.Capped(input_.ToAnsi(entry.second));
    return input_.events_.OnTagOpen(input_.ToAnsi(name), capped);
  }
  bool ascii = IsAscii(name) && std::all_of(attributes.begin(), attributes.end(), [](const auto& entry) {
                 return IsAscii(entry.first) && IsAscii(entry.second);
               });
  if (ascii) return input_.events_.OnTagOpen(name, attributes);
  Attributes converted;
  // Names that differ only in characters the page lacks fall together here, and the value written
  // last stays.
  for (const auto& [key, value] : attributes) converted[input_.ToAnsi(key)] = input_.ToAnsi(value);
  return input_.events_.OnTagOpen(input_.ToAnsi(name), converted);
}

// ASCII is the same in every page: handed on without a copy.
bool CXmlInput::Parser::OnText(const std::string& text) {
  if (input_.OverCap(text)) return input_.events_.OnText(input_.Capped(input_.ToAnsi(text)));
  return IsAscii(text) ? input_.events_.OnText(text) : input_.events_.OnText(input_.ToAnsi(text));
}

// A refused end still closes its element, which the parser would keep open
// and stuck behind the tag: the refusal counts as a fault resumed right
// behind the tag.
bool CXmlInput::Parser::OnTagClose(const std::string& name) {
  const bool kept = IsAscii(name) ? input_.events_.OnTagClose(name) : input_.events_.OnTagClose(input_.ToAnsi(name));
  if (!kept && input_.report_ != nullptr) {
    OnError(13, 0, 0, GetPosition(), "End by user request");
    ++input_.report_->resumptions;
  }
  return true;
}

bool CXmlInput::Parser::OnComment(const std::string& text) {
  return input_.events_.OnComment(input_.ToAnsi(text));
}

bool CXmlInput::Parser::OnProcessingInstruction(const std::string& text) {
  // Done before the event, so that a handler sees the new encoding and a switch of its own has the
  // last word.
  input_.TakeDeclaration(text);
  return input_.events_.OnProcessingInstruction(input_.ToAnsi(text));
}

void CXmlInput::Parser::OnError(int code, int line, int column, size_t, const std::string& message) {
  FeedReport* report = input_.report_;
  if (report == nullptr) return;
  // Every fault is counted, but only the first keeps its details, as later ones may just follow
  // from it.
  if (report->faults++ == 0) {
    report->code = code;
    report->line = line;
    report->column = column;
    report->message = message;
  }
}

}  // namespace kelo::parsers::xml_input

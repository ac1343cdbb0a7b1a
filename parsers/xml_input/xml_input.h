// CXmlInput: the one reader of XML that arrives in chunks. Every parser that
// reads XML (or HTML read like XML) hands it the bytes of each PutData; it
// runs them through the project's kelo::xmlsp::Parser and hands the element events
// on, in document order, to the XmlEvents it was made with.
//
// What it guarantees its faces (CParseDataXml, CTokenAssemblyXml):
// - Chunks may be cut anywhere: the events are those of the whole text. At
//   most kDeclarationHoldBack bytes that may begin an XML declaration wait
//   for the next chunk; nothing else is buffered.
// - Texts, names and attribute values reach the events in the
//   installation's ANSI page (CP_ACP), converted once here from the
//   document's declared encoding: UTF-8 unless the declaration names
//   windows-1252 (or ISO-8859-1, read as its superset). A numeric character
//   reference is the Unicode character it names, converted like any other.
//   A character the ANSI page cannot hold, and a byte that is no UTF-8,
//   becomes "?".
// - Each XML declaration outside markup starts a new document: the parser is
//   reset (OnReset is asked first) and the encoding is UTF-8 again until the
//   declaration says otherwise. So a broken document never swallows the next
//   one. StartFile does the same for a caller that knows a file begins.
//   With kXmlDeclarationsInElements a declaration inside an open element
//   is read as part of it instead (its encoding still taken).
// - A syntax fault skips the failing character and parses on in the state
//   the parser stopped in, at most kMaxResumptions times per chunk; after
//   the last one the parser is reset and the rest of the chunk up to the
//   next declaration is passed over. Faults are counted in the FeedReport.
//   Each resumption starts behind the character that failed and no byte
//   is stepped twice, so a chunk costs work linear in its length however
//   many faults it holds (FeedReport::stepped shows it).
//
// One thread at a time; the events run inside Feed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/xml/xml_stream_parser.h"

namespace kelo::parsers::xml_input {

using Attributes = kelo::xmlsp::Parser::Attributes;

// The element events, in the installation's ANSI page.
class XmlEvents {
 public:
  virtual ~XmlEvents() = default;
  // The parser is about to drop its state; false keeps it.
  virtual bool OnReset() { return true; }
  virtual bool OnTagOpen(const std::string& name, const Attributes& attributes) = 0;
  // Element text (blanks only included) and the content of CDATA sections.
  virtual bool OnText(const std::string& text) = 0;
  // False counts as a fault (error 13) resumed right behind the end tag;
  // the element is closed all the same.
  virtual bool OnTagClose(const std::string& name) = 0;
  virtual bool OnComment(const std::string& /*text*/) { return true; }
  virtual bool OnProcessingInstruction(const std::string& /*text*/) { return true; }
};

// Option bits of the core.
enum XmlInputOption : std::uint32_t {
  // Every declaration resets the parser in any case; the bit stays for the
  // callers that name it.
  kXmlResetOnDeclaration = 0x1,
  // A UTF-8 byte-order mark right before a declaration is dropped.
  kXmlSkipUtf8Bom = 0x2,
  // The parser's lenient readings (kelo::xmlsp::Parser::Options).
  kXmlLooseAttributes = 0x1000,
  kXmlLiteralAmpersand = 0x2000,
  kXmlLooseTags = 0x4000,
  kXmlBlanksAroundEquals = 0x8000,
  kXmlInstructionsInElements = 0x10000,
  kXmlSkipDocumentEndCheck = 0x20000,
  kXmlSkipBlankText = 0x40000,
  // A declaration met inside an open element is that element's content (a
  // wrapper around a document that brings its own declaration): read as a
  // processing instruction, its encoding taken, no reset. Set it with
  // kXmlInstructionsInElements.
  kXmlDeclarationsInElements = 0x80000,
};

enum class XmlEncoding { kUtf8, kWindows1252 };

// The encoding a name stands for, in any case: the single-byte page for
// its names, UTF-8 for every other.
XmlEncoding EncodingNamed(std::string_view name);

// What one Feed met.
struct FeedReport {
  int faults = 0;
  int resumptions = 0;
  // Characters the parser stepped through: each resumption goes on behind
  // the one that failed, so this never exceeds the chunk's length (after
  // the encoding's conversion).
  std::size_t stepped = 0;
  // Texts and attribute values cut to the text cap.
  int truncated = 0;
  // The resumptions ran out and the parser was reset.
  bool gave_up = false;
  // The first fault of the chunk as the parser reported it.
  int code = 0;
  int line = 0;
  int column = 0;
  std::string message;
};

class CXmlInput {
 public:
  static constexpr int kMaxResumptions = 100;
  static constexpr std::size_t kDeclarationHoldBack = 8;

  // The events must outlive the input.
  CXmlInput(XmlEvents& events, std::uint32_t options);
  CXmlInput(const CXmlInput&) = delete;
  CXmlInput& operator=(const CXmlInput&) = delete;

  // Parses a chunk; null or empty changes nothing.
  FeedReport Feed(const char* bytes, std::size_t count);
  // A new file begins: what is open or held back is dropped.
  void StartFile();
  // Sets the parser's lenient readings named by option bits; none is
  // cleared.
  void SetParserSwitches(std::uint32_t options);
  // Clears the lenient readings named by option bits, for a document that
  // reads a part of itself strictly (an escaped head before loose HTML).
  void ClearParserSwitches(std::uint32_t options);
  // The document names its encoding by its own means (an HTML page's
  // charset): called from an event, the parse goes on behind that event's
  // markup in the new encoding, until the next declaration.
  void SwitchEncoding(XmlEncoding encoding);
  // Elements that HTML never closes (its "br", "meta"): each is closed by
  // the input right behind its start tag, so that it never stays open
  // around what follows. Names are compared without regard to case.
  void SetVoidElements(std::vector<std::string> names);
  // Device data bounds its own texts well below the parser's token bound:
  // a text or attribute value longer than `bytes` reaches the events cut
  // to its first `bytes` bytes, counted in the FeedReport. 0, the default,
  // leaves only the parser's bound.
  void SetTextCap(std::size_t bytes) { text_cap_ = bytes; }

  std::uint32_t GetOptions() const { return options_; }
  XmlEncoding GetEncoding() const { return encoding_; }
  std::size_t GetDepth() const { return parser_.GetDepth(); }
  // The faults the Feed running now met so far (0 outside a Feed): for an
  // event handler that must know whether the element it ends was read
  // without a fault.
  int GetFaultsInFeed() const { return report_ != nullptr ? report_->faults : 0; }

 private:
  class Parser : public kelo::xmlsp::Parser {
   public:
    explicit Parser(CXmlInput& input) : input_(input) {}
    bool OnTagOpen(const std::string& name, const Attributes& attributes) override;
    bool OnText(const std::string& text) override;
    bool OnTagClose(const std::string& name) override;
    bool OnComment(const std::string& text) override;
    bool OnProcessingInstruction(const std::string& text) override;
    bool OnReset() override { return input_.events_.OnReset(); }
    void OnError(int code, int line, int column, size_t position, const std::string& message) override;

   private:
    CXmlInput& input_;
  };

  // Parses bytes that hold no declaration start, from `start` on.
  void ParseRun(std::string_view bytes, FeedReport& report);
  // Parses one piece in the current encoding; answers where a change of
  // encoding paused it (an index into `bytes`), or npos.
  std::size_t ParseInEncoding(std::string_view bytes, FeedReport& report);
  void ResetDocument();
  // The declaration changes the encoding: the parse pauses behind it.
  void TakeDeclaration(const std::string& text);
  std::string ToAnsi(const std::string& utf8) const;
  bool InsideMarkupText() const;
  bool IsVoid(const std::string& name) const;
  // The text as the events get it: cut to the cap, counted.
  std::string Capped(std::string text) const;
  bool OverCap(const std::string& text) const { return text_cap_ != 0 && text.size() > text_cap_; }

  XmlEvents& events_;
  std::uint32_t options_;
  Parser parser_;
  XmlEncoding encoding_ = XmlEncoding::kUtf8;
  // The bytes at the end of the last chunk that may begin a declaration.
  std::string held_back_;
  FeedReport* report_ = nullptr;
  std::vector<std::string> void_elements_;
  // A void element just opened: the parse paused behind its start tag to
  // close it.
  std::string void_to_close_;
  std::size_t text_cap_ = 0;
};

}  // namespace kelo::parsers::xml_input

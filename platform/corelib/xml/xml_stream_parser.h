// An event-driven XML parser: a character-by-character state machine over a
// text held in memory. It reports start tags with their attributes, end
// tags, text, comments, processing instructions and declarations through
// virtual operations, and every syntax error with a code, a position and a
// message.
//
// It works on the bytes of the text as they are; the one exception is a
// numeric character reference, whose character is appended in UTF-8 (the
// documents it reads are UTF-8), so that no value is cut to one byte.
//
// Use: Begin, then Parse once or several times (the state carries over),
// then Finish. One document at a time, on one thread.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::xmlsp {

class Parser {
 public:
  // Attribute name → value, ordered by name; a name given twice keeps the
  // last value.
  using Attributes = std::map<std::string, std::string>;

  enum State {
    Outside = 0,
    Content,
    Entity,
    StartTagName,
    EndTagName,
    TagOpen,
    AttributeName,
    AfterEquals,
    AttributeValue,
    InStartTag,
    AfterSlash,
    Comment,
    Bang,
    CommentDash,
    Declaration,
    Instruction,
    CData,
    UnquotedValue,
  };

  // Lenient readings for hand-written documents; all off after construction.
  struct Options {
    bool SkipBlankText = false;
    bool LooseAttributes = false;
    bool LiteralAmpersand = false;
    bool LooseTags = false;
    bool BlanksAroundEquals = false;
    // Attribute values may also stand in apostrophes, as the job documents
    // of the label and release programs write them.
    bool ApostropheQuotes = false;
    bool InstructionsInElements = false;
    // Finish answers OnDocumentEnd whatever state the text ended in.
    bool SkipDocumentEndCheck = false;
    // Once an end tag has emptied the element stack, a new root element may
    // follow (documents one after another on a stream).
    bool RootsInSequence = false;
  };

  // Bounds that keep a hostile document from exhausting the stack of tree
  // walkers or the memory: the open elements, the bytes of one name, text,
  // attribute value, comment or declaration, and of one entity name.
  static constexpr size_t kMaxDepth = 256;
  static constexpr size_t kMaxTokenLength = 10'000'000;
  static constexpr size_t kMaxEntityNameLength = 64;

  Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  virtual ~Parser();

  // Events; the defaults accept everything.
  virtual bool OnTagOpen(const std::string& name, const Attributes& attributes);
  virtual bool OnText(const std::string& text);
  // False stops the parse with error 13.
  virtual bool OnTagClose(const std::string& name);
  virtual bool OnComment(const std::string& text);
  virtual bool OnProcessingInstruction(const std::string& text);
  virtual bool OnDoctype(const std::string& text);
  // False leaves the parser's state as it was.
  virtual bool OnDocumentBegin();
  // Its answer is the answer of Finish on a cleanly ended document.
  virtual bool OnDocumentEnd();
  virtual void OnError(int code, int line, int column, size_t position, const std::string& message);
  // Asked by Reset before anything is dropped; false keeps the state.
  virtual bool OnReset();

  bool Begin();
  // True when the end of the text is reached without error. After an error
  // every further Parse fails until the next Begin.
  bool Parse(std::string_view text, size_t start = 0);
  bool Finish();

  // Drops the open elements, the partly read markup and the error, and
  // starts again at line 1 outside any element, when OnReset agrees.
  void Reset();
  // Clears the error of the last Parse but keeps the state it stopped in,
  // so that the text can be parsed on from behind the failing character.
  void Resume() { failed_ = false; }
  bool HasFailed() const { return failed_; }
  // Raised from inside an event: the running Parse answers false once the
  // current character is taken, without an error; the next Parse of the
  // rest goes on from there.
  void Pause() { paused_ = true; }
  // The index, in the text of the last Parse, of the character it stopped
  // at (the failing one after an error).
  size_t GetPosition() const { return position_; }
  size_t GetDepth() const { return open_elements_.size(); }

  // Closes the innermost open element from outside the text (without
  // OnTagClose); error 12 when it is not the innermost one. Always true.
  bool CloseElement(const std::string& name);
  void AddEntity(const std::string& name, const std::string& replacement);

  // Reports an error at the current place. Raised from inside an event, it
  // also stops the running Parse.
  void RaiseError(int code, const std::string& message);
  void RaiseError(int code, const char* message);

  void SetOptions(const Options& options) { options_ = options; }
  const Options& GetOptions() const { return options_; }
  State GetState() const { return state_; }

 private:
  void Clear();
  bool Step(char c);
  bool StepOutside(char c);
  bool StepContent(char c);
  bool StepEntity(char c);
  bool StepStartTagName(char c);
  bool StepEndTagName(char c);
  bool StepTagOpen(char c);
  bool StepAttributeName(char c);
  bool StepAfterEquals(char c);
  bool StepAttributeValue(char c);
  bool StepInStartTag(char c);
  bool StepAfterSlash(char c);
  bool StepComment(char c);
  bool StepBang(char c);
  bool StepCommentDash(char c);
  bool StepDeclaration(char c);
  bool StepInstruction(char c);
  bool StepCData(char c);
  bool StepUnquotedValue(char c);

  bool Append(char c);
  bool StartElement();
  bool CloseInnermost();
  void PopElement();
  bool EndEntity();
  bool AppendCharacterReference(std::string_view digits, int base);
  bool Fail(int code, const char* message);
  bool ElementOpen() const { return !open_elements_.empty(); }
  bool EndsWith(char before, char last) const { return previous_ == before && last_ == last; }

  std::map<std::string, std::string> entities_;
  int line_ = 1;
  int column_ = 0;
  size_t position_ = 0;
  bool after_carriage_return_ = false;
  bool root_done_ = false;
  bool failed_ = false;
  bool paused_ = false;
  std::vector<std::string> open_elements_;
  Attributes attributes_;
  State state_ = Outside;
  State return_state_ = Outside;
  char last_ = 0;
  char previous_ = 0;
  // The quote that opened the attribute value being read; the other one is
  // part of the value.
  char value_quote_ = '"';
  std::string token_;
  std::string attribute_name_;
  std::string element_name_;
  std::string entity_name_;
  Options options_;
};

}  // namespace kelo::xmlsp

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

namespace XMLSP {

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
    bool InstructionsInElements = false;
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

  bool Begin();
  // True when the end of the text is reached without error. After an error
  // every further Parse fails until the next Begin.
  bool Parse(std::string_view text, size_t start = 0);
  bool Finish();

  // Closes the innermost open element from outside the text (without
  // OnTagClose); error 12 when it is not the innermost one. Always true.
  bool CloseElement(const std::string& name);
  void AddEntity(const std::string& name, const std::string& replacement);

  // Reports an error at the current place. Raised from inside an event, it
  // also stops the running Parse.
  void RaiseError(int code, const std::string& message);
  void RaiseError(int code, const char* message);

  void SetOptions(const Options& options) { m_options = options; }
  const Options& GetOptions() const { return m_options; }
  State GetState() const { return m_state; }

 private:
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
  bool ElementOpen() const { return !m_openElements.empty(); }
  bool EndsWith(char before, char last) const { return m_previous == before && m_last == last; }

  std::map<std::string, std::string> m_entities;
  int m_line = 1;
  int m_column = 0;
  size_t m_position = 0;
  bool m_afterCarriageReturn = false;
  bool m_rootDone = false;
  bool m_failed = false;
  std::vector<std::string> m_openElements;
  Attributes m_attributes;
  State m_state = Outside;
  State m_returnState = Outside;
  char m_last = 0;
  char m_previous = 0;
  std::string m_token;
  std::string m_attributeName;
  std::string m_elementName;
  std::string m_entityName;
  Options m_options;
};

}  // namespace XMLSP

#include "corelib/xml/xml_stream_parser.h"

#include <utility>

namespace XMLSP {
namespace {

// Carriage returns have become line feeds before a state sees a character.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsNameChar(char c) { return IsLetterOrDigit(c) || c == '-' || c == '.' || c == ':' || c == '_'; }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlankText(const std::string& text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// The characters a document may hold.
bool IsDocumentCharacter(unsigned long code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string WithoutLast(const std::string& text, size_t count) {
  return text.size() > count ? text.substr(0, text.size() - count) : std::string();
}

}  // namespace

Parser::Parser()
    : m_entities{{"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"apos", "'"}, {"quot", "\""}} {}

Parser::~Parser() = default;

bool Parser::OnTagOpen(const std::string&, const Attributes&) { return true; }
bool Parser::OnText(const std::string&) { return true; }
bool Parser::OnTagClose(const std::string&) { return true; }
bool Parser::OnComment(const std::string&) { return true; }
bool Parser::OnProcessingInstruction(const std::string&) { return true; }
bool Parser::OnDoctype(const std::string&) { return true; }
bool Parser::OnDocumentBegin() { return true; }
bool Parser::OnDocumentEnd() { return true; }
void Parser::OnError(int, int, int, size_t, const std::string&) {}

bool Parser::Begin() {
  if (!OnDocumentBegin()) return false;
  m_attributes.clear();
  m_openElements.clear();
  m_token.clear();
  m_attributeName.clear();
  m_elementName.clear();
  m_entityName.clear();
  m_last = m_previous = 0;
  m_state = m_returnState = Outside;
  m_line = 1;
  m_column = 0;
  m_position = 0;
  m_afterCarriageReturn = false;
  m_rootDone = false;
  m_failed = false;
  return true;
}

bool Parser::Parse(std::string_view text, size_t start) {
  if (m_failed) return false;
  for (size_t i = start; i < text.size(); ++i) {
    m_position = i;
    char c = text[i];
    if (m_afterCarriageReturn) {
      m_afterCarriageReturn = false;
      if (c == '\n') continue;
    }
    if (c == '\n') {
      ++m_line;
      m_column = 0;
    } else if (c == '\r') {
      ++m_line;
      m_column = 0;
      m_afterCarriageReturn = true;
      c = '\n';
    } else {
      ++m_column;
    }
    if (!Step(c) || m_failed) return false;
    m_previous = m_last;
    m_last = c;
  }
  return true;
}

bool Parser::Finish() {
  if (m_failed) return false;
  switch (m_state) {
    case Outside:
      // A document that never completed its root element is cut short.
      if (!m_rootDone) return Fail(11, "XML document not finished");
      return OnDocumentEnd();
    case Content:
      return Fail(1, "Open tag missing close tag");
    case Entity:
      return Fail(5, "Entity not finished, missing ';'");
    case StartTagName:
    case EndTagName:
    case TagOpen:
    case AttributeName:
    case AfterEquals:
    case AttributeValue:
    case InStartTag:
    case AfterSlash:
      return Fail(8, "Tag not finished or is invalid");
    case Comment:
    case Bang:
    case CommentDash:
    case CData:
      return Fail(7, "Comment, DOCTYPE, CDATA or processing instruction not closed");
    case Declaration:
    case Instruction:
    case UnquotedValue:
      return Fail(11, "XML document not finished");
  }
  return Fail(11, ("Unknown internal status: " + std::to_string(static_cast<int>(m_state))).c_str());
}

bool Parser::CloseElement(const std::string& name) {
  if (m_state == AfterSlash) return true;
  if (!ElementOpen() || m_openElements.back() != name) {
    RaiseError(12, "Closing but no open tag");
    return true;
  }
  PopElement();
  return true;
}

void Parser::AddEntity(const std::string& name, const std::string& replacement) {
  m_entities[name] = replacement;
}

void Parser::RaiseError(int code, const std::string& message) {
  m_failed = true;
  OnError(code, m_line, m_column, m_position, message);
}

void Parser::RaiseError(int code, const char* message) {
  RaiseError(code, std::string(message != nullptr ? message : ""));
}

bool Parser::Fail(int code, const char* message) {
  RaiseError(code, message);
  return false;
}

bool Parser::Append(char c) {
  if (m_token.size() >= kMaxTokenLength) return Fail(14, "Name, text or attribute value too long");
  m_token.push_back(c);
  return true;
}

bool Parser::StartElement() {
  if (m_openElements.size() >= kMaxDepth) return Fail(14, "Elements nested too deeply");
  m_openElements.push_back(m_elementName);
  OnTagOpen(m_elementName, m_attributes);
  m_token.clear();
  m_attributes.clear();
  return true;
}

// Removes the innermost element and continues in its parent, or after the
// root.
void Parser::PopElement() {
  m_openElements.pop_back();
  m_attributes.clear();
  m_token.clear();
  if (ElementOpen()) {
    m_elementName = m_openElements.back();
    m_state = Content;
  } else {
    m_elementName.clear();
    m_state = Outside;
    m_rootDone = true;
  }
}

bool Parser::CloseInnermost() {
  if (!OnTagClose(m_elementName)) return Fail(13, "End by user request");
  if (m_failed) return false;
  PopElement();
  return true;
}

bool Parser::Step(char c) {
  switch (m_state) {
    case Outside: return StepOutside(c);
    case Content: return StepContent(c);
    case Entity: return StepEntity(c);
    case StartTagName: return StepStartTagName(c);
    case EndTagName: return StepEndTagName(c);
    case TagOpen: return StepTagOpen(c);
    case AttributeName: return StepAttributeName(c);
    case AfterEquals: return StepAfterEquals(c);
    case AttributeValue: return StepAttributeValue(c);
    case InStartTag: return StepInStartTag(c);
    case AfterSlash: return StepAfterSlash(c);
    case Comment: return StepComment(c);
    case Bang: return StepBang(c);
    case CommentDash: return StepCommentDash(c);
    case Declaration: return StepDeclaration(c);
    case Instruction: return StepInstruction(c);
    case CData: return StepCData(c);
    case UnquotedValue: return StepUnquotedValue(c);
  }
  return Fail(11, ("Unknown internal status: " + std::to_string(static_cast<int>(m_state))).c_str());
}

bool Parser::StepOutside(char c) {
  if (IsBlank(c)) return true;
  if (c == '<') {
    m_token.clear();
    m_state = TagOpen;
    return true;
  }
  return Fail(3, "Unexpected character outside tag");
}

bool Parser::StepContent(char c) {
  if (c == '&' && !m_options.LiteralAmpersand) {
    m_entityName.clear();
    m_returnState = Content;
    m_state = Entity;
    return true;
  }
  if (c == '<') {
    if (!m_token.empty() && !(m_options.SkipBlankText && IsBlankText(m_token))) OnText(m_token);
    m_token.clear();
    m_state = TagOpen;
    return true;
  }
  // A ">" needs no escape in text, and writers other than ours leave it raw.
  return Append(c);
}

bool Parser::StepEntity(char c) {
  if (c == ';' || IsBlank(c)) return EndEntity();
  if (m_entityName.size() >= kMaxEntityNameLength) return Fail(5, "Unknown entity");
  m_entityName.push_back(c);
  return true;
}

bool Parser::EndEntity() {
  if (m_entityName.empty()) return Fail(5, "Empty entity identifier found");
  if (m_entityName[0] == '#') {
    std::string_view rest = std::string_view(m_entityName).substr(1);
    if (rest.empty()) return Fail(5, "Empty decimal entity identifier found");
    if (rest[0] == 'x' || rest[0] == 'X') {
      if (rest.size() < 2) return Fail(5, "Empty Hex entity value found");
      if (!AppendCharacterReference(rest.substr(1), 16)) return false;
    } else if (!AppendCharacterReference(rest, 10)) {
      return false;
    }
  } else {
    auto found = m_entities.find(m_entityName);
    if (found == m_entities.end() || found->second.empty()) return Fail(5, "Unknown entity");
    if (m_token.size() + found->second.size() > kMaxTokenLength) {
      return Fail(14, "Name, text or attribute value too long");
    }
    m_token += found->second;
  }
  m_entityName.clear();
  m_state = m_returnState;
  return true;
}

// The whole reference must be digits naming a character a document may
// hold; anything else would silently become another character.
bool Parser::AppendCharacterReference(std::string_view digits, int base) {
  unsigned long code = 0;
  for (char d : digits) {
    int value = DigitValue(d);
    if (value >= base) return Fail(5, "Unknown entity");
    code = code * base + value;
    if (code > 0x10FFFF) return Fail(5, "Unknown entity");
  }
  if (!IsDocumentCharacter(code)) return Fail(5, "Unknown entity");
  if (m_token.size() + 4 > kMaxTokenLength) return Fail(14, "Name, text or attribute value too long");
  AppendUtf8(m_token, code);
  return true;
}

bool Parser::StepStartTagName(char c) {
  if (IsNameChar(c)) return Append(m_options.LooseTags ? ToUpper(c) : c);
  if (IsBlank(c)) {
    m_elementName = std::move(m_token);
    m_token.clear();
    m_state = InStartTag;
    return true;
  }
  if (c == '/') {
    m_elementName = m_token;
    m_state = AfterSlash;
    return true;
  }
  if (c == '>') {
    m_elementName = m_token;
    if (!StartElement()) return false;
    m_state = Content;
    return true;
  }
  return Fail(4, "Unexpected character in tag");
}

bool Parser::StepEndTagName(char c) {
  if (IsNameChar(c)) return Append(m_options.LooseTags ? ToUpper(c) : c);
  if (c != '>') return Fail(4, "Unexpected character in closing tag");
  if (!ElementOpen()) return Fail(12, "Closing but no open tag");
  if (m_token == m_elementName) return CloseInnermost();
  if (m_options.LooseTags) {
    // A name not open at all is ignored; one open further out closes the
    // innermost element and then one more level.
    bool openFurtherOut = false;
    for (const auto& name : m_openElements) openFurtherOut = openFurtherOut || name == m_token;
    if (!openFurtherOut) {
      m_token.clear();
      m_state = Content;
      return true;
    }
    if (!CloseInnermost()) return false;
    if (!ElementOpen()) return true;
    m_elementName = m_token;
    return CloseInnermost();
  }
  return Fail(10, ("Closing tag '" + m_token + "' at level of '" + m_elementName + "'").c_str());
}

bool Parser::StepTagOpen(char c) {
  if (c == '?' && (!ElementOpen() || m_options.InstructionsInElements)) {
    m_token.clear();
    m_state = Instruction;
    return true;
  }
  if (c == '!') {
    m_state = Bang;
    return true;
  }
  if (c == '/') {
    m_token.clear();
    m_state = EndTagName;
    return true;
  }
  if (IsNameChar(c)) {
    if (!ElementOpen() && m_rootDone) return Fail(9, "A second root tag found");
    m_token.assign(1, m_options.LooseTags ? ToUpper(c) : c);
    m_state = StartTagName;
    return true;
  }
  return Fail(4, "Unexpected character at the begining of a tag");
}

bool Parser::StepAttributeName(char c) {
  if (IsNameChar(c)) return Append(m_options.LooseAttributes ? ToUpper(c) : c);
  if (c == '=') {
    m_attributeName = std::move(m_token);
    m_token.clear();
    m_state = AfterEquals;
    return true;
  }
  if (c == ' ' && m_options.BlanksAroundEquals) return true;
  return Fail(4, "Unexpected character in attribute name");
}

bool Parser::StepAfterEquals(char c) {
  if (c == '"') {
    m_state = AttributeValue;
    return true;
  }
  if (IsLetterOrDigit(c) && m_options.LooseAttributes) {
    m_state = UnquotedValue;
    return Append(c);
  }
  if (c == ' ' && m_options.BlanksAroundEquals) return true;
  return Fail(4, "Unexpected character, expected double quote");
}

bool Parser::StepAttributeValue(char c) {
  if (c == '"') {
    m_attributes[m_attributeName] = std::move(m_token);
    m_token.clear();
    m_state = InStartTag;
    return true;
  }
  if (c == '&' && !m_options.LiteralAmpersand) {
    m_entityName.clear();
    m_returnState = AttributeValue;
    m_state = Entity;
    return true;
  }
  return Append(c);
}

bool Parser::StepInStartTag(char c) {
  if (IsBlank(c)) return true;
  if (IsNameChar(c)) {
    m_token.assign(1, m_options.LooseAttributes ? ToUpper(c) : c);
    m_state = AttributeName;
    return true;
  }
  if (c == '/') {
    m_state = AfterSlash;
    return true;
  }
  if (c == '>') {
    if (!StartElement()) return false;
    m_state = Content;
    return true;
  }
  return Fail(4, "Unexpected character in tag, expected attribute or close");
}

bool Parser::StepAfterSlash(char c) {
  if (c != '>') return Fail(4, "Unexpected character in tag level after slash");
  return StartElement() && !m_failed && CloseInnermost();
}

bool Parser::StepComment(char c) {
  if (c == '>' && EndsWith('-', '-')) {
    OnComment(WithoutLast(m_token, 2));
    m_token.clear();
    m_state = ElementOpen() ? Content : Outside;
    return true;
  }
  return Append(c);
}

bool Parser::StepBang(char c) {
  if (c == '-') {
    m_state = CommentDash;
    return true;
  }
  if (c == '[') {
    m_token = "[";
    m_state = Declaration;
    return true;
  }
  if (ElementOpen() || m_rootDone) return Fail(4, "Unexpected character, expected comment or DOCTYPE");
  m_token.assign(1, c);
  m_state = Declaration;
  return true;
}

bool Parser::StepCommentDash(char c) {
  if (c != '-') return Fail(4, "Unexpected character, expecting '-' for comment");
  m_token.clear();
  m_state = Comment;
  return true;
}

bool Parser::StepDeclaration(char c) {
  if (c != '>') {
    if (!Append(c)) return false;
    if (m_token.size() == 7) {
      if (m_token == "[CDATA[") {
        m_token.clear();
        m_state = CData;
      } else if (m_token != "DOCTYPE") {
        return Fail(6, "Unknonw element found");
      }
    }
    return true;
  }
  if (m_token.size() < 8) return Fail(6, "Unknonw element found");
  OnDoctype(m_token);
  m_token.clear();
  m_state = Outside;
  return true;
}

bool Parser::StepInstruction(char c) {
  if (c == '>' && m_last == '?') {
    OnProcessingInstruction(WithoutLast(m_token, 1));
    m_token.clear();
    m_state = ElementOpen() ? Content : Outside;
    return true;
  }
  return Append(c);
}

bool Parser::StepCData(char c) {
  if (c == '>' && EndsWith(']', ']')) {
    OnText(WithoutLast(m_token, 2));
    m_token.clear();
    m_state = Content;
    return true;
  }
  return Append(c);
}

bool Parser::StepUnquotedValue(char c) {
  if (IsLetterOrDigit(c)) return Append(c);
  m_attributes[m_attributeName] = std::move(m_token);
  m_token.clear();
  m_state = InStartTag;
  return StepInStartTag(c);
}

}  // namespace XMLSP

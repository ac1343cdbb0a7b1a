#include "platform/corelib/xml/xml_stream_parser.h"

#include <utility>

namespace kelo::xmlsp {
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
    : entities_{{"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"apos", "'"}, {"quot", "\""}} {}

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
bool Parser::OnReset() { return true; }

bool Parser::Begin() {
  if (!OnDocumentBegin()) return false;
  Clear();
  return true;
}

void Parser::Reset() {
  if (OnReset()) Clear();
}

void Parser::Clear() {
  attributes_.clear();
  open_elements_.clear();
  token_.clear();
  attribute_name_.clear();
  element_name_.clear();
  entity_name_.clear();
  last_ = previous_ = 0;
  state_ = return_state_ = Outside;
  line_ = 1;
  column_ = 0;
  position_ = 0;
  after_carriage_return_ = false;
  root_done_ = false;
  failed_ = false;
  paused_ = false;
}

bool Parser::Parse(std::string_view text, size_t start) {
  if (failed_) return false;
  for (size_t i = start; i < text.size(); ++i) {
    position_ = i;
    char c = text[i];
    if (after_carriage_return_) {
      after_carriage_return_ = false;
      if (c == '\n') continue;
    }
    if (c == '\n') {
      ++line_;
      column_ = 0;
    } else if (c == '\r') {
      ++line_;
      column_ = 0;
      after_carriage_return_ = true;
      c = '\n';
    } else {
      ++column_;
    }
    if (!Step(c) || failed_) return false;
    previous_ = last_;
    last_ = c;
    if (paused_) {
      paused_ = false;
      return false;
    }
  }
  return true;
}

bool Parser::Finish() {
  if (failed_) return false;
  if (options_.SkipDocumentEndCheck) return OnDocumentEnd();
  switch (state_) {
    case Outside:
      // A document that never completed its root element is cut short.
      if (!root_done_) return Fail(11, "XML document not finished");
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
  return Fail(11, ("Unknown internal status: " + std::to_string(static_cast<int>(state_))).c_str());
}

bool Parser::CloseElement(const std::string& name) {
  if (state_ == AfterSlash) return true;
  if (!ElementOpen() || open_elements_.back() != name) {
    RaiseError(12, "Closing but no open tag");
    return true;
  }
  PopElement();
  return true;
}

void Parser::AddEntity(const std::string& name, const std::string& replacement) {
  entities_[name] = replacement;
}

void Parser::RaiseError(int code, const std::string& message) {
  failed_ = true;
  OnError(code, line_, column_, position_, message);
}

void Parser::RaiseError(int code, const char* message) {
  RaiseError(code, std::string(message != nullptr ? message : ""));
}

bool Parser::Fail(int code, const char* message) {
  RaiseError(code, message);
  return false;
}

bool Parser::Append(char c) {
  if (token_.size() >= kMaxTokenLength) return Fail(14, "Name, text or attribute value too long");
  token_.push_back(c);
  return true;
}

bool Parser::StartElement() {
  if (open_elements_.size() >= kMaxDepth) return Fail(14, "Elements nested too deeply");
  open_elements_.push_back(element_name_);
  OnTagOpen(element_name_, attributes_);
  token_.clear();
  attributes_.clear();
  return true;
}

// Removes the innermost element and continues in its parent, or after the
// root.
void Parser::PopElement() {
  open_elements_.pop_back();
  attributes_.clear();
  token_.clear();
  if (ElementOpen()) {
    element_name_ = open_elements_.back();
    state_ = Content;
  } else {
    element_name_.clear();
    state_ = Outside;
    root_done_ = !options_.RootsInSequence;
  }
}

bool Parser::CloseInnermost() {
  if (!OnTagClose(element_name_)) return Fail(13, "End by user request");
  if (failed_) return false;
  PopElement();
  return true;
}

bool Parser::Step(char c) {
  switch (state_) {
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
  return Fail(11, ("Unknown internal status: " + std::to_string(static_cast<int>(state_))).c_str());
}

bool Parser::StepOutside(char c) {
  if (IsBlank(c)) return true;
  if (c == '<') {
    token_.clear();
    state_ = TagOpen;
    return true;
  }
  return Fail(3, "Unexpected character outside tag");
}

bool Parser::StepContent(char c) {
  if (c == '&' && !options_.LiteralAmpersand) {
    entity_name_.clear();
    return_state_ = Content;
    state_ = Entity;
    return true;
  }
  if (c == '<') {
    if (!token_.empty() && !(options_.SkipBlankText && IsBlankText(token_))) OnText(token_);
    token_.clear();
    state_ = TagOpen;
    return true;
  }
  // A ">" needs no escape in text, and writers other than ours leave it raw.
  return Append(c);
}

bool Parser::StepEntity(char c) {
  if (c == ';' || IsBlank(c)) return EndEntity();
  if (entity_name_.size() >= kMaxEntityNameLength) return Fail(5, "Unknown entity");
  entity_name_.push_back(c);
  return true;
}

bool Parser::EndEntity() {
  if (entity_name_.empty()) return Fail(5, "Empty entity identifier found");
  if (entity_name_[0] == '#') {
    std::string_view rest = std::string_view(entity_name_).substr(1);
    if (rest.empty()) return Fail(5, "Empty decimal entity identifier found");
    if (rest[0] == 'x' || rest[0] == 'X') {
      if (rest.size() < 2) return Fail(5, "Empty Hex entity value found");
      if (!AppendCharacterReference(rest.substr(1), 16)) return false;
    } else if (!AppendCharacterReference(rest, 10)) {
      return false;
    }
  } else {
    auto found = entities_.find(entity_name_);
    if (found == entities_.end() || found->second.empty()) return Fail(5, "Unknown entity");
    if (token_.size() + found->second.size() > kMaxTokenLength) {
      return Fail(14, "Name, text or attribute value too long");
    }
    token_ += found->second;
  }
  entity_name_.clear();
  state_ = return_state_;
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
  if (token_.size() + 4 > kMaxTokenLength) return Fail(14, "Name, text or attribute value too long");
  AppendUtf8(token_, code);
  return true;
}

bool Parser::StepStartTagName(char c) {
  if (IsNameChar(c)) return Append(options_.LooseTags ? ToUpper(c) : c);
  if (IsBlank(c)) {
    element_name_ = std::move(token_);
    token_.clear();
    state_ = InStartTag;
    return true;
  }
  if (c == '/') {
    element_name_ = token_;
    state_ = AfterSlash;
    return true;
  }
  if (c == '>') {
    element_name_ = token_;
    if (!StartElement()) return false;
    state_ = Content;
    return true;
  }
  return Fail(4, "Unexpected character in tag");
}

bool Parser::StepEndTagName(char c) {
  if (IsNameChar(c)) return Append(options_.LooseTags ? ToUpper(c) : c);
  if (c != '>') return Fail(4, "Unexpected character in closing tag");
  if (!ElementOpen()) return Fail(12, "Closing but no open tag");
  if (token_ == element_name_) return CloseInnermost();
  if (options_.LooseTags) {
    // A name not open at all is ignored; one open further out closes the
    // innermost element and then one more level.
    bool openFurtherOut = false;
    for (const auto& name : open_elements_) openFurtherOut = openFurtherOut || name == token_;
    if (!openFurtherOut) {
      token_.clear();
      state_ = Content;
      return true;
    }
    if (!CloseInnermost()) return false;
    if (!ElementOpen()) return true;
    element_name_ = token_;
    return CloseInnermost();
  }
  return Fail(10, ("Closing tag '" + token_ + "' at level of '" + element_name_ + "'").c_str());
}

bool Parser::StepTagOpen(char c) {
  if (c == '?' && (!ElementOpen() || options_.InstructionsInElements)) {
    token_.clear();
    state_ = Instruction;
    return true;
  }
  if (c == '!') {
    state_ = Bang;
    return true;
  }
  if (c == '/') {
    token_.clear();
    state_ = EndTagName;
    return true;
  }
  if (IsNameChar(c)) {
    if (!ElementOpen() && root_done_) return Fail(9, "A second root tag found");
    token_.assign(1, options_.LooseTags ? ToUpper(c) : c);
    state_ = StartTagName;
    return true;
  }
  return Fail(4, "Unexpected character at the begining of a tag");
}

bool Parser::StepAttributeName(char c) {
  if (IsNameChar(c)) return Append(options_.LooseAttributes ? ToUpper(c) : c);
  if (c == '=') {
    attribute_name_ = std::move(token_);
    token_.clear();
    state_ = AfterEquals;
    return true;
  }
  if (c == ' ' && options_.BlanksAroundEquals) return true;
  return Fail(4, "Unexpected character in attribute name");
}

bool Parser::StepAfterEquals(char c) {
  if (c == '"' || (c == '\'' && options_.ApostropheQuotes)) {
    value_quote_ = c;
    state_ = AttributeValue;
    return true;
  }
  if (IsLetterOrDigit(c) && options_.LooseAttributes) {
    state_ = UnquotedValue;
    return Append(c);
  }
  if (c == ' ' && options_.BlanksAroundEquals) return true;
  return Fail(4, "Unexpected character, expected double quote");
}

bool Parser::StepAttributeValue(char c) {
  if (c == value_quote_) {
    attributes_[attribute_name_] = std::move(token_);
    token_.clear();
    state_ = InStartTag;
    return true;
  }
  if (c == '&' && !options_.LiteralAmpersand) {
    entity_name_.clear();
    return_state_ = AttributeValue;
    state_ = Entity;
    return true;
  }
  return Append(c);
}

bool Parser::StepInStartTag(char c) {
  if (IsBlank(c)) return true;
  if (IsNameChar(c)) {
    token_.assign(1, options_.LooseAttributes ? ToUpper(c) : c);
    state_ = AttributeName;
    return true;
  }
  if (c == '/') {
    state_ = AfterSlash;
    return true;
  }
  if (c == '>') {
    if (!StartElement()) return false;
    state_ = Content;
    return true;
  }
  return Fail(4, "Unexpected character in tag, expected attribute or close");
}

bool Parser::StepAfterSlash(char c) {
  if (c != '>') return Fail(4, "Unexpected character in tag level after slash");
  return StartElement() && !failed_ && CloseInnermost();
}

bool Parser::StepComment(char c) {
  if (c == '>' && EndsWith('-', '-')) {
    OnComment(WithoutLast(token_, 2));
    token_.clear();
    state_ = ElementOpen() ? Content : Outside;
    return true;
  }
  return Append(c);
}

bool Parser::StepBang(char c) {
  if (c == '-') {
    state_ = CommentDash;
    return true;
  }
  if (c == '[') {
    token_ = "[";
    state_ = Declaration;
    return true;
  }
  if (ElementOpen() || root_done_) return Fail(4, "Unexpected character, expected comment or DOCTYPE");
  token_.assign(1, c);
  state_ = Declaration;
  return true;
}

bool Parser::StepCommentDash(char c) {
  if (c != '-') return Fail(4, "Unexpected character, expecting '-' for comment");
  token_.clear();
  state_ = Comment;
  return true;
}

bool Parser::StepDeclaration(char c) {
  if (c != '>') {
    if (!Append(c)) return false;
    if (token_.size() == 7) {
      if (token_ == "[CDATA[") {
        token_.clear();
        state_ = CData;
      } else if (token_ != "DOCTYPE") {
        return Fail(6, "Unknonw element found");
      }
    }
    return true;
  }
  if (token_.size() < 8) return Fail(6, "Unknonw element found");
  OnDoctype(token_);
  token_.clear();
  state_ = Outside;
  return true;
}

bool Parser::StepInstruction(char c) {
  if (c == '>' && last_ == '?') {
    OnProcessingInstruction(WithoutLast(token_, 1));
    token_.clear();
    state_ = ElementOpen() ? Content : Outside;
    return true;
  }
  return Append(c);
}

bool Parser::StepCData(char c) {
  if (c == '>' && EndsWith(']', ']')) {
    OnText(WithoutLast(token_, 2));
    token_.clear();
    state_ = Content;
    return true;
  }
  return Append(c);
}

bool Parser::StepUnquotedValue(char c) {
  if (IsLetterOrDigit(c)) return Append(c);
  attributes_[attribute_name_] = std::move(token_);
  token_.clear();
  state_ = InStartTag;
  return StepInStartTag(c);
}

}  // namespace kelo::xmlsp

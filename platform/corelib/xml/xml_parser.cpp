#include "platform/corelib/xml/xml_parser.h"

#include <string_view>

#include "platform/corelib/text/string_helpers.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

namespace {

CString FromUtf8(const std::string& utf8) { return CStringHelpers::FromUtf8String(CString(utf8)); }

// UTF-8 without the control characters a document may not hold; anything
// else is a document in another encoding (or no document), which would
// otherwise come out as silently wrong text.
bool IsUtf8Document(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  }
  if (text.empty()) return true;
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                             nullptr, 0) > 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The encoding named by an XML declaration ("xml version=... encoding=..."),
// empty when it names none.
std::string_view DeclaredEncoding(std::string_view declaration) {
  if (declaration.substr(0, 3) != "xml" || declaration.size() < 4 ||
      (declaration[3] != ' ' && declaration[3] != '\t' && declaration[3] != '\n')) {
    return {};
  }
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at += 8;
  auto skipBlanks = [&] {
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t' || declaration[at] == '\n')) ++at;
  };
  skipBlanks();
  if (at >= declaration.size() || declaration[at] != '=') return {};
  ++at;
  skipBlanks();
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  const char quote = declaration[at++];
  const size_t end = declaration.find(quote, at);
  if (end == std::string_view::npos) return {};
  return declaration.substr(at, end - at);
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CString CXmlParserText::GetText() const { return CStringHelpers::FromUtf8String(utf8_); }

bool CXmlParserAttributes::GetFirst(CString& name, CString& value) {
  cursor_ = attributes_.begin();
  return GetNext(name, value);
}

bool CXmlParserAttributes::GetNext(CString& name, CString& value) {
  if (cursor_ == attributes_.end()) return false;
  name = CString(cursor_->first);
  value = FromUtf8(cursor_->second);
  ++cursor_;
  return true;
}

CString CXmlParserAttributes::GetValue(LPCSTR name) const {
  if (name == nullptr) return CString();
  auto found = attributes_.find(name);
  return found != attributes_.end() ? FromUtf8(found->second) : CString();
}

bool CXmlParser::Parse(CXmlSource* source) {
  if (source == nullptr) return false;
  source->Open();
  stack_ = MakeManaged<CXmlElementStack>();
  CManagedObjectPtr<CXmlElement> previousRoot = std::move(root_);
  const bool parsed = ParseSource(source);
  // Whatever a failed parse completed is part of a bad document.
  if (!parsed) root_ = std::move(previousRoot);
  source->Close();
  return parsed;
}

bool CXmlParser::ParseSource(CXmlSource*) { return false; }

bool CXmlParser::GetStartMarker(CString&) { return false; }

bool CXmlParser::OnTagOpen(CXmlParserTag* tag, CXmlParserAttributes* attributes) {
  if (tag == nullptr || !stack_) return true;
  CManagedObjectPtr<CXmlElement> element = MakeManaged<CXmlElement>(tag->GetName());
  CString name, value;
  if (attributes != nullptr) {
    for (bool more = attributes->GetFirst(name, value); more; more = attributes->GetNext(name, value)) {
      CManagedObjectPtr<CXmlAttribute> attribute = MakeManaged<CXmlAttribute>(name, value);
      if (AcceptAttribute(attribute, element, stack_)) element->AddAttribute(attribute);
    }
  }
  stack_->Push(element);
  return true;
}

bool CXmlParser::OnText(CXmlParserText* text) {
  if (text == nullptr || !stack_ || !AcceptText(text, stack_)) return true;
  if (CXmlElement* top = stack_->Top()) top->SetValue(MakeManaged<CXmlValue>(text->GetText()));
  return true;
}

bool CXmlParser::OnTagClose(CXmlParserTag* tag) {
  if (tag == nullptr || !stack_) return true;
  const bool accepted = AcceptElement(stack_);
  CManagedObjectPtr<CXmlElement> element = stack_->Top();
  stack_->Pop();
  if (!accepted || !element) return true;
  if (CXmlElement* parent = stack_->Top()) {
    parent->AddChild(element);
  } else {
    root_ = element;
  }
  return true;
}

bool CXmlParser::AcceptElement(CXmlElementStack*) { return true; }
bool CXmlParser::AcceptText(CXmlParserText*, CXmlElementStack*) { return true; }
bool CXmlParser::AcceptAttribute(CXmlAttribute*, CXmlElement*, CXmlElementStack*) { return true; }

bool CXmlParserSp::ParseSource(CXmlSource* source) {
  if (source == nullptr) return false;
  CString data;
  if (source->Read(data, -1) <= 0 || data.IsEmpty()) return false;
  std::string_view text(data.str());
  size_t start = 0;
  CString marker;
  if (GetStartMarker(marker)) {
    const int at = data.Find(marker.GetString());
    if (at < 0) return true;  // no document in the data
    start = static_cast<size_t>(at);
  } else if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    start = kUtf8ByteOrderMark.size();
  }
  Begin();
  if (!IsUtf8Document(text.substr(start))) {
    RaiseError(15, "Document is not UTF-8");
    return false;
  }
  return Parse(text, start) && Finish();
}

bool CXmlParserSp::OnTagOpen(const std::string& name, const Attributes& attributes) {
  CManagedObjectPtr<CXmlParserTag> tag = MakeManaged<CXmlParserTag>(name);
  CManagedObjectPtr<CXmlParserAttributes> list = MakeManaged<CXmlParserAttributes>(attributes);
  return CXmlParser::OnTagOpen(tag, list);
}

bool CXmlParserSp::OnText(const std::string& text) {
  CManagedObjectPtr<CXmlParserText> event = MakeManaged<CXmlParserText>(text);
  return CXmlParser::OnText(event);
}

bool CXmlParserSp::OnTagClose(const std::string& name) {
  CManagedObjectPtr<CXmlParserTag> tag = MakeManaged<CXmlParserTag>(name);
  return CXmlParser::OnTagClose(tag);
}

bool CXmlParserSp::OnProcessingInstruction(const std::string& text) {
  const std::string_view encoding = DeclaredEncoding(text);
  if (!encoding.empty() && !EqualsNoCase(encoding, "UTF-8") && !EqualsNoCase(encoding, "US-ASCII")) {
    RaiseError(15, "Document is not UTF-8");
  }
  return true;
}

}  // namespace kelo::corelib

// Turns an XML document (UTF-8) into a tree of CXmlElement, with ANSI texts.
// Derived parsers refine it through hooks: where in the data the document
// starts, and which elements, texts and attributes are kept.
#pragma once

#include <map>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/xml/xml_element.h"
#include "platform/corelib/xml/xml_source.h"
#include "platform/corelib/xml/xml_stream_parser.h"

namespace kelo::corelib {

// An element name as it stood in the document.
class CXmlParserTag : public CManagedObject {
 public:
  explicit CXmlParserTag(const std::string& name) : name_(name) {}
  const CString& GetName() const { return name_; }

 private:
  CString name_;
};

// A text of the document; GetText gives it in the ANSI code page.
class CXmlParserText : public CManagedObject {
 public:
  explicit CXmlParserText(const std::string& utf8) : utf8_(utf8) {}
  CString GetText() const;

 private:
  CString utf8_;
};

// The attributes of one start tag, ordered by name; values come in the ANSI
// code page.
class CXmlParserAttributes : public CManagedObject {
 public:
  explicit CXmlParserAttributes(const kelo::xmlsp::Parser::Attributes& attributes) : attributes_(attributes) {}

  bool GetFirst(CString& name, CString& value);
  bool GetNext(CString& name, CString& value);
  CString GetValue(LPCSTR name) const;

 private:
  kelo::xmlsp::Parser::Attributes attributes_;
  kelo::xmlsp::Parser::Attributes::const_iterator cursor_ = attributes_.end();
};

class CXmlParser : public CManagedObject {
 public:
  // False for a null source, an empty read or a malformed document. A
  // failed parse leaves the root as it was; a successful one gives this
  // document's root (null when no root was kept).
  bool Parse(CXmlSource* source);
  CXmlElement* GetRoot() const { return root_; }

  virtual bool ParseSource(CXmlSource* source);
  // A text that marks where the document starts in the data.
  virtual bool GetStartMarker(CString& marker);
  virtual bool OnTagOpen(CXmlParserTag* tag, CXmlParserAttributes* attributes);
  virtual bool OnText(CXmlParserText* text);
  virtual bool OnTagClose(CXmlParserTag* tag);
  // Asked while the element is on top of the stack; a refused element is
  // dropped with its subtree.
  virtual bool AcceptElement(CXmlElementStack* stack);
  virtual bool AcceptText(CXmlParserText* text, CXmlElementStack* stack);
  virtual bool AcceptAttribute(CXmlAttribute* attribute, CXmlElement* element, CXmlElementStack* stack);

 protected:
  CManagedObjectPtr<CXmlElementStack> stack_;
  CManagedObjectPtr<CXmlElement> root_;
};

// The tree parser running the event-driven parser over the whole source.
class CXmlParserSp : public CXmlParser, public kelo::xmlsp::Parser {
 public:
  using CXmlParser::Parse;
  using kelo::xmlsp::Parser::Parse;
  using CXmlParser::OnTagClose;
  using CXmlParser::OnTagOpen;
  using CXmlParser::OnText;

  bool ParseSource(CXmlSource* source) override;

  bool OnTagOpen(const std::string& name, const Attributes& attributes) override;
  bool OnText(const std::string& text) override;
  bool OnTagClose(const std::string& name) override;
  // Refuses a declaration of another encoding than UTF-8.
  bool OnProcessingInstruction(const std::string& text) override;
};

}  // namespace kelo::corelib

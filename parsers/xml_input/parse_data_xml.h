// CParseDataXml: the parse data of the parsers that read XML documents. The
// bytes of every PutData go straight to the XML input (xml_input.h); its
// element events reach the subclass's OnElementStart, OnElementText and
// OnElementEnd, which queue tokens in the CTokenHelper base; the state
// engine takes them out through NextToken. Nothing is buffered here, and a
// parser reset leaves the XML state alone (the subclass's Reset may drop its
// own).
//
// Faults of the XML are never reported to the user: each chunk that had
// some gives one line in the parser's log.
//
// CParseDataXmlExt is the same class under the name the document parsers
// derive from.
#pragma once

#include <cstdint>
#include <string>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/token_helper.h"
#include "parsers/xml_input/xml_input.h"

namespace kelo::parsers {

class CParseDataXml : public kelo::parsers::CParseData, public kelo::parsers::CTokenHelper, private kelo::parsers::xml_input::XmlEvents {
 public:
  using Attributes = kelo::parsers::xml_input::Attributes;

  // Option bits as CXmlInput takes them.
  explicit CParseDataXml(std::uint32_t options = 0);

  bool Append(const BYTE* bytes, unsigned count) override;
  bool Consume(unsigned /*count*/) override { return true; }
  bool Clear() override { return true; }
  const BYTE* GetData() const override { return nullptr; }
  unsigned GetLength() const override { return 0; }
  kelo::parsers::CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;
  void SetLog(kelo::parsers::CParserLog* log) override;

 protected:
  virtual bool OnElementStart(const std::string& name, const Attributes& attributes) = 0;
  virtual bool OnElementText(const std::string& text) = 0;
  // False: a fault after this end tag, resumed behind it.
  virtual bool OnElementEnd(const std::string& name) = 0;
  virtual bool OnXmlComment(const std::string& /*text*/) { return true; }
  // The XML parser drops its state (a new document, or a reset after
  // faults); false keeps it.
  virtual bool OnXmlReset() { return true; }

  kelo::parsers::xml_input::CXmlInput& GetInput() { return input_; }

 private:
  bool OnReset() override { return OnXmlReset(); }
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    return OnElementStart(name, attributes);
  }
  bool OnText(const std::string& text) override { return OnElementText(text); }
  bool OnTagClose(const std::string& name) override { return OnElementEnd(name); }
  bool OnComment(const std::string& text) override { return OnXmlComment(text); }

  kelo::parsers::xml_input::CXmlInput input_;
  kelo::parsers::CParserLog* log_ = nullptr;
};

class CParseDataXmlExt : public CParseDataXml {
 public:
  using CParseDataXml::CParseDataXml;
};

}  // namespace kelo::parsers

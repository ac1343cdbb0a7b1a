// The XML input as a token assembly, for the parsers whose parse data cuts
// nothing itself: CLexerXml hands each chunk to the XML input and its
// element events to the subclass; CTokenAssemblyXml takes every byte it is
// given and answers the tokens the subclass queued, or one Nop token (kind
// 25, false) for a chunk that gave none, so that every chunk reaches the
// state engine. A parser reset leaves the XML state alone.
#pragma once

#include <cstdint>
#include <string>

#include "parsers/data_tokens/token_assembly_data.h"
#include "parsers/framework/token_assembly.h"
#include "parsers/xml_input/xml_input.h"

namespace kelo::parsers {

class CLexer : public virtual kelo::corelib::CManagedObject {
 public:
  // Hands a chunk on; false when nothing takes it.
  virtual bool Feed(const char* /*bytes*/, std::size_t /*length*/) { return false; }
  bool FeedText(const std::string& text) { return Feed(text.data(), text.size()); }
};

class CLexerXml : public CLexer, protected kelo::parsers::xml_input::XmlEvents {
 public:
  using Attributes = kelo::parsers::xml_input::Attributes;

  // Option bits as CXmlInput takes them.
  explicit CLexerXml(std::uint32_t options) : input_(*this, options) {}

  // Always true; null or empty changes nothing.
  bool Feed(const char* bytes, std::size_t length) override;
  // Switches the lenient readings named by option bits on; clears none.
  void SetParserSwitches(std::uint32_t options) { input_.SetParserSwitches(options); }

 protected:
  bool OnTagOpen(const std::string& /*name*/, const Attributes& /*attributes*/) override { return false; }
  bool OnText(const std::string& /*text*/) override { return true; }
  bool OnTagClose(const std::string& /*name*/) override { return true; }

  // Where the faults of each chunk are written; may be null (not owned).
  void SetFaultLog(kelo::parsers::CParserLog* log) { fault_log_ = log; }
  kelo::parsers::xml_input::CXmlInput& GetInput() { return input_; }

 private:
  kelo::parsers::xml_input::CXmlInput input_;
  kelo::parsers::CParserLog* fault_log_ = nullptr;
};

class CTokenAssemblyXml : public kelo::parsers::CTokenAssembly, public CTokenAssemblyData, public CLexerXml {
 public:
  // Option bits as CXmlInput takes them.
  explicit CTokenAssemblyXml(kelo::parsers::CComParser* parser = nullptr, std::uint32_t options = 0)
      : kelo::parsers::CTokenAssembly(parser), CLexerXml(options) {}

  // Takes all `length` bytes; null bytes or a null count feed nothing.
  kelo::parsers::CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  kelo::parsers::CTokenPtr PopToken() override { return CTokenAssemblyData::PopToken(); }
  void SetLog(kelo::parsers::CParserLog* log) override;
};

}  // namespace kelo::parsers

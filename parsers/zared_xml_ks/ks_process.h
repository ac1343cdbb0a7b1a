// CProcessBase: what the curve and the protocol of a Zared KS cycle share:
// the parse data's token queue they write into, the tag map, the block map
// of the current cycle, and the element events of their documents by path.
// The parse data owns all of them and outlives its process objects.
#pragma once

#include <cstdint>
#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_helper.h"
#include "parsers/xml_input/xml_input.h"
#include "parsers/zared_xml_ks/ks_tag_map.h"
#include "parsers/zared_xml_ks/xml_values_map.h"

namespace kelo::parsers::zared_ks {

using xml_input::Attributes;

class CProcessBase {
 public:
  CProcessBase(CTokenHelper& tokens, const CXmlTagMapZaredKs& tags, CXmlValuesMap& block)
      : tokens_(tokens), tags_(tags), block_(block) {}
  virtual ~CProcessBase() = default;
  CProcessBase(const CProcessBase&) = delete;
  CProcessBase& operator=(const CProcessBase&) = delete;

  // Once, when the record ends.
  virtual void Finish() {}
  // At every record reset.
  virtual void Reset() {}
  virtual void OnElementStart(const std::string& /*path*/, const Attributes& /*attributes*/) {}
  virtual void OnElementEnd(const std::string& /*path*/) {}
  virtual void OnElementText(const std::string& /*path*/, const std::string& /*text*/) {}
  virtual bool IsFinished() const { return true; }

  void SetLog(CParserLog* log) { log_ = log; }

 protected:
  int IdOf(const std::string& path) const { return tags_.GetId(path); }
  // The block map's value of a tag.
  std::string Value(int id) const { return block_.Get(tags_.GetPath(id)); }
  // One line of the record's protocol text, in the ANSI page.
  void QueueLine(const std::string& line);
  CTokenHelper& Tokens() { return tokens_; }
  CParserLog* Log() const { return log_; }

 private:
  CTokenHelper& tokens_;
  const CXmlTagMapZaredKs& tags_;
  CXmlValuesMap& block_;
  CParserLog* log_ = nullptr;
};

// A decimal integer as the devices write it: leading blanks and sign, then
// digits up to the first other character; 0 for none; clamped to 64 bits.
std::int64_t ReadInteger(const std::string& text);
// Whether the texts are equal, letters compared without case.
bool EqualsNoCase(const std::string& a, const char* b);
// A text of the module's string table, in the ANSI page.
std::string Text(unsigned id);

}  // namespace kelo::parsers::zared_ks

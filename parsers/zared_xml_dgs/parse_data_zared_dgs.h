// CParseDataZaredDgs: the SOAP answers of a Zared machine's DGS web service
// as tokens. While a charge runs, each state answer with a current phase
// gives one token: running, program, charge counter, date and time, the
// seven sensor readings and the phase as stage. The charge's process
// protocol gives its error, key and plain lines (a separator line where the
// kind changes), the result, the succeeded flag and the end of the cycle. A
// charge counter other than the last one ends a cycle still open.
//
// Times keep their seconds. A reading is the sample times 100000 in 64
// bits; one past the 32 bits of a sample is refused with a log line, as is
// one that is no number; dashes mark none. Any number is a reading, -1 too.
#pragma once

#include <map>
#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/xml_input/parse_data_xml.h"
#include "parsers/xml_input/xml_tag_stack.h"

namespace kelo::parsers::zared_dgs {

class CParseDataZaredDgs final : public CParseDataXmlExt {
 public:
  CParseDataZaredDgs();

  void SetLog(CParserLog* log) override;

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override {
    stack_.Clear();
    return true;
  }

 private:
  using ValueMap = std::map<std::string, std::string>;

  void FinishState();
  void AddSensors();
  void FinishKey(const std::string& path);
  void FinishError(const std::string& path);
  // A separator line when the mark is set, which it clears; true then.
  bool SeparateAfter(const std::string& mark);
  void EmitLine(const std::string& text);
  static std::string Get(const ValueMap& map, const std::string& key);

  CParserLog* log_ = nullptr;
  CXmlTagStack stack_;
  ValueMap general_;  // kept for the life of the parser
  ValueMap state_;    // one state answer
  ValueMap marks_;    // one process protocol
  ValueMap key_;      // one key
  ValueMap error_;    // one error entry
};

}  // namespace kelo::parsers::zared_dgs

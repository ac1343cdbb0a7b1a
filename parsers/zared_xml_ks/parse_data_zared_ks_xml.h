// CParseDataZaredKsXml: the three documents of a Zared KS washer's data
// interface as the tokens of one record per cycle. The device information
// is kept across documents; a cycle's first start time opens its record;
// the record ends when the closing root of a curve or protocol document
// finds both complete, or when a document names another cycle, which closes
// the open record with what it had: its result and success as far as the
// protocol gave them, else marked as interrupted (result text
// kIdsInterrupted, not succeeded).
//
// A start time that cannot be read leaves the record without one (logged);
// no time is made up. Every document gives at least one token (Nop).
#pragma once

#include <cstdint>
#include <string>

#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/xml_input/parse_data_xml.h"
#include "parsers/xml_input/xml_tag_stack.h"
#include "parsers/zared_xml_ks/ks_tag_map.h"
#include "parsers/zared_xml_ks/process_graphic.h"
#include "parsers/zared_xml_ks/process_protocol_report.h"
#include "parsers/zared_xml_ks/xml_values_map.h"

namespace kelo::parsers::zared_ks {

class CParseDataZaredKsXml final : public CParseDataXmlExt {
 public:
  // The parser, which may be null, tells the device variant; it outlives its
  // parse data.
  explicit CParseDataZaredKsXml(const CComParserExt* parser);

  // A parser reset drops the open record without its closing lines.
  void Reset() override { ResetRecord(); }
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
  enum RecordFlag : std::uint32_t { kOpen = 1, kProgramTaken = 2, kClosingQueued = 4 };

  void ResetRecord();
  void StartRecord();
  // A new cycle id closes the open record as interrupted unless its
  // protocol gave a result.
  void EndRecord(bool byNewCycle);
  void UpdateProgramName();
  void QueueSoftwareInfo();
  void TakeCycleId(const std::string& text);
  std::string Value(int id) const { return block_.Get(tags_.GetPath(id)); }
  void SetValue(int id, const std::string& text) { block_.Set(tags_.GetPath(id), text); }

  const CComParserExt* parser_;
  CParserLog* log_ = nullptr;
  CXmlTagStack stack_;
  CXmlTagMapZaredKs tags_;
  CXmlValuesMap info_;
  CXmlValuesMap block_;
  CProcessGraphic graphic_;
  CProcessProtocolReport protocol_;
  std::uint32_t flags_ = 0;
};

}  // namespace kelo::parsers::zared_ks

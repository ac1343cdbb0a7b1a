// CTokenAssemblySteelcoDataLive: DataLive logger reports (root element
// "Logger_Report", a namespace prefix allowed on it) as one record each.
// Elements are addressed by their path in the tag map; the sections of the
// report (information, header, samples, events, consumptions) each have
// their reader, made when the section first opens and dropped with the
// report.
//
// A report reaches the state engine only when its root element closes, as
// Running false, Running true, its values and lines, the samples and
// Running false. A report that never closes is dropped with a log line:
// one cut off by a new document (or a reset of the XML after faults), one
// followed by the next report's root, one the XML input met faults in, or
// one a parser reset interrupts. Every chunk gives at least one token (Nop).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "parsers/steelco_datalive/datalive_tag_map.h"
#include "parsers/steelco_datalive/report_tokens.h"
#include "parsers/steelco_datalive/steelco_data_consumptions.h"
#include "parsers/steelco_datalive/steelco_data_events.h"
#include "parsers/steelco_datalive/steelco_data_header.h"
#include "parsers/steelco_datalive/steelco_data_info.h"
#include "parsers/steelco_datalive/steelco_data_samples.h"
#include "parsers/xml_input/token_assembly_xml.h"
#include "parsers/xml_input/xml_tag_stack.h"

namespace kelo::parsers::steelco_datalive {

class CTokenAssemblySteelcoDataLive final : public CTokenAssemblyXml {
 public:
  explicit CTokenAssemblySteelcoDataLive(CComParser* parser);

  bool Feed(const char* bytes, std::size_t length) override;
  CTokenPtr PopToken() override;
  void Reset() override;
  void SetLog(CParserLog* log) override;

 protected:
  bool OnReset() override;
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override;
  bool OnText(const std::string& text) override;
  bool OnTagClose(const std::string& name) override;

 private:
  void OpenReport();
  void CloseReport();
  // Drops what the open report holds, with a line saying why.
  void DropReport(const char* why);
  void ReleaseSections();
  void EnterSection(int id);
  CSteelcoData* SectionFor(int id);
  static bool IsSectionRoot(int id);
  static bool ReachesSections(int id) { return id != CXmlTagMap::kUnknown && id != kTagFileHead; }

  CParserLog* log_ = nullptr;
  CXmlTagStack stack_;
  CXmlTagMapSteelcoDataLive tags_;
  CReportTokens report_;
  bool report_open_ = false;
  bool report_damaged_ = false;
  // The faults of the current Feed before the report opened (0 after the
  // Feed it opened in).
  int faults_before_report_ = 0;
  CSteelcoData* current_ = nullptr;
  std::unique_ptr<CSteelcoDataInfo> info_;
  std::unique_ptr<CSteelcoDataHeader> header_;
  std::unique_ptr<CSteelcoDataSamples> samples_;
  std::unique_ptr<CSteelcoDataEvents> events_;
  std::unique_ptr<CSteelcoDataConsumptions> consumptions_;
};

}  // namespace kelo::parsers::steelco_datalive

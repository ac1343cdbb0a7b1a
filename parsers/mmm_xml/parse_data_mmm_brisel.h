// CParseDataMmmBrisel: the Brisel document of the Mmm device software, one
// "MMM_SimSocket" root per charge: the cycle data as key/value entries, a
// documentation part (machine, batch lines, errors, sensor list) drawn as a
// text table, the sensor curves as columns of values with caption and unit,
// and the stages by time.
//
// Columns: the time column is the one whose header has no unit (the first
// such); the first six with the unit "C" are temperatures (odd sensors,
// factor 10), the first six of any other unit the even sensors. A column
// beyond those, or a second one without unit, is left out with a log line;
// it never takes the place of the time column. The sensors no column took
// are removed from the record. A row whose time is no date is dropped; a
// column shorter than the longest gives no value for its missing rows.
//
// Columns, values, stages and errors are bounded (kMaxColumns,
// kMaxColumnValues, kMaxStages); beyond a bound the rest is dropped with
// one log line per document. The record is handed on when the root ends
// (the base), so a cut-off document writes none.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/mmm_xml/parse_data_mmm_document.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "parsers/xml_input/xml_tag_stack.h"

namespace kelo::parsers::mmm {

class CParseDataMmmBrisel final : public CParseDataMmmDocument {
 public:
  static constexpr std::size_t kMaxColumns = 32;
  static constexpr std::size_t kMaxColumnValues = 1u << 16;
  static constexpr std::size_t kMaxStages = 1024;
  static constexpr std::size_t kMaxErrors = 1024;

  CParseDataMmmBrisel() = default;

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override;

 private:
  struct Column {
    std::string caption;
    std::string unit;
    const char* sensor = nullptr;  // none: the time column or one left out
    bool is_time = false;
    double factor = 1;
    std::vector<std::string> values;
  };

  void ResetDocument();
  void BeginDocument();
  void EndDocument();
  void Document(int tag, const Attributes& attributes);
  void Values(int tag, const Attributes& attributes);
  void AddBlankRow();
  void AddRow(const std::string& value, const std::string& caption);
  void AssignSensors();
  void DeleteUnusedSensors();
  void WriteSamples();
  void ReportBound(const char* what, std::size_t limit);

  CXmlTagStack stack_;
  bool in_document_ = false;
  kelo::corelib::CManagedObjectPtr<CSpreadSheetParserExt> table_;
  std::set<std::string> errors_;
  std::vector<Column> columns_;
  std::map<std::string, std::string> stages_;
  bool bound_reported_ = false;
};

}  // namespace kelo::parsers::mmm

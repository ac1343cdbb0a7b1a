// CParseDataHolzner: a Holzner protocol document as the tokens of one
// record. The start tag of "pdi" opens the cycle and its end tag closes it;
// between them the identity, program, cycle number, times, result, field
// lines and the load come as tokens of their own, each "smeasure" element
// gives one token with its time, stage and sensor samples, and a
// "protocoldata" table becomes text lines when it closes. Elements are known
// by name only: no structure, nesting or order is checked.
//
// Texts arrive in the installation's ANSI page (the XML input converts
// them), and the stage lists are held in that page too, so a stage name
// matches whatever the document's encoding. Text runs of blanks only (the
// indentation between elements) carry no value.
//
// The record's success is the document's result and nothing else: without
// a "cresult" the record is not marked succeeded. A document that breaks off
// before "pdi" closes (the next document begins, or the XML parser gives up
// on it) ends its cycle as cancelled, with a line in the parser's log:
// never as a completed record.
#pragma once

#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/spread_sheet/spread_sheet.h"
#include "parsers/xml_input/parse_data_xml.h"

namespace kelo::parsers::holzner {

// The stage code of a step name: 4 pre-treatment, 5 sterilisation, 6
// post-treatment, 3 a name no list holds. A name matches a list it occurs
// in anywhere (a part of an entry too), compared byte by byte in the ANSI
// page.
ULONG StageCodeOf(const std::string& ansi_name);

// The cycle counter's text of a "cnumber": the part before the first "_",
// less its first two characters when it has more than two.
std::string CycleCounterText(const std::string& text);

class CParseDataHolzner final : public CParseDataXmlExt {
 public:
  // The parser, which may be null, tells the device variant; it outlives its
  // parse data.
  explicit CParseDataHolzner(const CComParserExt* parser);

  void SetLog(CParserLog* log) override;

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override;

 private:
  bool IsSevenSensorVariant() const;
  void CancelOpenCycle();
  void TakeField(const Attributes& attributes);
  void TakeSensor(const Attributes& attributes);
  void TakeResult(const std::string& text);
  void TakeTableText(const std::string& text, bool heading);
  void QueueTable();

  const CComParserExt* parser_;
  CParserLog* log_ = nullptr;
  // Between the start and end tags of "pdi".
  bool cycle_open_ = false;
  // The names of the open elements, the innermost last.
  std::vector<std::string> open_;
  // The open "protocoldata" table; null outside one.
  kelo::corelib::CManagedObjectPtr<CSpreadSheet> table_;
};

}  // namespace kelo::parsers::holzner

// CParseDataCantelEndoStore: a Cantel EndoStore history document (root
// element "HIS") as one record. Captions, headers and labelled values fill
// two text tables, the protocol part and the events part (from the "Events"
// element on); when the root closes, a record holding anything gets the two
// tables as text lines, its times from the file name and its result from
// the history.
//
// What it relies on and decides:
// - The file's name comes only from the head the file transport puts before
//   each file: a "KeloFile" element that is the root of a document of its
//   own. A "KeloFile" inside a document's root element is the file's own
//   content and is ignored. The latest head before a history's root names
//   it; a history that has none gets no times from a name (never those of
//   the file before).
// - The whole name is kept, however long the path: only its last part,
//   without extension, is read as the date ("2012_03_04.his" is 4 March
//   2012).
// - The outcome is a labelled value whose element name or label is
//   "Result", "Status", "Outcome", "Ergebnis" or "R\xe9sultat" and whose value
//   says pass or fail (kPassWords, kFailWords). A history without one is not
//   marked succeeded and its result text says that it holds no result.
// - A history that breaks off (the next document begins before its root
//   closes) gives no record and a line in the parser's log.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "parsers/xml_input/parse_data_xml.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers::cantel {

// The date a transport head's path names: its last part, without extension,
// with "_" read as "-"; nothing when it names none.
std::optional<DATE> DateOfFileName(const std::string& path);

// True or false when the value of an outcome says pass or fail; nothing
// otherwise.
std::optional<bool> OutcomeOf(const std::string& value);

class CParseDataCantelEndoStore final : public CParseDataXml {
 public:
  CParseDataCantelEndoStore();

  void SetLog(CParserLog* log) override;

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override;

 private:
  struct Part {
    std::vector<std::string> headers;
    kelo::corelib::CManagedObjectPtr<CSpreadSheetParserExt> table;
  };

  void StartHistory();
  void TakeOutcome(const std::string& element, const std::string& label, const std::string& value);
  void QueueRecord();
  void QueuePart(Part& part);
  static long NewRow(CSpreadSheetParserExt& table);

  CParserLog* log_ = nullptr;
  // The names of the open elements, the innermost last.
  std::vector<std::string> open_;
  // Every attribute of the history so far; a later one of a name replaces
  // the earlier.
  std::map<std::string, std::string> attributes_;
  Part parts_[2];
  int current_ = 0;
  bool history_open_ = false;
  // The text of the transport head being read, and the date of the latest.
  std::string head_text_;
  std::optional<DATE> head_date_;
  std::optional<bool> outcome_;
  std::string outcome_text_;
};

}  // namespace kelo::parsers::cantel

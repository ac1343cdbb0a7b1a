/*
 * Turns the start tags, texts and end tags of an XML document into record tokens. Each start tag
 * pushes its name on a stack and each end tag pops one, so a text belongs to the name on top. Most
 * values go out at once as tokens of their own; time, stage and samples of a measurement are
 * gathered and flushed together when its element ends. An open-cycle flag links the document's
 * start, end and reset, so that a cycle left open is cancelled before the next one begins. Table
 * text is kept until the table closes, because its rule and rows are formatted from the whole
 * sheet.
 */
#include "parsers/holzner_xml/parse_data_holzner.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/token_value.h"
#include "parsers/holzner_xml/holzner_sensors.h"
#include "parsers/holzner_xml/parser_strings.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/stream_values.h"
#include "platform/oleaut/safearray.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::holzner {

using kelo::corelib::MakeManagedAs;

namespace {

using kelo::text::ToLowerAnsi;
using kelo::text::ToUtf16;
using kelo::text::Utf8ToAnsi;

// The date-time texts of the documents are German.
constexpr LCID kDateLocale = 7;
// Both search words are lower case because the text they are looked up in is lowered first.
constexpr const char* kLoadMarker = "sterilgut";
constexpr const char* kSuccessWord = "erfolgreich";
constexpr std::size_t kLoadIdentifierLength = 12;
constexpr LONG kLoadNumber = 1;

struct StageList {
  ULONG code;
  const char* utf8_names;  // UTF-8, each name followed by ";"
};

// The first list that holds a name wins, so the order of the rows counts. An inner part matches
// too: "Vorvakuum" is found inside "1. Vorvakuum" and gives 4.
constexpr StageList kStageLists[] = {
    {4, "Mantelheizung EIN;Aufzeichnung starten;Dichtung andr\u00fccken BS;1. Vorvakuum;1. Dampfsto\u00df;"
        "2. Vorvakuum;2. Dampfsto\u00df;3. Vorvakuum;3. Dampfsto\u00df;4. Vorvakuum;Steigezeit;"},
    {5, "Sterilisieren;"},
    {6, "Abdampfen;Absaugen;Trocknen;Bel\u00fcften;Dichtungsr\u00fcckzug BS;Aufzeichnung beenden;"},
};
constexpr ULONG kStageUnknown = 3;

// A missing attribute and an empty one look the same to the callers.
std::string Attribute(const CParseDataXml::Attributes& attributes, const char* name) {
  auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

std::string TrimmedText(const std::string& text) { return std::string(stream::Trimmed(text)); }

// A whole 32-bit signed number, blanks around it allowed.
bool ReadResultNumber(const std::string& text, std::int32_t& number) {
  std::string digits = TrimmedText(text);
  // std::from_chars takes a minus sign but no plus, so one leading plus is removed: "+3" reads as
  // 3.
  if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
  if (digits.empty()) return false;
  const char* end = digits.data() + digits.size();
  auto [at, error] = std::from_chars(digits.data(), end, number);
  // Trailing characters or a value outside 32 bits make this fail, and TakeResult then treats the
  // text as words: "4294967295" is such a text, "-1" is a number.
  return error == std::errc() && at == end;
}

// The three values of a load as the recording state reads them.
bool MakeLoad(const std::string& identifier, const std::string& name, CComVariant& out) {
  CComVariant items[3] = {CComVariant(kLoadNumber), CComVariant(ToUtf16(identifier, CP_ACP).c_str()),
                          CComVariant(ToUtf16(name, CP_ACP).c_str())};
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 3);
  if (array == nullptr) return false;
  for (LONG i = 0; i < 3; ++i) {
    // SafeArrayPutElement stores a copy, so the items still free their own strings when they go
    // out of scope.
    if (FAILED(SafeArrayPutElement(array, &i, &items[i]))) {
      SafeArrayDestroy(array);
      return false;
    }
  }
  // From here the variant owns the array and frees it when cleared; on the failure paths above,
  // the caller's variant is untouched.
  out.Clear();
  out.vt = VT_ARRAY | VT_VARIANT;
  out.parray = array;
  return true;
}

// Every part, empty ones and one after a final separator included.
std::vector<std::string> SplitAtSemicolons(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(';'); at != std::string::npos; at = text.find(';', start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last separator is a part as well: "x;" gives "x" and an empty part, and an
  // empty text gives one empty part, so columns keep their positions.
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

ULONG StageCodeOf(const std::string& ansi_name) {
  // Converted once: the lists are compared in the page the texts arrive in.
  static const std::vector<std::string> lists = [] {
    std::vector<std::string> converted;
    for (const StageList& list : kStageLists) converted.push_back(Utf8ToAnsi(list.utf8_names));
    return converted;
  }();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // The index is shared with kStageLists, so both must keep the same order. An empty name would
    // match the first list; OnElementText drops blank texts before they get here.
    if (lists[i].find(ansi_name) != std::string::npos) return kStageLists[i].code;
  }
  return kStageUnknown;
}

std::string CycleCounterText(const std::string& text) {
  std::string counter = text.substr(0, text.find('_'));
  // "12345_7" is first cut to "12345" and then to "345", while "12_7" stays "12" because two
  // characters are not more than two.
  if (counter.size() > 2) counter.erase(0, 2);
  return counter;
}

CParseDataHolzner::CParseDataHolzner(const CComParserExt* parser)
    : CParseDataXmlExt(xml_input::kXmlSkipUtf8Bom), parser_(parser) {}

// Asked anew for each sample rather than stored; without a parser the answer is the other variant.
bool CParseDataHolzner::IsSevenSensorVariant() const {
  return parser_ != nullptr && parser_->ReadDeviceSubtype() == kSevenSensorSubtype;
}

void CParseDataHolzner::SetLog(CParserLog* log) {
  CParseDataXmlExt::SetLog(log);
  log_ = log;
}

void CParseDataHolzner::CancelOpenCycle() {
  // Makes the call harmless when no cycle is open, as at the first document or at a reset after a
  // complete one.
  if (!cycle_open_) return;
  if (log_ != nullptr) log_->Report("Holzner XML: a document broke off before its cycle closed; the cycle is cancelled");
  // The values of a half-read measurement go out first, still inside the cycle. The failure then
  // follows any success a "cresult" has already reported, and it precedes the end of running.
  FlushToken();
  EmitValue(CTokenValueSucceeded(false));
  EmitValue(CTokenValueRunning(false));
  cycle_open_ = false;
}

bool CParseDataHolzner::OnXmlReset() {
  CancelOpenCycle();
  open_.clear();
  // A table whose end tag never came is dropped without its lines.
  table_ = nullptr;
  return true;
}

bool CParseDataHolzner::OnElementStart(const std::string& name, const Attributes& attributes) {
  // Unknown elements are pushed too, since OnElementEnd pops for every end tag.
  open_.push_back(name);
  if (name == "pdi") {
    CancelOpenCycle();
    AddValue(CTokenValueRunning(true));
    FlushToken();
    cycle_open_ = true;
  } else if (name == "field") {
    TakeField(attributes);
  } else if (name == "sensor") {
    TakeSensor(attributes);
  } else if (name == "protocoldata") {
    table_ = MakeManagedAs<CSpreadSheet, CSpreadSheet>();
  }
  return true;
}

void CParseDataHolzner::TakeField(const Attributes& attributes) {
  const std::string raw_name = Attribute(attributes, "name");
  const std::string name = TrimmedText(raw_name);
  const std::string value = Attribute(attributes, "value");
  // A field without a name gives its value alone, with no colon before it.
  const std::string line = name.empty() ? value : name + ": " + value;
  EmitValue(CTokenValueText(line.c_str(), kTrimBoth, CP_THREAD_ACP));
  // A load field gives two tokens: the text line above and the load below. If the load cannot be
  // built, the line has already gone out.
  if (ToLowerAnsi(name).find(kLoadMarker) == std::string::npos) return;
  CComVariant load;
  // The identifier is cut to its first 12 characters, so "ABCDEFGHIJKLMNOP" becomes
  // "ABCDEFGHIJKL"; the name goes in untrimmed, unlike in the text line.
  if (!MakeLoad(value.substr(0, kLoadIdentifierLength), raw_name, load)) return;
  CTokenValue token(tvkLoad);
  token.SetValue(std::move(load));
  EmitValue(token);
}

void CParseDataHolzner::TakeSensor(const Attributes& attributes) {
  const std::string id = TrimmedText(Attribute(attributes, "sid"));
  int number = 0;
  auto [at, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  if (error != std::errc() || at != id.data() + id.size()) return;
  const std::span<const HolznerSensor> sensors = SensorsOf(IsSevenSensorVariant() ? kSevenSensorSubtype : 0);
  // Sensor numbers count from 1. Numbers below 1 are refused before the cast to an unsigned type,
  // and one beyond the variant's table, such as 6 with five sensors, gives no sample.
  if (number < 1 || static_cast<std::size_t>(number) > sensors.size()) return;
  const HolznerSensor& sensor = sensors[static_cast<std::size_t>(number - 1)];
  const std::string sample = TrimmedText(Attribute(attributes, "sval"));
  // No reading is no sample; any number, -1 too, is one.
  if (sample.empty()) return;
  // Added, not emitted: the sample waits for the end tag of "smeasure", which sends it with the
  // time and stage.
  AddValue(CTokenValueSensorString(sensor.identifier, sample.c_str(), sensor.factor, 0));
}

bool CParseDataHolzner::OnElementText(const std::string& text) {
  if (open_.empty() || TrimmedText(text).empty()) return true;
  const std::string& element = open_.back();
  const char* value = text.c_str();
  if (element == "mnumber") {
    EmitValue(CTokenValueDeviceId(value, CP_THREAD_ACP));
  } else if (element == "pname") {
    EmitValue(CTokenValueProgramName(value, CP_THREAD_ACP));
  } else if (element == "cnumber") {
    EmitValue(CTokenValueCycleCounter(CycleCounterText(TrimmedText(text)).c_str()));
  } else if (element == "cstart") {
    EmitValue(CTokenValueDate(TrimmedText(text).c_str(), kDateLocale, tvkDateTimeStart));
  } else if (element == "cend") {
    EmitValue(CTokenValueDate(TrimmedText(text).c_str(), kDateLocale, tvkDateTimeEnd));
  } else if (element == "cresult") {
    TakeResult(text);
  } else if (element == "stepname") {
    CTokenValue stage(tvkStage);
    stage.SetValue(CComVariant(StageCodeOf(TrimmedText(text)), VT_UI4));
    AddValue(stage);
  } else if (element == "smeasure") {
    AddValue(CTokenValueDate(TrimmedText(text).c_str(), kDateLocale, tvkDateTime));
  } else if (element == "columns") {
    TakeTableText(text, true);
  } else if (element == "line") {
    TakeTableText(text, false);
  }
  return true;
}

void CParseDataHolzner::TakeResult(const std::string& text) {
  std::int32_t number = 0;
  std::string result;
  bool succeeded;
  // Three cases: words succeed if they contain the success word in any case, 0 is valid, and
  // another number is invalid and shown in brackets.
  if (!ReadResultNumber(text, number)) {
    result = TrimmedText(text);
    succeeded = ToLowerAnsi(result).find(kSuccessWord) != std::string::npos;
  } else if (number == 0) {
    const CComVariant valid = stream::ModuleText(kIdsChargeValid);
    result = stream::TextOf(&valid);
    succeeded = true;
  } else {
    const CComVariant invalid = stream::ModuleText(kIdsChargeInvalid);
    // Shown as unsigned, so -1 reads "(4294967295)".
    result = stream::TextOf(&invalid) + " (" + std::to_string(static_cast<std::uint32_t>(number)) + ")";
    succeeded = false;
  }
  EmitValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
  // Both variants: a failed result must never leave the record marked
  // succeeded.
  EmitValue(CTokenValueSucceeded(succeeded));
}

void CParseDataHolzner::TakeTableText(const std::string& text, bool heading) {
  // Outside a "protocoldata" element there is no sheet, and column or line texts are ignored.
  if (!table_) return;
  const std::vector<std::string> parts = SplitAtSemicolons(text);
  if (heading) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const int column = static_cast<int>(i);
      // The first column keeps its default alignment; the others are set to the right.
      if (column > 0) table_->SetColumnFlags(column, CSpreadSheet::kRightAligned);
      table_->SetHeader(column, parts[i].c_str());
    }
    return;
  }
  if (!table_->SetRowFlags(0, -1)) return;
  // The row just added is the last one, hence the count less one.
  const long row = static_cast<long>(table_->GetRowCount()) - 1;
  for (std::size_t i = 0; i < parts.size(); ++i) table_->SetCellText(row, static_cast<int>(i), parts[i]);
}

// Needs a table, which OnElementEnd checks. Two rows give five texts: rule, heading, rule and the
// two rows. Without rows the heading comes alone, with no rule.
void CParseDataHolzner::QueueTable() {
  const long rows = static_cast<long>(table_->GetRowCount());
  const std::string rule = table_->RuleLine('-');
  // Sent without trimming, which would take away the leading line breaks.
  if (rows > 0) EmitValue(CTokenValueText(("\n\n" + rule).c_str(), 0, CP_THREAD_ACP));
  for (long row = CSpreadSheet::kHeaderRow; row < rows; ++row) {
    if (row == 0) EmitValue(CTokenValueText(rule.c_str(), 0, CP_THREAD_ACP));
    EmitValue(CTokenValueText(table_->FormatRow(row).c_str(), kTrimBoth, CP_THREAD_ACP));
  }
}

bool CParseDataHolzner::OnElementEnd(const std::string& name) {
  if (name == "pdi") {
    EmitValue(CTokenValueRunning(false));
    // Cleared so that the next document or a reset does not cancel a cycle that has ended
    // properly.
    cycle_open_ = false;
  } else if (name == "smeasure") {
    FlushToken();
  } else if (name == "protocoldata" && table_) {
    QueueTable();
    table_ = nullptr;
  }
  // The name is not compared with the one popped; the check covers an end tag that comes when the
  // stack is empty.
  if (!open_.empty()) open_.pop_back();
  return true;
}

}  // namespace kelo::parsers::holzner

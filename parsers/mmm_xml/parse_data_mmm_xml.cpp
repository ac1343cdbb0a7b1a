/*
 * Turns the elements of a charge document into record tokens. Element starts push onto stacks of
 * element names, object classes and void names, and element ends pop them; the tops of these
 * stacks decide whether a text is a map key or value, a sample time, a pressure or a temperature.
 * Map entries wait in entries_ and the summary table, while a temperature gives its sample at
 * once, so markers, times and pressures must already have been read. Closing the charge object
 * flushes what is pending and clears the state.
 */
#include "parsers/mmm_xml/parse_data_mmm_xml.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "parsers/framework/token_value.h"
#include "parsers/mmm_xml/charge_time.h"
#include "parsers/mmm_xml/mmm_sensors.h"
#include "parsers/mmm_xml/parser_strings.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::mmm {

using kelo::corelib::MakeManaged;

namespace {

// A temperature keeps one decimal in a whole-number sample: 21.5 is stored as 215.
constexpr double kTemperatureFactor = 10;
constexpr double kPressureFactor = 1;
constexpr std::int64_t kMarkerTolerance = 2;  // seconds between a marker and its stage change

// The primitive elements whose text is a value.
bool IsPrimitive(const std::string& name) {
  return name == "string" || name == "int" || name == "long" || name == "double" || name == "boolean";
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string AttributeOf(const CParseDataXml::Attributes& attributes, const char* name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

// The first attribute of the names that is not empty.
std::string FirstAttribute(const CParseDataXml::Attributes& attributes, std::initializer_list<const char*> names) {
  // The order of the names is their priority: an object's class wins over its idref, which is
  // matched by the same substrings.
  for (const char* name : names) {
    std::string value = AttributeOf(attributes, name);
    if (!value.empty()) return value;
  }
  return std::string();
}

// Entries that are values of the record or of the device's curve, not lines
// of the summary; a key that is part of one of these names is left out too.
constexpr const char* kIgnoredKeys =
    ";highcharge;programmname;sensorID:0;sensorID:1;sensorID:2;sensorID:3;stageCount;stage:0;stage:1;stage:2;stage:3;"
    "stage:4;stage:5;stage:6;stage:7;stage:8;stage:9;stage:10;stage:11;stage:12;stage:13;stage:14;stage:15;stage:16;"
    "stage:17;stage:18;stage:19;stage:20;stageChange:0;stageChange:1;stageChange:2;stageChange:3;stageChange:4;"
    "stageChange:5;stageChange:6;stageChange:7;stageChange:8;stageChange:9;stageChange:10;stageChange:11;"
    "stageChange:12;stageChange:13;stageChange:14;stageChange:15;stageChange:16;stageChange:17;stageChange:18;"
    "stageChange:19;stageChange:20;fraktzahl;puls1;puls2;puls3;res;formular;stageIdx:0;stageIdx:1;stageIdx:2;"
    "stageIdx:3;stageIdx:4;stageIdx:5;stageIdx:6;stageIdx:7;stageIdx:8;stageIdx:9;stageIdx:10;stageIdx:11;"
    "stageIdx:12;stageIdx:13;stageIdx:14;stageIdx:15;stageIdx:16;stageIdx:17;stageIdx:18;stageIdx:19;stageIdx:20;"
    "function:0;function:1;function:2;function:3;";

}  // namespace

// Leaves elements_ alone, because the document's elements are still open when a charge starts or
// ends; OnXmlReset clears that stack as well.
void CParseDataMmmXml::ResetCharge() {
  objects_.clear();
  voids_.clear();
  values_.clear();
  entries_.clear();
  flags_ = 0;
  hash_maps_ = 0;
  list_depth_ = 0;
  times_.clear();
  pressures_.clear();
  temperatures_ = 0;
  table_ = nullptr;
  bound_reported_ = false;
  early_temperature_reported_ = false;
}

bool CParseDataMmmXml::OnXmlReset() {
  elements_.clear();
  ResetCharge();
  return CParseDataMmmDocument::OnXmlReset();
}

bool CParseDataMmmXml::Append(std::vector<std::string>& list, const std::string& text, std::size_t limit,
                              const char* what) {
  if (list.size() < limit) {
    list.push_back(text);
    return true;
  }
  // The flag is shared with TakeEntry, so whichever bound is met first gets the log line.
  if (!bound_reported_) {
    bound_reported_ = true;
    Log(std::string("the charge holds more ") + what + " than " + std::to_string(limit) + "; the rest is dropped");
  }
  return false;
}

// The reset must come before the flag is set, since it zeroes flags_. Success is written as false
// here and turns true when a "res" entry reads "true", so a charge without a result does not count
// as succeeded.
void CParseDataMmmXml::StartCharge() {
  ResetCharge();
  BeginCharge();
  flags_ = kInCharge;
  EmitValue(CTokenValueRunning(true));
  EmitBool(tvkSucceeded, false);
}

bool CParseDataMmmXml::OnElementStart(const std::string& name, const Attributes& attributes) {
  elements_.push_back(name);
  if (name == "object") {
    const std::string key = FirstAttribute(attributes, {"class", "idref"});
    if (Contains(key, "MMM_ChargeData")) {
      StartCharge();
    } else if (Contains(key, "HashMap")) {
      if ((flags_ & kInCharge) != 0) {
        ++hash_maps_;
        flags_ |= kInHashMap;
      }
    } else if (Contains(key, "ArrayList")) {
      ++list_depth_;
    }
    // Pushed after StartCharge, which empties the stack, so the charge object becomes its bottom
    // entry. Objects with no key are pushed too, otherwise EndObject would pop the wrong one.
    objects_.push_back(key);
  } else if (name == "void") {
    voids_.push_back(FirstAttribute(attributes, {"method", "property", "index"}));
  }
  CollectTokens();
  return true;
}

bool CParseDataMmmXml::OnElementText(const std::string& text) {
  if (elements_.empty() || !IsPrimitive(elements_.back()) || (flags_ & kInCharge) == 0) return true;
  if ((flags_ & kInHashMap) != 0) {
    // Texts of later hash maps in the charge are passed over, so they cannot add entries.
    if (hash_maps_ == 1) Append(values_, text, kMaxValueTexts, "texts in one entry");
    return true;
  }
  // Readings lie in a list inside a list; a text at depth 0 or 1 is not a reading.
  if (list_depth_ < 2 || objects_.empty()) return true;
  const std::string& object = objects_.back();
  if (Contains(object, "Date")) {
    Append(times_, text, kMaxListTexts, "sample times");
  } else if (Contains(object, "MMM_Druck")) {
    // A pressure text counts when the innermost open void is an "add"; one under another method or
    // property is skipped.
    if (!voids_.empty() && Contains(voids_.back(), "add")) Append(pressures_, text, kMaxListTexts, "pressures");
  } else if (Contains(object, "MMM_Temp")) {
    AddSample(text);
  }
  CollectTokens();
  return true;
}

bool CParseDataMmmXml::OnElementEnd(const std::string& name) {
  if (name == "object") {
    EndObject();
  } else if (name == "void") {
    EndVoid();
  }
  if (!elements_.empty()) elements_.pop_back();
  CollectTokens();
  return true;
}

void CParseDataMmmXml::EndObject() {
  if (objects_.empty()) return;
  // A copy, because the name is still needed while the stack entry is popped.
  const std::string object = objects_.back();
  bool charge_ends = false;
  if (Contains(object, "HashMap")) {
    if ((flags_ & kInCharge) != 0) {
      // The markers are completed as the map closes, so that the samples read after it can be
      // given their stages.
      CompleteMarkers();
      QueueTable();
    }
    flags_ &= ~std::uint32_t{kInHashMap};
  } else if (!Contains(object, "MMM_ChargeData")) {
    if (Contains(object, "ArrayList") && list_depth_ > 0) --list_depth_;
  } else if ((flags_ & kInCharge) != 0) {
    flags_ &= ~std::uint32_t{kInCharge};
    charge_ends = true;
  }
  objects_.pop_back();
  if (!charge_ends) return;
  // Pending values go out before the running state is switched off, and the charge is handed to
  // the base before its state is cleared.
  FlushToken();
  EmitValue(CTokenValueRunning(false));
  EndCharge();
  ResetCharge();
}

void CParseDataMmmXml::EndVoid() {
  if (voids_.empty()) return;
  const std::string void_key = voids_.back();
  // The semicolons make this a whole-word test: "put" is found as ";put;", while "pu" is not. An
  // entry also needs two texts, the key and the value; further texts are ignored.
  if ((flags_ & kInHashMap) != 0 && !void_key.empty() && Contains(";put;add;time;", (";" + void_key + ";").c_str()) &&
      values_.size() >= 2) {
    TakeEntry(values_[0], values_[1], void_key);
  }
  // Cleared at the end of each void, entry or not, so that a lone text cannot become the key of
  // the next entry.
  values_.clear();
  voids_.pop_back();
}

void CParseDataMmmXml::TakeEntry(const std::string& key, const std::string& value, const std::string& void_key) {
  AddTableRow(key, value, void_key);
  // A key already stored may still change its value when the map is full; only new keys are
  // refused. An empty value is not stored, so Has() is false for it.
  if (!key.empty() && !value.empty() && (Has(key) || entries_.size() < kMaxEntries)) {
    entries_[key] = value;
  } else if (!key.empty() && !value.empty() && !bound_reported_) {
    bound_reported_ = true;
    Log("the charge holds more than " + std::to_string(kMaxEntries) + " entries; the rest is dropped");
  }
  if (key == "chargnr") {
    EmitValue(CTokenValueCycleCounter(value.c_str()));
  } else if (key == "programmname") {
    EmitValue(CTokenValueProgramName(value.c_str(), CP_THREAD_ACP));
  } else if (key == "res") {
    if (value == "true") {
      EmitBool(tvkSucceeded, true);
      EmitValue(CTokenValueResult(Text(kIdsResultOk).c_str(), CP_THREAD_ACP));
    } else {
      EmitBool(tvkSucceeded, false);
    }
  } else if (key == "datum" || key == "prozessende" || key == "chargende") {
    // "prozessende" and "chargende" both give the end time, "datum" the start.
    const std::optional<std::int64_t> seconds = ToSeconds(value);
    if (!seconds) {
      Log("the time \"" + value + "\" of \"" + key + "\" is no number; the record keeps none");
      return;
    }
    EmitValue(CTokenValueDate(LocalDate(*seconds).m_dt, key == "datum" ? tvkDateTimeStart : tvkDateTimeEnd));
  }
}

void CParseDataMmmXml::AddTableRow(const std::string& key, const std::string& value, const std::string& void_key) {
  // An empty key is found in any text, so it gives no row either.
  if (Contains(kIgnoredKeys, key.c_str())) return;
  if (!table_) table_ = MakeManaged<CSpreadSheetParserExt>();
  // Taken once before the first SetCell, so that key and value land in the same row.
  const long row = static_cast<long>(table_->GetRowCount());
  std::string shown = value;
  if (Contains(void_key, "time")) {
    const std::optional<std::int64_t> seconds = ToSeconds(value);
    // A value that is no number is shown as it was written.
    if (seconds) shown = LocalDate(*seconds).Format(Text(kIdsTableDateTime).c_str()).GetString();
  }
  table_->SetCell(row, 0, key.c_str());
  table_->SetCell(row, 1, shown.c_str());
}

void CParseDataMmmXml::QueueTable() {
  if (!table_) return;
  table_->SortRows();
  table_->AddTextToken(this, CSpreadSheetParserExt::kFramed | CSpreadSheetParserExt::kSkipEmpty);
  // Later hash maps of the charge also end here; dropping the table keeps it from being queued
  // twice.
  table_ = nullptr;
}

// Fills in one missing marker from the stage change next to the other. If "strstart" matches
// "stageChange:2", "strende" takes the value of "stageChange:3"; if "strende" matches
// "stageChange:7", "strstart" takes that of "stageChange:6". With neither marker, or no such
// neighbour, entries_ stays incomplete and the samples get no stage.
void CParseDataMmmXml::CompleteMarkers() {
  const bool has_start = Has("strstart");
  const bool has_end = Has("strende");
  if (has_start && has_end) return;
  if (!has_start && !has_end) {
    EmitValue(CTokenValueText(Text(kIdsMarkersMissing).c_str(), kTrimBoth, CP_THREAD_ACP));
    return;
  }
  EmitValue(CTokenValueText(Text(has_start ? kIdsEndMarkerMissing : kIdsStartMarkerMissing).c_str(), kTrimBoth,
                            CP_THREAD_ACP));
  const int index = FindStageChangeIndex(entries_[has_start ? "strstart" : "strende"]);
  const auto neighbour = entries_.find("stageChange:" + std::to_string(has_start ? index + 1 : index - 1));
  // The index needs its own test: for a start without a match, -1 + 1 would look up
  // "stageChange:0" and could find it.
  if (index < 0 || neighbour == entries_.end()) {
    EmitValue(CTokenValueText(Text(kIdsMarkersMissing).c_str(), kTrimBoth, CP_THREAD_ACP));
    return;
  }
  entries_[has_start ? "strende" : "strstart"] = neighbour->second;
}

// Returns the number of the first stage change close to the marker, or -1. The map is ordered by
// text, so "stageChange:10" is tried before "stageChange:2".
int CParseDataMmmXml::FindStageChangeIndex(const std::string& time) const {
  const std::optional<std::int64_t> marker = ToSeconds(time);
  if (!marker) return -1;
  for (const auto& [key, value] : entries_) {
    if (!Contains(key, "stageChange:")) continue;
    const std::optional<std::int64_t> change = ToSeconds(value);
    // The limit itself is outside: a change 1 second away matches, one 2 seconds away does not.
    if (!change || std::llabs(*change - *marker) >= kMarkerTolerance) continue;
    const std::string field = key.substr(key.find(':') + 1);
    const std::size_t end = field.find(':');
    // The number ends at a second colon if there is one: "stageChange:12:x" gives 12.
    const std::string number = field.substr(0, end);
    if (number.empty()) return -1;
    return std::atoi(number.c_str());
  }
  return -1;
}

void CParseDataMmmXml::AddStageAt(std::int64_t seconds) {
  const auto start_text = entries_.find("strstart");
  const auto end_text = entries_.find("strende");
  if (start_text == entries_.end() || end_text == entries_.end()) return;
  const std::optional<std::int64_t> start = ToSeconds(start_text->second);
  const std::optional<std::int64_t> end = ToSeconds(end_text->second);
  if (!start || !end) return;
  // The presence of "wartevakuum" decides, whatever its value. Samples exactly at the start or end
  // marker belong to this middle stage.
  unsigned stage = Has("wartevakuum") ? kIdsStageVacuumTest : kIdsStageSterilisation;
  if (seconds < *start) stage = kIdsStagePreTreatment;
  if (seconds > *end) stage = kIdsStagePostTreatment;
  AddValue(CTokenValueStageExt(Text(stage).c_str(), CP_THREAD_ACP));
}

void CParseDataMmmXml::AddSample(const std::string& temperature) {
  // temperatures_ is not advanced here, so the first temperature after the times still pairs with
  // the first time and pressure.
  if (times_.empty()) {
    if (!early_temperature_reported_) {
      early_temperature_reported_ = true;
      Log("a temperature came before any sample time; it has no time and is dropped");
    }
    return;
  }
  if (temperatures_ >= kMaxListTexts) {
    Append(times_, std::string(), 0, "temperatures");
    return;
  }
  FlushToken();
  std::size_t index = 0;
  if (!pressures_.empty()) {
    // Spreads the times over the pressures. With 7 times and 3 pressures, temperatures 0, 1 and 2
    // scale to 0, 2.33 and 4.67 and take times 0, 2 and 4; temperature 3 scales to 7 and is held
    // at the last index, 6. Without pressures the division is skipped and the index stays 0.
    const double scaled = static_cast<double>(times_.size()) / static_cast<double>(pressures_.size()) *
                          static_cast<double>(temperatures_);
    index = std::min(static_cast<std::size_t>(scaled), times_.size() - 1);
  }
  const std::optional<std::int64_t> seconds = ToSeconds(times_[index]);
  if (!seconds) {
    Log("the sample time \"" + times_[index] + "\" is no number; its sample is dropped");
    // Counted although dropped, so that the following temperatures keep their own pressures and
    // times.
    ++temperatures_;
    return;
  }
  AddStageAt(*seconds);
  AddValue(CTokenValueDate(LocalDate(*seconds).m_dt, tvkDateTime));
  AddValue(CTokenValueSensorString(kXmlTemperature, temperature.c_str(), kTemperatureFactor, 0));
  // A temperature without its pressure leaves the pressure without a value.
  if (temperatures_ < pressures_.size()) {
    AddValue(CTokenValueSensorString(kXmlPressure, pressures_[temperatures_].c_str(), kPressureFactor, 0));
  }
  // Closes the token, so that each sample stands apart from the next.
  FlushToken();
  ++temperatures_;
}

}  // namespace kelo::parsers::mmm

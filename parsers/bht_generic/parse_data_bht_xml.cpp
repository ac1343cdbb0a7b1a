/*
 * Turns the XML events of a cycle document into tokens. An opening tag is pushed on open_ and may
 * start a sample set or keep its attributes; text is then read by the innermost open name; a
 * closing tag pops it and sends what is due. Cycle values go out at once as tokens of their own,
 * while the time and sensor values inside an "s" gather in sample_ and leave together at its end.
 * The reset drops all of this state.
 */
#include "parsers/bht_generic/parse_data_bht_xml.h"

#include "parsers/regex_module/token_value_text_as.h"

namespace kelo::parsers::bht {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueSucceeded;
using kelo::parsers::CTokenValueText;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateTimeEnd;
using kelo::parsers::tvkDateTimeStart;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkStage;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTime;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

struct PeriodWord {
  const char* word;
  unsigned stage;
};

// In the order they are searched for.
constexpr PeriodWord kPeriodWords[] = {
    {"VORBEREITEN", 4},       {"VORWASCHEN", 5},       {"ENTLEEREN", 6},        {"REINIGEN", 7},  {"NEUTRALISIEREN", 8},
    {"ZWISCHENSPUEL. W", 9}, {"ZWISCHENSPUEL.VE", 10}, {"SCHLUSSSPUEL.TH", 11}, {"ABKUEHLEN", 12},
};

}  // namespace

unsigned StageOfPeriod(const std::string& text) {
  // The table's order decides, not the place in the text: "REINIGEN VORWASCHEN" gives 5, as
  // VORWASCHEN is tried first. The stages 4 to 12 line up with the positions, counted from 0, of
  // the names in string 1105.
  for (const PeriodWord& entry : kPeriodWords) {
    if (text.find(entry.word) != std::string::npos) return entry.stage;
  }
  return 0;
}

namespace {

using kelo::parsers::regex::kTextRefuseEmpty;
using kelo::parsers::regex::kTextValue;

constexpr LCID kFrenchCanada = 3084;
constexpr LCID kGermanNeutral = 7;
constexpr LCID kEnglish = 9;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text ends here, since substr would throw on a start of npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A missing attribute reads as an empty one, which matches no known key name or sensor id.
std::string Kept(const CParseDataXml::Attributes& attributes, const char* name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

}  // namespace

CParseDataBhtXml::CParseDataBhtXml(CComParser* /*parser*/) : CParseDataXml(0) {}

bool CParseDataBhtXml::OnElementStart(const std::string& name, const Attributes& attributes) {
  open_.push_back(name);
  if (name == "process") {
    // Both values share one token. Success starts as false, so a document without a "result" of
    // "true" leaves the cycle not good.
    AddValue(CTokenValueRunning(true));
    AddValue(CTokenValueSucceeded(false));
    FlushToken();
  } else if (name == "s") {
    sample_ = MakeManaged<CTokenGeneric>();
  } else if (name == "key" || name == "a") {
    // Kept until the next "key" or "a" opens, because the text comes in a later call without
    // attributes.
    kept_ = attributes;
  }
  return true;
}

bool CParseDataBhtXml::OnElementEnd(const std::string& name) {
  if (!open_.empty()) open_.pop_back();
  if (name == "process") {
    EmitBool(tvkRunning, false);
  } else if (name == "s") {
    // Taken out of the member before queueing, so that an "a" or "t" after the set finds none
    // open.
    CManagedObjectPtr<CTokenGeneric> sample = std::move(sample_);
    if (sample) QueueToken(sample.Get());
  }
  return true;
}

bool CParseDataBhtXml::OnXmlReset() {
  open_.clear();
  sample_ = nullptr;
  kept_.clear();
  return true;
}

bool CParseDataBhtXml::OnElementText(const std::string& raw) {
  if (open_.empty()) return true;
  const std::string& element = open_.back();
  const std::string text = Trimmed(raw);
  if (text.empty()) return true;
  if (element == "batch") {
    EmitValue(CTokenValueTextAs(tvkCycleCounter, text.c_str(), VT_UI4, kTextValue, kEnglish));
  } else if (element == "machine") {
    EmitValue(CTokenValueDeviceId(text.c_str()));
  } else if (element == "program") {
    EmitValue(CTokenValueProgramName(text.c_str()));
  } else if (element == "time") {
    EmitValue(CTokenValueTextAs(tvkDateTimeStart, text.c_str(), VT_DATE, kTextRefuseEmpty, kFrenchCanada));
  } else if (element == "key") {
    OnKeyText(text);
  } else if (element == "a") {
    OnSampleValue(text);
  } else if (element == "t") {
    OnSampleTime(text);
  } else if (element == "plaintext") {
    EmitValue(CTokenValueText(text.c_str()));
  } else if (element == "result") {
    // Compared exactly, after trimming: "True" emits nothing, and the false from the start of the
    // cycle stands.
    if (text == "true") EmitBool(tvkSucceeded, true);
  } else if (element == "error") {
    EmitValue(CTokenValueResult(text.c_str()));
  } else if (element == "timeperiod") {
    const unsigned stage = StageOfPeriod(text);
    if (stage != 0) EmitULong(tvkStage, stage);
  }
  return true;
}

void CParseDataBhtXml::OnKeyText(const std::string& text) {
  const std::string name = Kept(kept_, "name");
  if (name == "Datum") {
    EmitValue(CTokenValueTextAs(tvkDateTimeEnd, text.c_str(), VT_DATE, kTextRefuseEmpty, kFrenchCanada));
  } else if (name == "Programname") {
    EmitValue(CTokenValueProgramName(text.c_str()));
  } else if (name == "Result") {
    EmitValue(CTokenValueResult(text.c_str()));
  }
}

void CParseDataBhtXml::OnSampleValue(const std::string& text) {
  if (!sample_) return;
  const std::string id = Kept(kept_, "id");
  for (const BhtXmlSensor& sensor : kXmlSensors) {
    if (id == sensor.element_id) {
      // The factor scales the value before its fraction is cut: 85.46 gives 854 with factor 10 and
      // 85 with factor 1.
      AddValueTo(CTokenValueSensorString(sensor.identifier, text.c_str(), sensor.factor, 0.0), sample_.Get());
    }
  }
}

void CParseDataBhtXml::OnSampleTime(const std::string& text) {
  if (!sample_) return;
  CTokenValueTextAs time(tvkTime, text.c_str(), VT_DATE, kTextRefuseEmpty, kGermanNeutral);
  // A time that can't be read is left out, yet the set keeps its sensor values and is still queued
  // at its end.
  if (!time.IsRefused() && time.GetValue().vt == VT_DATE) AddValueTo(time, sample_.Get());
}

}  // namespace kelo::parsers::bht

/*
 * Turns the XML elements of the machine's SOAP responses into token values. Each start pushes a
 * name, each end pops it, and the path in between decides what a text means. The values of a
 * stateInfo element are gathered and sent when it closes, while the lines of a process element go
 * out as its texts, keys and errors arrive. state_, key_, error_ and marks_ start afresh with
 * their elements; general_ outlives them, so that a state can be compared with the one before.
 */
#include "parsers/zared_xml_dgs/parse_data_zared_dgs.h"

#include <cstdint>
#include <optional>

#include "parsers/framework/token_value.h"
#include "parsers/zared_xml_dgs/zared_dgs_sensors.h"
#include "platform/text/code_page.h"
#include "platform/text/number_text.h"

namespace kelo::parsers::zared_dgs {
namespace {

constexpr LCID kGermanLocale = 1031;
// Ignored on the stack, so that the paths below begin at the payload element, whichever response
// wraps it.
constexpr const char* kWrappers[] = {
    "soap:Envelope",
    "soap:Body",
    "GetBasicMachineInfoResponse",
    "GetBasicMachineInfoResult",
    "GetMachineStateInfoResponse",
    "GetMachineStateInfoResult",
    "GetMachineProcessProtocolInfoResponse",
    "GetMachineProcessProtocolInfoResult",
};

constexpr const char* kState = "stateInfo";
constexpr const char* kDate = "stateInfo|general|date";
constexpr const char* kTime = "stateInfo|general|time";
constexpr const char* kCounter = "stateInfo|charge|chargeCounter";
constexpr const char* kDataAvailable = "stateInfo|charge|chargeDataAvailable";
constexpr const char* kProgram = "stateInfo|charge|programName";
constexpr const char* kPhase = "stateInfo|charge|currentPhaseStep";
constexpr const char* kSensor = "stateInfo|charge|s|a";
// A key of state_, not a path the stack yields: "@" marks an attribute. Readings are kept likewise
// under "#" and their id, as in "stateInfo|charge|s|a#3".
constexpr const char* kSensorId = "stateInfo|charge|s|a@id";
constexpr const char* kProcess = "process";
constexpr const char* kKey = "process|keys|key";
constexpr const char* kError = "process|errors|errorList|e";
constexpr const char* kErrorText = "process|errors|errorList|e|text";
constexpr const char* kPlainText = "process|plaintext|txt";
constexpr const char* kResult = "process|result";
constexpr const char* kSeparatorLine = "\n";

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Needed for blank text: substr would throw when asked to start at npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole number as the machine writes it; 0 for anything else.
std::int64_t NumberOf(const std::string& text) { return kelo::text::ParseInt64(Trimmed(text)).value_or(0); }

bool OneOf(const std::string& path, std::initializer_list<const char*> paths) {
  for (const char* p : paths) {
    if (path == p) return true;
  }
  return false;
}

// The reading ("134.5") times 100000, exactly, in 64 bits: the digits
// behind the fifth decimal are cut off. Nothing for a text that is no
// decimal number or whose sample does not fit 64 bits.
std::optional<std::int64_t> ScaledReading(const std::string& text) {
  constexpr int kDecimals = 5;  // a sample is the reading times 10^5
  constexpr std::int64_t kLimit = INT64_MAX / 10;
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++at;
  std::int64_t value = 0;
  // -1 until the point is met, then the number of digits taken behind it; a second point therefore
  // falls through to the digit check and is refused.
  int decimals = -1;
  bool digits = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    // Digits past the fifth decimal are still checked, but dropped without rounding: "1.234567"
    // gives 123456.
    if (decimals >= kDecimals) continue;
    if (value > kLimit) return std::nullopt;
    value = value * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  // Refuses an empty text, a lone sign and a lone point.
  if (!digits) return std::nullopt;
  // Pads to five decimals: "134.5" stands at 1345 with one decimal and takes four more zeros,
  // 13450000; "7" takes five, 700000.
  for (int d = decimals < 0 ? 0 : decimals; d < kDecimals; ++d) {
    if (value > kLimit) return std::nullopt;
    value *= 10;
  }
  return negative ? -value : value;
}

}  // namespace

CParseDataZaredDgs::CParseDataZaredDgs() : CParseDataXmlExt(xml_input::kXmlSkipUtf8Bom) {
  for (const char* wrapper : kWrappers) stack_.AddIgnored(wrapper);
}

// Keeps the pointer besides passing it to the base, as AddSensors reports unusable readings
// through it; null turns those reports off.
void CParseDataZaredDgs::SetLog(CParserLog* log) {
  CParseDataXmlExt::SetLog(log);
  log_ = log;
}

// A missing key reads as an empty text, so callers need not tell an absent element from an empty
// one.
std::string CParseDataZaredDgs::Get(const ValueMap& map, const std::string& key) {
  auto found = map.find(key);
  return found == map.end() ? std::string() : found->second;
}

bool CParseDataZaredDgs::OnElementStart(const std::string& name, const Attributes& attributes) {
  // Pushed before the path is read, so that the path ends in the element just opened.
  stack_.Push(name);
  const std::string path = stack_.GetPath(true);
  auto attribute = [&](const char* key) {
    auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
  };
  if (path == kState) {
    state_.clear();
  } else if (path == kSensor) {
    state_[kSensorId] = attribute("id");
  } else if (path == kProcess) {
    marks_.clear();
  } else if (path == kKey) {
    // Without this a key that has no text would take over the text of the key before it.
    key_.clear();
    key_[path + "@name"] = attribute("name");
    key_[path + "@localized"] = attribute("localized");
  } else if (path == kError) {
    error_.clear();
  }
  return true;
}

bool CParseDataZaredDgs::OnElementText(const std::string& text) {
  // Blanks between elements are no value.
  if (Trimmed(text).empty()) return true;
  const std::string path = stack_.GetPath(true);
  if (OneOf(path, {"machineInfo|general|machineId", kDate, kTime, "stateInfo|general|machineState"})) {
    general_[path] = text;
  } else if (path == kCounter) {
    state_[path] = text;
    // Another counter means another charge, so the running one is ended first: 41 stored and 42
    // read sends Running(false). The first counter seen does so too, as nothing is stored yet. The
    // new value may be stored only after the comparison.
    if (Trimmed(text) != Trimmed(Get(general_, path))) EmitValue(CTokenValueRunning(false));
    general_[path] = text;
  } else if (OneOf(path, {kDataAvailable, kProgram, kPhase})) {
    state_[path] = text;
  } else if (path == kSensor) {
    const std::string id = Trimmed(Get(state_, kSensorId));
    // The id comes from the start of the same element; a reading without one cannot be assigned to
    // a sensor and is dropped.
    if (!id.empty()) state_[path + "#" + id] = text;
  } else if (path == kPlainText) {
    // At most one separator goes before a plain text line, the one after the keys taking
    // precedence.
    if (!SeparateAfter(kKey)) SeparateAfter(kErrorText);
    EmitLine(text);
  } else if (path == kResult) {
    // Only 1 is a success; a text that is no number reads as 0 and so counts as a failure.
    EmitValue(CTokenValueSucceeded(NumberOf(text) == 1));
  } else if (path == kKey) {
    marks_[kKey] = "1";
    key_[path] = text;
  } else if (path == kErrorText) {
    error_[path] = text;
    marks_[path] = "1";
  } else if (path == std::string(kError) + "|date" || path == std::string(kError) + "|time") {
    error_[path] = text;
  }
  return true;
}

bool CParseDataZaredDgs::OnElementEnd(const std::string&) {
  // Read before the Pop below, while the closing element is still on the stack.
  const std::string path = stack_.GetPath(true);
  if (path == kState) {
    FinishState();
  } else if (path == kProcess) {
    EmitValue(CTokenValueRunning(false));
  } else if (path == kKey) {
    FinishKey(path);
  } else if (path == kError) {
    FinishError(path);
  }
  stack_.Pop();
  return true;
}

// Sends the separator if the mark is set and takes the mark away, so that a block is set off once,
// not before every following line. The result tells whether a separator was sent.
bool CParseDataZaredDgs::SeparateAfter(const std::string& mark) {
  if (NumberOf(Get(marks_, mark)) == 0) return false;
  EmitLine(kSeparatorLine);
  marks_.erase(mark);
  return true;
}

void CParseDataZaredDgs::EmitLine(const std::string& text) { EmitValue(CTokenValueText(text.c_str(), 0, CP_THREAD_ACP)); }

void CParseDataZaredDgs::FinishState() {
  // A state without a phase sends nothing at all.
  if (Trimmed(Get(state_, kPhase)).empty()) return;
  // Data available: the charge is over and its protocol follows.
  if (NumberOf(Get(state_, kDataAvailable)) != 0) return;
  // The values of one state are added between this flush and the last one, which keeps them apart
  // from whatever was added earlier.
  FlushToken();
  AddValue(CTokenValueRunning(true));
  const std::string program = Get(state_, kProgram);
  if (!program.empty()) AddValue(CTokenValueProgramName(program.c_str(), CP_THREAD_ACP));
  const std::string counter = Trimmed(Get(state_, kCounter));
  if (!counter.empty()) AddValue(CTokenValueCycleCounter(counter.c_str()));
  const std::string date = Trimmed(Get(general_, kDate));
  const std::string time = Trimmed(Get(general_, kTime));
  // Sensors and stage are sent only along with a full date and time; without them the state still
  // gives running, program and counter.
  if (!date.empty() && !time.empty()) {
    AddValue(CTokenValueDate(date.c_str(), kGermanLocale, tvkDate));
    // The time with its seconds: the record's start and end keep them.
    AddValue(CTokenValueTime(time.c_str(), kGermanLocale, tvkTime));
    AddSensors();
    AddValue(CTokenValueStageExt(Get(state_, kPhase).c_str(), CP_THREAD_ACP));
  }
  FlushToken();
}

void CParseDataZaredDgs::AddSensors() {
  for (std::size_t i = 0; i < std::size(kSensors); ++i) {
    // Ids count from 1 and the table from 0: the reading with id 3 belongs to kSensors[2].
    std::string reading = Trimmed(Get(state_, std::string(kSensor) + "#" + std::to_string(i + 1)));
    if (reading.empty()) continue;
    for (char& c : reading) {
      // ScaledReading knows the point only: "134,5" would be refused as it stands.
      if (c == ',') c = '.';
    }
    const std::optional<std::int64_t> scaled = ScaledReading(reading);
    // Dashes ("---") mark a sensor without a reading; a number below zero,
    // -1 too, is a reading.
    if (!scaled && reading.find('-') != std::string::npos) continue;
    if (!scaled) {
      if (log_ != nullptr) log_->Report("Zared DGS: the reading \"" + reading + "\" is no number; no sample");
      continue;
    }
    // Scaled by 100000, a sample holds readings from -21474.83648 to 21474.83647.
    if (*scaled < INT32_MIN || *scaled > INT32_MAX) {
      if (log_ != nullptr) log_->Report("Zared DGS: the reading \"" + reading + "\" lies past what a sample holds");
      continue;
    }
    const auto sample = static_cast<std::int32_t>(*scaled);
    // A negative sample travels as its 32-bit pattern: -1 becomes -100000 and is passed as
    // 4294867296.
    AddValue(CTokenValueSensor(kSensors[i].identifier, static_cast<ULONG>(sample)));
  }
}

void CParseDataZaredDgs::FinishKey(const std::string& path) {
  const std::string text = Get(key_, path);
  if (!text.empty()) {
    SeparateAfter(kErrorText);
    EmitLine(Get(key_, path + "@localized") + ": " + text);
  }
  // Sent even when the key has no text, unlike the printed line above.
  if (Get(key_, path + "@name") == "Result") EmitValue(CTokenValueResult(text.c_str(), CP_THREAD_ACP));
}

// Joins date, time and text with single blanks, leaving out what the error lacks; an error with
// none of them prints no line.
void CParseDataZaredDgs::FinishError(const std::string& path) {
  std::string line;
  for (const char* part : {"|date", "|time", "|text"}) {
    const std::string value = Get(error_, path + part);
    if (value.empty()) continue;
    if (!line.empty()) line += ' ';
    line += value;
  }
  if (!line.empty()) EmitLine(line);
}

}  // namespace kelo::parsers::zared_dgs

/*
 * Writes the protocol of a cycle as text lines while its XML is being read. An event's start takes
 * its index and type, its texts gather in event_, and its end picks a template by type, fills it
 * from event_ and queues the result. event_ lives for one event, while times_ keeps the times that
 * later events measure their durations from. last_emitted_ both holds back repeated events and,
 * while still -1, marks that the header lines are due. The result and end lines follow in Finish.
 */
#include "parsers/zared_xml_ks/process_protocol_report.h"

#include <cctype>
#include <cstdio>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "parsers/zared_xml_ks/parser_strings.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::zared_ks {

using kelo::corelib::CDateTimeHelpers;
namespace {

// Cut off the element paths, so that templates can name a field briefly, as in "temp_min|val".
const std::string kEventPrefix = "process_data_block|event_item_table|event_item|";
// Block names are filled up with dashes to this width: a name of 9 characters gets 18 of them.
constexpr std::size_t kProgramBlockWidth = 27;
constexpr std::size_t kSprayStateWidth = 3;
constexpr int kSprayArms = 5;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr const char* kIndentedLine = "\n";

// Appends the part with a blank before it when both are not empty.
void Join(std::string& line, const std::string& part) {
  // An empty part adds no blank either, so a missing value leaves no double gap in the line.
  if (part.empty()) return;
  if (!line.empty()) line += ' ';
  line += part;
}

// Reads up to three pairs of digits as hours, minutes and seconds. Pairs that are missing stay 0,
// so "0915" is 09:15:00 or 33300 s; digits after the sixth are ignored.
bool SecondsOfDay(const std::string& text, std::int64_t& seconds) {
  std::string digits;
  for (char c : text) {
    if (c != ':') digits += c;
  }
  if (digits.empty()) return false;
  int parts[3] = {0, 0, 0};
  for (int part = 0; part < 3; ++part) {
    std::size_t at = static_cast<std::size_t>(part) * 2;
    if (at >= digits.size()) break;
    std::string pair = digits.substr(at, 2);
    for (char c : pair) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    parts[part] = std::stoi(pair);
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
  return true;
}

// Gives an empty text for a date that is missing or cannot be parsed, which Join then passes over.
// The pattern comes from the string table, so it follows the language.
std::string FormatDate(const std::string& compact, unsigned formatId) {
  if (compact.empty()) return {};
  COleDateTime date = CDateTimeHelpers::ParseCompactDateTime(compact.c_str());
  if (date.GetStatus() != COleDateTime::valid) return {};
  return std::string(date.Format(Text(formatId).c_str()).GetString());
}

std::string SprayStateText(std::int64_t state) {
  switch (state) {
    case 0: return Text(kIdsArmNotMonitored);
    case 1: return Text(kIdsArmMonitoredOk);
    case 2: return Text(kIdsArmMonitoredNotOk);
    case 255: return Text(kIdsArmNotAvailable);
    default: return Text(kIdsArmUnknown);
  }
}

}  // namespace

bool SecondsBetween(const std::string& earlier, const std::string& later, std::int64_t& seconds) {
  std::int64_t from = 0;
  std::int64_t to = 0;
  if (!SecondsOfDay(earlier, from) || !SecondsOfDay(later, to)) return false;
  // Both times lie within 0 to 86399, so adding a day keeps the sum positive and the remainder
  // brings it back below a day: 60 - 86340 + 86400 = 120. Equal times give 0, and whole days
  // between the two cannot be seen.
  seconds = (to - from + kSecondsPerDay) % kSecondsPerDay;
  return true;
}

void CProcessProtocolReport::Reset() {
  event_index_ = event_type_ = last_emitted_ = event_count_ = -1;
  event_.Clear();
  times_.Clear();
}

void CProcessProtocolReport::OnElementStart(const std::string& path, const Attributes& attributes) {
  if (IdOf(path) != kTagEventItem) return;
  // An attribute that is absent reads as 0, so an event without an index counts as event 0.
  auto read = [&](const char* name) -> std::int64_t {
    auto found = attributes.find(name);
    return found == attributes.end() ? 0 : ReadInteger(found->second);
  };
  event_index_ = read("event_index");
  event_type_ = read("event_type");
  event_.Clear();
}

void CProcessProtocolReport::OnElementText(const std::string& path, const std::string& text) {
  if (IdOf(path) == kTagEventCount) event_count_ = ReadInteger(text);
  // Texts are gathered only inside an event that is new; those of a repeated event are dropped
  // here and its end formats nothing.
  if (event_index_ >= 0 && event_index_ > last_emitted_) event_.SetFromPrefixedPath(path, text, kEventPrefix);
}

void CProcessProtocolReport::OnElementEnd(const std::string& path) {
  if (IdOf(path) != kTagEventItem) return;
  if (event_index_ > last_emitted_) {
    FormatEvent();
    // Set only after FormatEvent, which needs the old value to tell whether this is the first
    // event.
    last_emitted_ = event_index_;
  }
  event_index_ = event_type_ = -1;
  event_.Clear();
}

bool CProcessProtocolReport::IsFinished() const {
  // Indexes start at 0, so a count of 12 is reached with event 11. A protocol that has given no
  // event yet is not finished, whatever its state says.
  return EqualsNoCase(Value(kTagBlockState), "finished") && last_emitted_ >= 0 && event_count_ >= 0 &&
         last_emitted_ + 1 >= event_count_;
}

std::string CProcessProtocolReport::DurationSince(const std::string& key) const {
  std::int64_t seconds = 0;
  if (!times_.Has(key) || !SecondsBetween(times_.Get(key), event_.Get("time"), seconds)) return {};
  return std::to_string(seconds) + " " + Text(kIdsSeconds);
}

// Returns a template, not finished text: the placeholders are filled when FormatEvent expands the
// whole pattern. It also changes event_, padding the state on the left.
std::string CProcessProtocolReport::SprayArm(int arm) {
  const std::string key = "spray_arm_monitoring|spray_arm_" + std::to_string(arm) + "_state";
  if (!event_.Has(key)) return {};
  const std::string state = event_.Get(key);
  std::string line = Text(kIdsIndent) + "@text@ " + std::to_string(arm) + Text(kIdsColon) + " @" + key + "@ " +
                     SprayStateText(ReadInteger(state));
  // Stored untrimmed, or the padding would be lost: "1" becomes two blanks and "1", while "255"
  // already fills the width. The state's meaning was read before this.
  event_.Set(key, std::string(kSprayStateWidth > state.size() ? kSprayStateWidth - state.size() : 0, ' ') + state,
             false);
  return line;
}

// Chooses the pattern for the event's type, but also prepares event_ and times_ for it. Call it
// once for each event and before Expand: a second call for a type 1 event would measure the
// duration from the event itself and get 0.
std::string CProcessProtocolReport::Template() {
  const std::string s = Text(kIdsIndent);
  const std::string colon = Text(kIdsColon);
  const std::string actual = Text(kIdsActualValue);
  switch (event_type_) {
    case 1: {
      std::string block = event_.Get("program_block_type|text");
      if (block.size() < kProgramBlockWidth) block.append(kProgramBlockWidth - block.size(), '-');
      event_.Set("program_block_type|text", block);
      // Measured before the line below replaces the kept time with this event's own. Blocks at
      // 09:15:00 and 09:20:30 put a line with "330 s" ahead of the second; the first block has
      // none.
      std::string duration = DurationSince("type|1|time");
      std::string text = duration.empty() ? "" : "@time@ " + duration + kIndentedLine;
      times_.Set("type|1|time", event_.Get("time"));
      return text + "@time@ @program_block_type|text@";
    }
    case 2:
      // Kept for type 15, which shows the seconds passed since the latest event of type 2.
      times_.Set("type|2|time", event_.Get("time"));
      return "@time@ @text@\n@time@ @water_type|text@ @water_target_quantity|val@ @water_target_quantity|text@";
    case 4:
      return "@time@ @text@ @temp_target_hold_time|val@ @temp_target_hold_time|text@\n@time@ " + actual +
             " @temp_min|val@ @temp_min|text@-@temp_max|val@ @temp_max|text@ @temp_actual_hold_time|val@ "
             "@temp_actual_hold_time|text@";
    case 5: return s + "@text@" + colon + " @a0_value|val@";
    case 6:
      return "@time@ @text@\n" + s + Text(kIdsWaterInlet) + colon +
             " @conduct_water_inlet|val@ @conduct_water_inlet|text@\n" + s + Text(kIdsWaterOutlet) + colon +
             " @conduct_water_outlet|val@ @conduct_water_outlet|text@";
    case 7:
      return "@time@ @text@\n" + s + "@dosage_system|text@ @dosage_system|val@\n" + s +
             "@dosage_quantity|val@ @dosage_quantity|text@   @dosage_temp|val@ @dosage_temp|text@   "
             "@dosage_concentrate|val@ @dosage_concentrate|text@";
    case 8:
      return "@time@ @text@ @main_wash_pressure_min|val@ @main_wash_pressure_min|text@ - "
             "@main_wash_pressure_max|val@ @main_wash_pressure_max|text@\n" +
             s + Text(kIdsMaximalDeviation) + colon +
             " @main_wash_pressure_max_deviation|val@ @main_wash_pressure_max_deviation|text@";
    case 9:
      return "@time@ @drying_target_temp|val@ @drying_target_temp|text@   @drying_target_time|val@ "
             "@drying_target_time|text@\n" +
             s + actual + " @drying_temp_min|val@ @drying_temp_min|text@ - @drying_temp_max|val@ @drying_temp_max|text@";
    case 10: return "@time@ @text@\n@EventMessage|text@";
    case 11: return "@time@ @text@\n@technical_failure_id|val@ @technical_failure_id|text@";
    case 12: return s + "@text@ @dos_free_text|dos_number@";
    case 13: return "@time@ @program_free_text|program_id@ @program_free_text|program_free_text_string@";
    case 14: {
      std::string text = "@time@ @text@";
      // An arm the event does not carry still adds its line break, leaving an empty line between
      // arms; at the end of the text Expand trims it off.
      for (int arm = 1; arm <= kSprayArms; ++arm) text += "\n" + SprayArm(arm);
      return text;
    }
    case 15: {
      std::string text = "@time@ " + actual + " @water_inlet_end_quantity|val@ @water_inlet_end_quantity|text@";
      std::string duration = DurationSince("type|2|time");
      return duration.empty() ? text : text + " " + duration;
    }
    case 16:
      return "@time@ @text@ @temp_target_hold_time|val@ @temp_target_hold_time|text@\n" + s + Text(kIdsSet) +
             " @temp_set|val@ @temp_set|text@\n" + s + actual +
             " @temp_actual_hold_time|val@ @temp_actual_hold_time|text@   @temp_min|val@ @temp_min|text@ - "
             "@temp_max|val@ @temp_max|text@";
    case 17:
      return "@time@ @text@\n" + s + Text(kIdsSet) + " @a0_value_set|val@\n" + s + actual + " @a0_value|val@";
    case 18:
      return "@time@ @text@\n" + s + Text(kIdsThreshold) + " @conduct_water_set|val@\n" + s + Text(kIdsWaterInlet) +
             " @conduct_water_inlet|val@ @conduct_water_inlet|text@\n" + s + Text(kIdsWaterOutlet) +
             " @conduct_water_outlet|val@ @conduct_water_outlet|text@";
    case 19: {
      const std::string flow = event_.Get("dosage_flow_control|val");
      const std::int64_t code = ReadInteger(flow);
      // An empty value is tested for itself, so that it is reported as undefined whatever number
      // it would read as.
      const std::string word = flow.empty() || (code != 0 && code != 1)
                                   ? "*** Undefined value (" + flow + ") ***"
                                   : Text(code == 0 ? kIdsOff : kIdsOn);
      return "@time@ @text@\n" + s + "@dosage_system|val@ @dosage_system|text@\n" + s +
             "@dosage_quantity|val@ @dosage_quantity|text@   @dosage_temp|val@ @dosage_temp|text@   "
             "@dosage_concentrate|val@ @dosage_concentrate|text@\n" +
             s + Text(kIdsFlowControl) + " @dosage_flow_control|val@ " + word;
    }
    case 20:
      return "@time@ @text@ @drying_target_temp|val@ @drying_target_temp|text@   @drying_target_time|val@ "
             "@drying_target_time|text@\n" +
             s + actual +
             " @drying_temp_min|val@ @drying_temp_min|text@ - @drying_temp_max|val@ @drying_temp_max|text@ "
             "@drying_current_time|val@ @drying_current_time|text@";
    default:
      // An unknown type is still shown with its number and text, so no event vanishes from the
      // protocol.
      return "@time@ **** Zared hasn't defined this event_type (" + std::to_string(event_type_) + ") ****\n@text@";
  }
}

void CProcessProtocolReport::FormatEvent() {
  // Has to run before Expand, since it changes values in event_ that the pattern refers to.
  const std::string pattern = Template();
  if (last_emitted_ == -1) Begin();
  std::string line = event_.Expand(pattern);
  if (line.empty()) return;
  for (char& c : line) {
    // 0x96 is the en dash of Windows-1252; a plain hyphen takes its place.
    if (c == '\x96') c = '-';
  }
  QueueLine(line);
}

// Runs at the first event and reads the header values as they stand then, so a value that arrives
// later in the document does not show in these lines.
void CProcessProtocolReport::Begin() {
  const std::string start = Value(kTagBlockStart);
  std::string first = FormatDate(start, kIdsHeaderDate);
  Join(first, Value(kTagDeviceType));
  Join(first, Value(kTagSerialNumber));
  QueueLine(first);
  std::string second = FormatDate(start, kIdsTimeOfDay);
  Join(second, Text(kIdsStart));
  Join(second, Value(kTagProgramName));
  QueueLine(second);
  std::string third = Text(kIdsBatch);
  Join(third, Text(kIdsColon));
  Join(third, Value(kTagBlockId));
  QueueLine(third);
}

void CProcessProtocolReport::Finish() {
  const std::pair<unsigned, int> results[] = {{kIdsSprayArms, kTagResultSprayArms},
                                              {kIdsRinsingPressure, kTagResultPressure},
                                              {kIdsA0Value, kTagResultA0},
                                              {kIdsConductivity, kTagResultConductivity}};
  // Each label is written even when its value is missing; the line then ends with the label.
  for (const auto& [label, tag] : results) {
    std::string line = Text(kIdsIndent);
    Join(line, Text(label));
    Join(line, Value(tag));
    QueueLine(line);
  }
  // Just the code 15 adds this line; another code adds nothing in its place.
  if (ReadInteger(Value(kTagResultCode)) == 15 && !Value(kTagResultCode).empty()) {
    std::string line = Text(kIdsIndent);
    Join(line, Text(kIdsParametersFulfilled));
    QueueLine(line);
  }
  std::string end = FormatDate(Value(kTagBlockEnd), kIdsTimeOfDay);
  Join(end, Text(kIdsEnd));
  QueueLine(end);
}

}  // namespace kelo::parsers::zared_ks

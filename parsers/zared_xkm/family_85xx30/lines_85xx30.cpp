/*
 * Writes the record of an 85xx30 cycle from the values held in CValues85xx30. Event lines are
 * driven by tables: WriteEventItem reads the event type, GroupsOf names the item groups for it,
 * and AddItem sends the items one by one to a line formatter. The header and footer mix such lines
 * with tokens for dates, device, program and result. Formatted lines reach the queue at
 * WriteLines, so the place of that call relative to EmitValue fixes the order of the record. No
 * state is kept here between calls; the values and the queue belong to the caller.
 */
#include "parsers/zared_xkm/family_85xx30/lines_85xx30.h"

#include <span>
#include <string>
#include <vector>

#include "platform/corelib/date_time/ole_date_time_span_ext.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/zared_report/formater_zared_868x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::zared_xkm::family_85xx30 {

using kelo::corelib::COleDateTimeSpanExt;
namespace {

using zared_report::CFormaterZared868x;
using namespace zared_report;  // the layout flags

// Carries the trailing separator, so the members in the tables below are given without a leading
// one.
const std::string kEventRoot = std::string(kEventItemPath) + "|";

// One item of an event line: an event value, a text of the string table
// or a fixed text.
struct Item {
  // The kind decides which field counts: member for kValue and kFixed, id for kString. The other
  // one is left null or 0 and must not be read.
  enum Kind { kValue, kString, kFixed } kind;
  const char* member;  // the value's path under the event item, or the fixed text
  unsigned id;         // the string's id
  unsigned flags;
};

// V and S build table rows for a value and for a string-table text; the field that does not apply
// is filled with 0 or null.
constexpr Item V(const char* member, unsigned flags) { return {Item::kValue, member, 0, flags}; }
constexpr Item S(unsigned id, unsigned flags) { return {Item::kString, nullptr, id, flags}; }

constexpr unsigned kLine4 = LF_NEW_LINE | LF_INDENT4;

// The time opens a new line and the text follows on the same one; the groups after it either
// continue this line or start an indented one through kLine4.
constexpr Item kHead[] = {V("time", LF_NEW_LINE), V("text", LF_SEP1)};
constexpr Item kProgramBlock[] = {V("time", LF_NEW_LINE), V("program_block_type|text", LF_SEP1)};
constexpr Item kWater[] = {V("water_type|text", kLine4), V("water_target_quantity|val", kLine4),
                           V("water_target_quantity|text", LF_SEP1)};
constexpr Item kHoldTarget[] = {V("temp_target_hold_time|val", LF_SEP1), V("temp_target_hold_time|text", LF_SEP1)};
// The label opens a line of its own, then come the time held and the lowest and highest
// temperature, with LF_SEP_DASH between the two so that they read as a range.
constexpr Item kHoldActual[] = {S(kIdsActualValue, kLine4),       V("temp_actual_hold_time|val", LF_SEP1),
                                V("temp_actual_hold_time|text", LF_SEP1), V("temp_min|val", LF_SEP3),
                                V("temp_min|text", LF_SEP1),      V("temp_max|val", LF_SEP_DASH),
                                V("temp_max|text", LF_SEP1)};
constexpr Item kA0[] = {V("a0_value|val", LF_SEP1)};
constexpr Item kConduct[] = {S(kIdsWaterInlet, kLine4),  V("conduct_water_inlet|val", LF_SEP1),
                             V("conduct_water_inlet|text", LF_SEP1), S(kIdsWaterOutlet, kLine4),
                             V("conduct_water_outlet|val", LF_SEP1), V("conduct_water_outlet|text", LF_SEP1)};
constexpr Item kDosage[] = {V("dosage_system|val", kLine4),      V("dosage_system|text", LF_SEP1),
                            V("dosage_quantity|val", kLine4),    V("dosage_quantity|text", LF_SEP1),
                            V("dosage_temp|val", LF_SEP3),       V("dosage_temp|text", LF_SEP1),
                            V("dosage_concentrate|val", LF_SEP3), V("dosage_concentrate|text", LF_SEP1)};
constexpr Item kPressure[] = {V("main_wash_pressure_min|val", kLine4),
                              V("main_wash_pressure_min|text", LF_SEP1),
                              V("main_wash_pressure_max|val", LF_SEP_DASH),
                              V("main_wash_pressure_max|text", LF_SEP1),
                              V("main_wash_pressure_max_deviation|val", LF_SEP3),
                              V("main_wash_pressure_max_deviation|text", LF_SEP1)};
constexpr Item kDrying[] = {V("drying_target_temp|val", LF_SEP1), V("drying_target_temp|text", LF_SEP1),
                            V("drying_target_time|val", LF_SEP3), V("drying_target_time|text", LF_SEP1),
                            S(kIdsActualValue, kLine4),           V("drying_temp_min|val", LF_SEP1),
                            V("drying_temp_min|text", LF_SEP1),   V("drying_temp_max|val", LF_SEP_DASH),
                            V("drying_temp_max|text", LF_SEP1)};
constexpr Item kMessage[] = {V("EventMessage|val", kLine4), V("EventMessage|text", LF_SEP1)};
constexpr Item kFailure[] = {V("technical_failure_id|val", kLine4), V("technical_failure_id|text", LF_SEP1)};
constexpr Item kDos[] = {S(kIdsDos, kLine4), V("dos_free_text|dos_number", LF_SEP1)};
// The fixed label has no helper such as V or S, so its row is written out field by field.
constexpr Item kFreeText[] = {{Item::kFixed, "ID", 0, kLine4},
                              V("program_free_text|program_id", LF_SEP1),
                              V("program_free_text|program_free_text_string", kLine4)};
constexpr Item kInletEnd[] = {V("water_inlet_end_quantity|val", LF_NEW_LINE | LF_INDENT3),
                              V("water_inlet_end_quantity|text", LF_SEP1)};
constexpr Item kTempSet[] = {S(kIdsSet, kLine4), V("temp_set|val", LF_SEP1), V("temp_set|text", LF_SEP1)};
// Set value and actual value get a labelled line each, unlike kA0, which adds the actual value to
// the head line.
constexpr Item kA0Set[] = {S(kIdsSet, kLine4), V("a0_value_set|val", LF_SEP1), S(kIdsActualValue, kLine4),
                           V("a0_value|val", LF_SEP1)};
constexpr Item kConductSet[] = {S(kIdsThreshold, kLine4), V("conduct_water_set|val", LF_SEP1)};
constexpr Item kFlow[] = {S(kIdsFlowControl, kLine4), V("dosage_flow_control|val", LF_SEP1)};
constexpr Item kDryingNow[] = {V("drying_current_time|val", LF_SEP3), V("drying_current_time|text", LF_SEP1)};

constexpr int kProgramFreeTextType = 13;
constexpr int kSprayArmsType = 14;
constexpr int kFlowControlType = 19;
constexpr int kSprayArms = 5;
constexpr long kOverallFulfilled = 15;
// Serves both as the length of the dashed separator and as the column at which the software values
// start, so the two stay in step.
constexpr std::size_t kSoftwareLabelWidth = 30;

// The groups of items of each event type, in order; the head first for
// every type but 1.
std::vector<std::span<const Item>> GroupsOf(int type) {
  // The spans point at the constant tables above, which live as long as the program, so the vector
  // can be returned by value. An empty vector tells WriteEventItem to write nothing. Types 14 and
  // 19 get further items there that do not fit a table: the spray arms and the on or off word.
  switch (type) {
    case 1: return {kProgramBlock};
    case 2: return {kHead, kWater};
    case 3: return {kHead};
    case 4: return {kHead, kHoldTarget, kHoldActual};
    case 5: return {kHead, kA0};
    case 6: return {kHead, kConduct};
    case 7: return {kHead, kDosage};
    case 8: return {kHead, kPressure};
    case 9: return {kHead, kDrying};
    case 10: return {kHead, kMessage};
    case 11: return {kHead, kFailure};
    case 12: return {kHead, kDos};
    case 13: return {kHead, kFreeText};
    case 14: return {kHead};
    case 15: return {kHead, kInletEnd};
    case 16: return {kHead, kHoldTarget, kTempSet, kHoldActual};
    case 17: return {kHead, kA0Set};
    case 18: return {kHead, kConductSet, kConduct};
    case 19: return {kHead, kDosage, kFlow};
    case 20: return {kHead, kDrying, kDryingNow};
    default: return {};
  }
}

CComVariant TextValue(const std::string& text) { return CComVariant(text.c_str()); }

// Reads from the event item block, which holds one item at a time; the result belongs to the item
// being closed.
CComVariant EventValue(const CValues85xx30& values, const char* member) {
  return values.Read(Block::kEventItem, kEventRoot.c_str(), member);
}

void AddItem(CFormaterZared868x& formatter, const CValues85xx30& values, const Item& item) {
  switch (item.kind) {
    case Item::kValue: formatter.AddItem(EventValue(values, item.member), item.flags); break;
    case Item::kString: formatter.AddItem(TextValue(Text(item.id)), item.flags); break;
    case Item::kFixed: formatter.AddItem(TextValue(item.member), item.flags); break;
  }
}

// The codes are not contiguous: 255 has a text of its own, and 3 to 254 fall to the unknown text
// along with anything else not listed.
unsigned SprayArmStateText(long state) {
  switch (state) {
    case 0: return kIdsArmNotMonitored;
    case 1: return kIdsArmMonitoredOk;
    case 2: return kIdsArmMonitoredFailed;
    case 255: return kIdsArmNotAvailable;
    default: return kIdsArmUnknownValue;
  }
}

void AddSprayArms(CFormaterZared868x& formatter, const CValues85xx30& values) {
  for (int arm = 1; arm <= kSprayArms; ++arm) {
    // The arm number is part of the member name, so arm 3 is read at
    // spray_arm_monitoring|spray_arm_3_state. Arms count from 1.
    const std::string member = "spray_arm_monitoring|spray_arm_" + std::to_string(arm) + "_state";
    const CComVariant state = EventValue(values, member.c_str());
    // An arm's line holds its number, the state code as sent and the text for that code, so an
    // unknown code can still be read from the record.
    formatter.AddItem(CComVariant(static_cast<long>(arm)), kLine4 | LF_COLON);
    formatter.AddItem(state, LF_SEP1 | LF_PAD3);
    formatter.AddItem(TextValue(Text(SprayArmStateText(NumberOf(TextOf(state))))), LF_SEP1);
  }
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // A text of blanks alone has no first character to keep, and substr with npos would throw.
  // Otherwise the length runs from the first to the last kept character: for \" ab \" these are 1
  // and 2, giving 2 - 1 + 1 = 2.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The date is stored as a double, so VT_DATE must be named; without it the variant would be a
// plain number.
CComVariant DateValue(const COleDateTime& time) { return CComVariant(time.m_dt, VT_DATE); }

void WriteTimeMark(bool from_device, unsigned mark, CTokenHelper& queue) {
  // A time that came from the device needs no mark; for a substitute, the record says so on an
  // indented line.
  if (from_device) return;
  CFormaterZared868x formatter(kStyle85xx30);
  formatter.AddItem(TextValue(Text(mark)), LF_NEW_LINE | LF_INDENT4);
  formatter.WriteLines(queue);
}

struct SoftwareLine {
  const char* member;  // under the state root
  unsigned id;
};
// The table order is the print order and does not follow the ids: 7114 and 7115 stand before 7110.
// Put a new row where its line should appear.
constexpr SoftwareLine kSoftware[] = {
    {"sw_id", 7100},
    {"sw_version", 7101},
    {"sw_id_extended|sw_id_bae", 7102},
    {"sw_id_extended|sw_id_bae_version", 7103},
    {"sw_id_extended|sw_id_slt", 7104},
    {"sw_id_extended|sw_id_slt_version", 7105},
    {"sw_id_extended|sw_id_rk", 7106},
    {"sw_id_extended|sw_id_rk_version", 7107},
    {"sw_id_extended|sw_id_fu", 7108},
    {"sw_id_extended|sw_id_fu_version", 7109},
    {"sw_id_extended|sw_id_xkm", 7114},
    {"sw_id_extended|sw_id_xkm_version", 7115},
    {"sw_id_extended|sw_version_lfmmc", 7110},
    {"sw_id_extended|sw_test_version_lfmmc", 7111},
    {"sw_id_extended|sw_language_project_id", 7112},
    {"sw_id_extended|sw_washing_technology_number", 7113},
};

void WriteSoftwareLines(const CValues85xx30& values, CTokenHelper& queue) {
  // The separator, a line of 30 dashes, is emitted as a text token before the formatter has
  // written anything, so it comes first. It stands even when none of the software values is
  // present.
  queue.EmitValue(CTokenValueText(("\n" + std::string(kSoftwareLabelWidth, '-') + "\n").c_str(), 0, CP_THREAD_ACP));
  CFormaterZared868x formatter(kStyle85xx30);
  for (const SoftwareLine& line : kSoftware) {
    const std::string value = values.Text(Block::kState, kStateRoot, line.member);
    // A blank value drops the whole line, label included.
    if (Trimmed(value).empty()) continue;
    std::string label = Text(line.id);
    // Labels are filled with blanks to 30 characters so that the values line up: one of 12
    // characters gets 18 blanks. A longer label is kept whole, without padding. The size test also
    // keeps the unsigned subtraction from wrapping.
    if (label.size() < kSoftwareLabelWidth) label.append(kSoftwareLabelWidth - label.size(), ' ');
    formatter.AddItem(TextValue(label), LF_NEW_LINE);
    formatter.AddItem(TextValue(value), LF_OPTIONAL);
  }
  formatter.WriteLines(queue);
}

struct ResultLine {
  const char* member;  // under the cycle root
  unsigned label;
};
constexpr ResultLine kResults[] = {
    {"result_spray_arms|text", kIdsSprayArms},
    {"result_cleaning_pressure|text", kIdsRinsingPressure},
    {"result_a0_value|text", kIdsA0Value},
    {"result_conductivity|text", kIdsConductivity},
};

}  // namespace

void WriteProgramName(const CValues85xx30& values, CTokenHelper& queue) {
  // The free text is read from the event item block, so it is found while a program item is held
  // there. In a header written before the first item the block has been emptied, and the cycle's
  // program text is used.
  std::string name = TextOf(EventValue(values, "program_free_text|program_free_text_string"));
  if (Trimmed(name).empty()) name = values.Text(Block::kCycle, kCycleRoot, "program|text");
  if (Trimmed(name).empty()) return;
  const long type = NumberOf(values.Text(Block::kCycle, kCycleRoot, "program_type|val"));
  // Program types 1 and 2 add their word in brackets after the name; other types leave the name as
  // it is.
  if (type == 1) name += " (" + Text(kIdsProgramLaboratory) + ")";
  if (type == 2) name += " (" + Text(kIdsProgramValidation) + ")";
  queue.EmitValue(CTokenValueProgramName(name.c_str(), CP_THREAD_ACP));
}

void WriteHeader(const CValues85xx30& values, const CycleTime& start, CTokenHelper& queue) {
  queue.EmitValue(CTokenValueDate(start.time.m_dt, tvkDateTimeStart));
  // Read once and used twice: for the device id token, which is left out when blank, and for the
  // first printed line.
  const CComVariant device = values.Read(Block::kState, kStateRoot, "el_fabnr");
  if (!Trimmed(TextOf(device)).empty()) queue.EmitValue(CTokenValueDeviceId(TextOf(device).c_str(), CP_THREAD_ACP));
  const CComVariant program = values.Read(Block::kCycle, kCycleRoot, "program|text");
  CFormaterZared868x lines(kStyle85xx30);
  // The start takes two lines: date, device type and device number on the first, then time, start
  // word and program on the second.
  lines.AddItem(DateValue(start.time), LF_NEW_LINE | LF_DATE);
  lines.AddItem(values.Read(Block::kState, kStateRoot, "el_type"), LF_SEP1);
  lines.AddItem(device, LF_SEP1);
  lines.AddItem(DateValue(start.time), LF_NEW_LINE | LF_TIME);
  lines.AddItem(TextValue(Text(kIdsStart)), LF_SEP1);
  lines.AddItem(program, LF_SEP1);
  lines.WriteLines(queue);
  WriteProgramName(values, queue);
  const CComVariant id = values.Read(Block::kCycle, kCycleRoot, "id");
  // Without an id there is no cycle counter token, but the batch line below is still begun with
  // its label.
  if (!TextOf(id).empty()) queue.EmitValue(CTokenValueCycleCounter(TextOf(id).c_str()));
  CFormaterZared868x load(kStyle85xx30);
  load.AddItem(TextValue(Text(kIdsBatch)), LF_NEW_LINE | LF_COLON);
  load.AddItem(id, LF_SEP1);
  load.WriteLines(queue);
  // Comes after the load line, so the remark about a substitute start time closes the header.
  WriteTimeMark(start.from_device, kIdsStartNotFromDevice, queue);
}

void WriteEventItem(const CValues85xx30& values, CTokenHelper& queue) {
  long type = 0;
  // An item whose type is absent or not a number is skipped before anything is formatted.
  if (!ReadsAsNumber(values.Text(Block::kEventItem, kEventRoot.c_str(), "event_type"), type)) return;
  const std::vector<std::span<const Item>> groups = GroupsOf(static_cast<int>(type));
  if (groups.empty()) return;
  CFormaterZared868x formatter(kStyle85xx30);
  // The groups share one formatter, so a group whose first item has no new-line flag continues the
  // line the group before it left open. Splitting them over several formatters would lose that.
  for (std::span<const Item> group : groups) {
    for (const Item& item : group) AddItem(formatter, values, item);
  }
  // The arms follow the head, the one group type 14 has, and must be added before WriteLines.
  if (type == kSprayArmsType) AddSprayArms(formatter, values);
  if (type == kFlowControlType) {
    // The number itself was already added by kFlow; this puts the word after it on the same line.
    // 0 gives off, and a nonzero number gives on.
    const bool on = NumberOf(TextOf(EventValue(values, "dosage_flow_control|val"))) != 0;
    formatter.AddItem(TextValue(Text(on ? kIdsOn : kIdsOff)), LF_SEP1);
  }
  formatter.WriteLines(queue);
  // Written after the item's own lines, so the program name token follows the text it was taken
  // from.
  if (type == kProgramFreeTextType) WriteProgramName(values, queue);
}

void WriteFooter(const CValues85xx30& values, const CycleTime& end, CTokenHelper& queue) {
  // The end date token is emitted even when the time is a substitute; the mark written after the
  // end line tells the two cases apart.
  queue.EmitValue(CTokenValueDate(end.time.m_dt, tvkDateTimeEnd));
  CFormaterZared868x end_line(kStyle85xx30);
  end_line.AddItem(DateValue(end.time), LF_NEW_LINE | LF_TIME);
  end_line.AddItem(TextValue(Text(kIdsEnd)), LF_SEP1);
  end_line.WriteLines(queue);
  WriteTimeMark(end.from_device, kIdsEndNotFromDevice, queue);
  CFormaterZared868x results(kStyle85xx30);
  for (const ResultLine& line : kResults) {
    const CComVariant value = values.Read(Block::kCycle, kCycleRoot, line.member);
    // An empty variant means the device gave no such result, so its label is skipped too.
    if (value.vt == VT_EMPTY) continue;
    results.AddItem(TextValue(Text(line.label)), kLine4);
    results.AddItem(value, LF_SEP1 | LF_OPTIONAL);
  }
  results.WriteLines(queue);
  // Success hangs on result_overall|val being exactly 15; another number counts as not fulfilled.
  const bool fulfilled = NumberOf(values.Text(Block::kCycle, kCycleRoot, "result_overall|val")) == kOverallFulfilled;
  if (fulfilled) queue.EmitValue(CTokenValueSucceeded(true));
  const std::string overall = Text(fulfilled ? kIdsParametersFulfilled : kIdsParametersNotFulfilled);
  const CComVariant device_text = values.Read(Block::kCycle, kCycleRoot, "result_overall|text");
  // The result token prefers the device's own text, while the printed line below uses the
  // string-table text for fulfilled or not. With 15 and a device text present, the token carries
  // the device text and the line says fulfilled.
  const std::string result = device_text.vt == VT_EMPTY ? overall : TextOf(device_text);
  queue.EmitValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
  CFormaterZared868x overall_line(kStyle85xx30);
  overall_line.AddItem(TextValue(overall), kLine4);
  overall_line.WriteLines(queue);
  WriteSoftwareLines(values, queue);
}

std::string StateMessage(const CValues85xx30& values) {
  const long state = NumberOf(values.Text(Block::kState, kStateRoot, "current_state|device_state|val"));
  std::string message;
  // The texts of the known states lie at kIdsStateUnknown plus the state number, so state 5 takes
  // the fifth id after it. Keep the string ids in that layout; 0, 17 to 30 and numbers above 35
  // have no text of their own here.
  if ((state >= 1 && state <= 16) || (state >= 31 && state <= 35)) {
    message = Text(kIdsStateUnknown + static_cast<unsigned>(state));
  } else {
    message = Text(kIdsStateUnknown);
    // The unknown text may hold the placeholder %lu, whose three characters give way to the
    // number: state 20 puts 20 in its place. A text without the placeholder is used as it stands.
    const std::size_t at = message.find("%lu");
    if (at != std::string::npos) message.replace(at, 3, std::to_string(state));
  }
  // The remaining time is shown for a running device alone; other states return the bare text.
  if (state != kDeviceStateRunning) return message;
  const std::string remaining = Trimmed(values.Text(Block::kState, kStateRoot, "current_state|remaining_time"));
  COleDateTimeSpanExt span;
  span.ParseDuration(remaining.c_str(), ':', false);
  // A remaining time that does not parse is shown as zero, so the message of a running device
  // keeps its form.
  if (!span.IsValid()) span = COleDateTimeSpanExt::FromSeconds(0u);
  return message + " - " + std::string(span.Format(kIdsClockFormat).GetString());
}

}  // namespace kelo::parsers::zared_xkm::family_85xx30

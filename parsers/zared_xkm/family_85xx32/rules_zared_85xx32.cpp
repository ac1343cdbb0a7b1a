/*
 * Writes the header, event lines and footer of a cycle record from value maps, and decides which
 * cycles are admitted. An event's type number selects a layout, which is a group name plus lists
 * of items; WriteEvent looks each item up under that group, collects the results in a formatter
 * and writes them in one go. Spray arms and flow control need more than a fixed list and are
 * completed in code after it. The footer derives the success token, the result text and the
 * closing line from one overall value.
 */
#include "parsers/zared_xkm/family_85xx32/rules_zared_85xx32.h"

#include <string>
#include <vector>

#include "parsers/framework/token_value.h"
#include "parsers/zared_report/formater_zared_868x.h"
#include "parsers/zared_xkm/family_868x/data_set_paths_868x.h"
#include "parsers/zared_xkm/family_868x/lines_zared_868x.h"
#include "parsers/zared_xkm/family_868x/values_zared_868x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_sensors.h"
#include "parsers/zared_xkm/xkm_values.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::zared_xkm {
namespace {

using namespace kelo::parsers::zared_report;  // NOLINT: the layout flags

// Each name is tied to its sensor by position in kSensors, whose order differs from this one:
// Temperature is entry 0 there but stands fourth here. A reordered kSensors would attach the names
// to other sensors without a compile error.
constexpr SensorColumn kColumns[] = {
    {"A0", kSensors[2].identifier},
    {"Conductivity", kSensors[3].identifier},
    {"Pressure", kSensors[4].identifier},
    {"Temperature", kSensors[0].identifier},
    {"Temperature2", kSensors[1].identifier},
    {"SetTemperature", kSensors[5].identifier},
    {"ConductivityLimit", kSensors[6].identifier},
};

// One item of an event line: a member of the event's group, a text of the
// string table or a fixed text.
struct Item {
  // The kind decides which field counts: kValue and kFixed use path, kString uses id and leaves
  // path null.
  enum Kind { kValue, kString, kFixed } kind;
  const char* path;  // under the group, or the fixed text
  unsigned id;
  unsigned flags;
};
constexpr Item V(const char* path, unsigned flags) { return {Item::kValue, path, 0, flags}; }
constexpr Item S(unsigned id, unsigned flags) { return {Item::kString, nullptr, id, flags}; }

constexpr unsigned kLine4 = LF_NEW_LINE | LF_INDENT4;
// The device gives its temperatures in hundredths of a degree.
constexpr unsigned kTemp = LF_HUNDREDTHS;

constexpr Item kWater[] = {V("WaterInletNameTextId|Text", kLine4), V("WaterTargetQuantity", kLine4),
                           V("UnitTextId|Text", LF_SEP1)};
constexpr Item kHoldTarget[] = {V("TargetTempHoldTime", LF_SEP1), V("TimeUnitTextId|Text", LF_SEP1)};
// TempMin and TempMax share a single unit member, so its path is listed after both and each bound
// is followed by the unit. The same pattern serves the pressure and drying lists.
constexpr Item kHoldActual[] = {S(kIdsActualValue, kLine4),     V("ActualTempHoldTime", LF_SEP1),
                                V("TimeUnitTextId|Text", LF_SEP1), V("TempMin", kTemp | LF_SEP3),
                                V("TempUnitTextId|Text", LF_SEP1), V("TempMax", kTemp | LF_SEP_DASH),
                                V("TempUnitTextId|Text", LF_SEP1)};
constexpr Item kTempSet[] = {S(kIdsSet, kLine4), V("TempSet", kTemp | LF_SEP1), V("TempUnitTextId|Text", LF_SEP1)};
constexpr Item kA0[] = {V("A0Value", LF_SEP1)};
constexpr Item kA0Set[] = {S(kIdsSet, kLine4), V("A0ValueSet", LF_SEP1), S(kIdsActualValue, kLine4),
                           V("A0Value", LF_SEP1)};
// Paths leave out the group, so this list works under EventConductance for type 6 and, after
// kConductSet, under EventConductanceV2 for type 18.
constexpr Item kConduct[] = {S(kIdsWaterInlet, kLine4),  V("ConductanceWaterInlet", LF_SEP1),
                             V("UnitTextId|Text", LF_SEP1), S(kIdsWaterOutlet, kLine4),
                             V("ConductanceWaterOutlet", LF_SEP1), V("UnitTextId|Text", LF_SEP1)};
constexpr Item kConductSet[] = {S(kIdsThreshold, kLine4), V("ConductanceSet", LF_SEP1)};
constexpr Item kDosage[] = {V("DosageSystemId", kLine4),          V("DosageSystemNameTextId|Text", LF_SEP1),
                            V("DosageQuantity", kLine4),          V("QuantityUnitTextId|Text", LF_SEP1),
                            V("DosageTemperature", kTemp | LF_SEP3), V("TempUnitTextId|Text", LF_SEP1),
                            V("DosageConcentration", LF_SEP3),    V("ConcentrationUnitTextId|Text", LF_SEP1)};
constexpr Item kFlow[] = {S(kIdsFlowControl, kLine4), V("FlowControl", LF_SEP1)};
constexpr Item kPressure[] = {V("PressureMin", kLine4),          V("PressureUnitTextId|Text", LF_SEP1),
                              V("PressureMax", LF_SEP_DASH),     V("PressureUnitTextId|Text", LF_SEP1),
                              V("MaxDeviation", LF_SEP3),        V("DeviationUnitTextId|Text", LF_SEP1)};
constexpr Item kDrying[] = {V("TargetTemperature", kTemp | LF_SEP1), V("TempUnitTextId|Text", LF_SEP1),
                            V("TargetTime", LF_SEP3),                V("TimeUnitTextId|Text", LF_SEP1),
                            S(kIdsActualValue, kLine4),              V("TemperatureMin", kTemp | LF_SEP1),
                            V("TempUnitTextId|Text", LF_SEP1),       V("TemperatureMax", kTemp | LF_SEP_DASH),
                            V("TempUnitTextId|Text", LF_SEP1)};
constexpr Item kDryingNow[] = {V("CurrentTime", LF_SEP3), V("TimeUnitTextId|Text", LF_SEP1)};
constexpr Item kMessage[] = {V("MessageId", kLine4), V("MessageTextId|Text", LF_SEP1)};
constexpr Item kFailure[] = {V("FailureId", kLine4), V("FailureTextId|Text", LF_SEP1)};
constexpr Item kDos[] = {S(kIdsDos, kLine4), V("DosNumber", LF_SEP1)};
constexpr Item kFreeText[] = {{Item::kFixed, "ID", 0, kLine4}, V("ProgramId", LF_SEP1), V("ProgramText", kLine4)};
constexpr Item kInletEnd[] = {V("WaterInletQuantity", LF_NEW_LINE | LF_INDENT3), V("UnitTextId|Text", LF_SEP1)};

// The lines of an event type: the group its members are under and its
// items in order, after the event's time and text.
struct EventLayout {
  const char* group;  // empty: no members of its own
  // The spans point at the constexpr arrays above, which live as long as the program, so a layout
  // can be returned by value. A list built locally would dangle here.
  std::vector<std::span<const Item>> items;
};

// The numbers of the three types WriteEvent treats specially. They must agree with the cases in
// LayoutOf, because the extra lookups use the group chosen there.
constexpr long kBlockStartType = 1;
constexpr long kSprayArmsType = 14;
constexpr long kFlowControlType = 19;
constexpr long kSprayArms = 5;
constexpr long kOverallFulfilled = 15;

// Item lists are written in the order given, so a layout is built by stringing lists together:
// type 4 writes the hold target and then the actual values, while type 16 puts kTempSet between
// the two.
EventLayout LayoutOf(long type) {
  switch (type) {
    // No items, yet the group is needed: WriteEvent takes the text of a block start from it.
    case 1: return {"EventBlockStart", {}};
    case 2: return {"EventBeginWaterInlet", {kWater}};
    case 3: return {"", {}};
    case 4: return {"EventTempHoldTime", {kHoldTarget, kHoldActual}};
    case 5: return {"EventA0Value", {kA0}};
    case 6: return {"EventConductance", {kConduct}};
    case 7: return {"EventWashingPressure", {kDosage}};
    case 8: return {"EventWashingPressure", {kPressure}};
    case 9: return {"EventDrying", {kDrying}};
    case 10: return {"EventMessage", {kMessage}};
    case 11: return {"EventTechnicalFailure", {kFailure}};
    case 12: return {"EventDosFreeText", {kDos}};
    case 13: return {"EventProgramFreeText", {kFreeText}};
    case 14: return {"EventSprayArmMonitoring", {}};
    case 15: return {"EventEndWaterInletValue", {kInletEnd}};
    case 16: return {"EventTempHoldTimeV2", {kHoldTarget, kTempSet, kHoldActual}};
    case 17: return {"EventA0ValueV2", {kA0Set}};
    case 18: return {"EventConductanceV2", {kConductSet, kConduct}};
    case 19: return {"EventDosageV2", {kDosage, kFlow}};
    case 20: return {"EventDryingV2", {kDrying, kDryingNow}};
    // A null group marks an unknown type, for which WriteEvent writes nothing. The empty group of
    // type 3 is different: that event still gets its time and text.
    default: return {nullptr, {}};
  }
}

CComVariant TextValue(unsigned id) { return CComVariant(Text(id).c_str()); }

// A state that can't be read and a number not listed give the same text, so the caller has a text
// to write for each arm.
unsigned ArmStateText(const VARIANT& value) {
  long state = 0;
  if (!ReadNumber(value, state)) return kIdsArmUnknownValue;
  switch (state) {
    case 0: return kIdsArmNotMonitored;
    case 1: return kIdsArmMonitoredOk;
    case 2: return kIdsArmMonitoredFailed;
    case 255: return kIdsArmNotAvailable;
    default: return kIdsArmUnknownValue;
  }
}

}  // namespace

bool CRulesZared85xx32::Admits(const CValuesMap& cycle, bool& /*broken*/) const {
  long state = 0;
  // A cycle whose State is missing or not a number is refused just like one with a state other
  // than 0. The broken flag is left as the caller set it.
  return ReadNumber(cycle.Lookup((kCyclePath + "State").c_str()), state) && state == 0;
}

std::span<const SensorColumn> CRulesZared85xx32::Columns() const { return kColumns; }

void CRulesZared85xx32::WriteHeader(const CycleValues& values, CTokenHelper& out) const {
  WriteIdentity(values, LF_SEP1, out);
  WriteProgram(values, out);
  WriteBatch(values, out);
}

// Both early returns come before the first item is added, so an event without a readable or known
// type leaves no partial line. For type 5 the value is looked up under kEventPath followed by
// "EventA0Value|A0Value".
void CRulesZared85xx32::WriteEvent(const CValuesMap& event, CTokenHelper& out) const {
  long type = 0;
  if (!ReadNumber(event.Lookup((kEventPath + "EventType").c_str()), type)) return;
  const EventLayout layout = LayoutOf(type);
  if (layout.group == nullptr) return;
  const std::string group = kEventPath + layout.group + "|";
  CFormaterZared868x lines;
  lines.AddItem(event.Lookup((kEventPath + "EventTime").c_str()), LF_NEW_LINE);
  // A block start shows the name of its block, found in its own group; the other types take the
  // general event text, which lies directly under the event.
  const std::string text = type == kBlockStartType ? group + "ProgramBlockNameTextId|Text"
                                                   : kEventPath + "EventTextId|Text";
  lines.AddItem(event.Lookup(text.c_str()), LF_SEP1);
  for (std::span<const Item> items : layout.items) {
    for (const Item& item : items) {
      switch (item.kind) {
        case Item::kValue: lines.AddItem(event.Lookup((group + item.path).c_str()), item.flags); break;
        case Item::kString: lines.AddItem(TextValue(item.id), item.flags); break;
        case Item::kFixed: lines.AddItem(CComVariant(item.path), item.flags); break;
      }
    }
  }
  // The member names carry the arm's number, SprayArm1State to SprayArm5State, so they are built
  // here instead of listed. An arm whose state is absent still gets its line, with the unknown
  // text.
  if (type == kSprayArmsType) {
    for (long arm = 1; arm <= kSprayArms; ++arm) {
      const CComVariant state = event.Lookup((group + "SprayArm" + std::to_string(arm) + "State").c_str());
      lines.AddItem(CComVariant(arm), kLine4 | LF_COLON);
      lines.AddItem(state, LF_SEP1 | LF_PAD3);
      lines.AddItem(TextValue(ArmStateText(state)), LF_SEP1);
    }
  }
  // kFlow has just added the raw FlowControl value as the last item of type 19, so the word for on
  // or off lands right behind it. A list placed after kFlow in that layout would separate the two.
  // Any value other than 0 counts as on.
  if (type == kFlowControlType) {
    long on = 0;
    ReadNumber(event.Lookup((group + "FlowControl").c_str()), on);
    lines.AddItem(TextValue(on != 0 ? kIdsOn : kIdsOff), LF_SEP1);
  }
  lines.WriteLines(out);
}

void CRulesZared85xx32::WriteFooter(const CycleValues& values, CTokenHelper& out) const {
  const CValuesMap* cycle = values.cycle;
  WriteEnd(values, out);
  WriteResultLines(cycle, kXkmResultLines, LF_INDENT4, out);
  long overall = 0;
  // A missing or unreadable overall value counts as not fulfilled. The comparison runs only once
  // ReadNumber has succeeded.
  const bool fulfilled = ReadNumber(Lookup(cycle, kCyclePath + "ResultOverall|Val"), overall) &&
                         overall == kOverallFulfilled;
  // Only success is announced here: a cycle that did not fulfil its parameters gets no token with
  // false from this method, just the result text and the closing line.
  if (fulfilled) out.EmitValue(CTokenValueSucceeded(true));
  const unsigned process = fulfilled ? kIdsParametersFulfilled : kIdsParametersNotFulfilled;
  // The device's own wording is preferred for the result token. If it is absent or blank, the text
  // for the outcome steps in: a Val of 15 with a blank Text yields the kIdsParametersFulfilled
  // text.
  std::string result = Trimmed(AsText(Lookup(cycle, kCyclePath + "ResultOverall|Text")));
  if (result.empty()) result = Text(process);
  out.EmitValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
  CFormaterZared868x lines;
  // The closing line is chosen from the overall value alone, so it uses the string table even when
  // the result token carries the device's wording.
  lines.AddItem(TextValue(process), kLine4);
  lines.WriteLines(out);
}

}  // namespace kelo::parsers::zared_xkm

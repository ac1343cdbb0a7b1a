#include "parsers/zared_xkm/family_868x/rules_zared_868x.h"

#include <string>

#include "parsers/framework/token_value.h"
#include "platform/text/code_page.h"
#include "parsers/zared_report/formater_zared_868x.h"
#include "parsers/zared_xkm/family_868x/data_set_paths_868x.h"
#include "parsers/zared_xkm/family_868x/lines_zared_868x.h"
#include "parsers/zared_xkm/family_868x/strings_zared_868x.h"
#include "parsers/zared_xkm/family_868x/values_zared_868x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm {
namespace {

using namespace kelo::parsers::zared_report;  // NOLINT: the layout flags

constexpr SensorColumn kColumns[] = {
    {"A0", k868xSensors[0].identifier},
    {"Conductivity", k868xSensors[1].identifier},
    {"ControlTempWater", k868xSensors[2].identifier},
    {"CorrectedTempWater", k868xSensors[3].identifier},
    {"Pressure", k868xSensors[4].identifier},
    {"SetTempDrying", k868xSensors[5].identifier},
    {"SetTempWater", k868xSensors[6].identifier},
    {"SprayArmSpeedBasket", k868xSensors[7].identifier},
    {"SprayArmSpeedBottom", k868xSensors[8].identifier},
    {"SprayArmSpeedTop", k868xSensors[9].identifier},
    {"TempDrying", k868xSensors[10].identifier},
};

// One item of an event line: a member path under the event's own member
// (or a text id when path is null) and its layout.
struct EventItem {
  const char* path;
  unsigned flags;
  unsigned text = 0;
};

struct EventLayout {
  long type;
  const char* member;
  std::initializer_list<EventItem> items;
};

constexpr unsigned kBlockStart = 200;
constexpr unsigned kSprayArms = 209;

const EventLayout kEvents[] = {
    {200, "LMD86_EventBlockStart", {}},
    {201, "LMD86_EventBeginWaterInlet",
     {{"WaterInletNameTextId|Text", LF_NEW_LINE | LF_INDENT3},
      {"WaterTargetQuantity", LF_NEW_LINE | LF_INDENT4},
      {"UnitTextId|Text", LF_SEP1}}},
    {202, "LMD86_EventEndWaterInlet", {{"WaterInletQuantity", LF_NEW_LINE | LF_INDENT4}, {"UnitTextId|Text", LF_SEP1}}},
    {203, "LMD86_EventTempHoldTime", {{"TargetTempHoldTime", LF_SEP1}, {"TimeUnitTextId|Text", LF_SEP1}}},
    {204, "LMD86_EventA0Value", {{"A0Value", LF_SEP1}}},
    {205, "LMD86_EventConductanceInlet", {{"ConductanceWaterInlet", LF_SEP1}, {"UnitTextId|Text", LF_SEP1}}},
    {206, "LMD86_EventConductanceOutlet", {{"ConductanceWaterOutlet", LF_SEP1}, {"UnitTextId|Text", LF_SEP1}}},
    {207, "LMD86_EventDosage",
     {{"DosageSystemId", LF_NEW_LINE | LF_INDENT4},
      {"DosageSystemNameTextId|Text", LF_SEP1},
      {"DosageQuantity", LF_NEW_LINE | LF_INDENT4},
      {"QuantityUnitTextId|Text", LF_SEP1},
      {"DosageTemperature", LF_TENTHS | LF_INDENT3},
      {"TempUnitTextId|Text", LF_SEP1},
      {"DosageConcentration", LF_HUNDREDTHS | LF_INDENT3},
      {"ConcentrationUnitTextId|Text", LF_SEP1},
      {"FlowControlTextId|Text", LF_NEW_LINE},
      {"Result|Text", LF_SEP2}}},
    {208, "LMD86_EventWashingPressure",
     {{"PressureMin", LF_NEW_LINE | LF_INDENT4},
      {"PressureMax", LF_SEP_DASH},
      {"PressureUnitTextId|Text", LF_SEP1},
      {"MaxDeviation", LF_SEP3},
      {"DeviationUnitTextId|Text", LF_SEP1}}},
    {209, "LMD86_EventSprayArmMonitoring", {}},
    {210, "LMD86_EventDrying",
     {{"TargetTemperature", LF_TENTHS | LF_SEP1},
      {"TempUnitTextId|Text", LF_SEP1},
      {"TargetTime", LF_SEP3},
      {"TimeUnitTextId|Text", LF_SEP1},
      {nullptr, LF_NEW_LINE | LF_INDENT4, 5110},
      {"TemperatureMin", LF_TENTHS | LF_SEP2},
      {"TemperatureMax", LF_TENTHS | LF_SEP_DASH},
      {"TempUnitTextId|Text", LF_SEP1},
      {"CurrentTime", LF_SEP3},
      {"TimeUnitTextId|Text", LF_SEP1}}},
};

constexpr const char* kArms[] = {"SprayArmTopState", "SprayArmBasketTopState", "SprayArmBasketMidState",
                                 "SprayArmBasketBottomState", "SprayArmBottomState"};

constexpr ResultLine kResultLines[] = {
    {"ResultSprayArms|Text", kIds868xSprayArms},
    {"ResultCleaningPressure|Text", kIds868xCleaningPressure},
    {"ResultTemperatureHoldTime|Text", kIds868xHoldingTime},
    {"ResultA0Value|Text", kIds868xA0Value},
    {"ResultConductivity|Text", 5124},
};

constexpr long kSuccessFirst = 2;
constexpr long kSuccessLast = 5;

CComVariant TextValue(unsigned id) { return CComVariant(Text(id).c_str()); }

unsigned ArmStateText(const VARIANT& value) {
  long state = 0;
  if (IsMissing(value)) return kIds868xArmNotMonitored;
  if (!ReadNumber(value, state)) return kIds868xValueUnknown;
  switch (state) {
    case 0: return kIds868xArmNotMonitored;
    case 1: return kIds868xArmMonitoredOk;
    case 2: return kIds868xArmMonitoredFault;
    case 255: return kIds868xArmNotAvailable;
    default: return kIds868xValueUnknown;
  }
}

}  // namespace

bool CRulesZared868x::Admits(const CValuesMap& cycle, bool& /*broken*/) const {
  long state = 0;
  return ReadNumber(cycle.Lookup((kCyclePath + "State").c_str()), state) && state == 0;
}

std::span<const SensorColumn> CRulesZared868x::Columns() const { return kColumns; }

void CRulesZared868x::WriteHeader(const CycleValues& values, CTokenHelper& out) const {
  WriteIdentity(values, LF_SEP2, out);

  const CComVariant id = Lookup(values.cycle, kCyclePath + "Id");
  out.EmitValue(CTokenValueCycleCounter(Trimmed(AsText(id)).c_str()));
  CFormaterZared868x charge;
  charge.AddItem(TextValue(kIds868xCharge), LF_NEW_LINE);
  charge.AddItem(id, LF_SEP1);
  charge.WriteLines(out);

  WriteProgram(values, out);
}

void CRulesZared868x::WriteEvent(const CValuesMap& event, CTokenHelper& out) const {
  long type = 0;
  if (!ReadNumber(event.Lookup((kEventPath + "EventType").c_str()), type)) return;
  const EventLayout* layout = nullptr;
  for (const EventLayout& candidate : kEvents) {
    if (candidate.type == type) layout = &candidate;
  }
  if (layout == nullptr) return;
  const std::string member = kEventPath + layout->member + "|";
  CFormaterZared868x lines;
  lines.AddItem(event.Lookup((kEventPath + "EventTime").c_str()), LF_NEW_LINE);
  if (type == kBlockStart) {
    lines.AddItem(event.Lookup((member + "ProgramBlockNameTextId|Text").c_str()), LF_SEP1);
  } else {
    lines.AddItem(event.Lookup((kEventPath + "EventTextId|Text").c_str()), LF_SEP1);
  }
  for (const EventItem& item : layout->items) {
    lines.AddItem(item.path != nullptr ? event.Lookup((member + item.path).c_str()) : TextValue(item.text),
                  item.flags);
  }
  if (type == kSprayArms) {
    long number = 1;
    for (const char* arm : kArms) {
      const CComVariant state = event.Lookup((member + arm).c_str());
      lines.AddItem(CComVariant(number++), LF_NEW_LINE | LF_INDENT4 | LF_COLON);
      lines.AddItem(state, LF_PAD3 | LF_SEP1);
      lines.AddItem(TextValue(ArmStateText(state)), LF_SEP1);
    }
  }
  lines.WriteLines(out);
}

void CRulesZared868x::WriteFooter(const CycleValues& values, CTokenHelper& out) const {
  const CValuesMap* cycle = values.cycle;
  long error = 0;
  if (ReadNumber(Lookup(cycle, kCyclePath + "ErrorCode"), error) && error != 0) {
    CFormaterZared868x lines;
    lines.AddItem(DateValue(ReadDeviceTime(Lookup(cycle, kCyclePath + "ErrorTime"))), LF_NEW_LINE | LF_TIME);
    lines.AddItem(TextValue(kIds868xErrorCode), LF_SEP1 | LF_COLON);
    lines.AddItem(Lookup(cycle, kCyclePath + "ErrorCode"), LF_SEP1 | LF_OPTIONAL);
    lines.WriteLines(out);
  }
  WriteResultLines(cycle, kResultLines, LF_INDENT2, out);
  long overall = 0;
  if (ReadNumber(Lookup(cycle, kCyclePath + "ResultOverall|Val"), overall) && overall >= kSuccessFirst &&
      overall <= kSuccessLast) {
    out.EmitValue(CTokenValueSucceeded(true));
  }
  const CComVariant result = Lookup(cycle, kCyclePath + "ResultOverall|Text");
  out.EmitValue(CTokenValueResult(Trimmed(AsText(result)).c_str(), CP_THREAD_ACP));
  CFormaterZared868x overall_line;
  overall_line.AddItem(TextValue(kIds868xProcessResult), LF_NEW_LINE | LF_INDENT2 | LF_COLON);
  overall_line.AddItem(result, LF_SEP1);
  overall_line.WriteLines(out);
  long release = 0;
  if (ReadNumber(Lookup(cycle, kCyclePath + "ResultReleaseOnDevice|Val"), release) && release != 0) {
    CFormaterZared868x lines;
    lines.AddItem(TextValue(kIds868xReleaseOnDevice), LF_NEW_LINE | LF_INDENT2 | LF_COLON);
    lines.AddItem(Lookup(cycle, kCyclePath + "ResultReleaseOnDevice|Text"), LF_SEP1);
    lines.AddItem(TextValue(kIds868xUser), LF_NEW_LINE | LF_INDENT2 | LF_COLON);
    lines.AddItem(Lookup(cycle, kCyclePath + "ReleaseUserName"), LF_SEP1);
    lines.WriteLines(out);
  }
  out.EmitValue(CTokenValueDate(values.end.m_dt, tvkDateTimeEnd));
  CFormaterZared868x end;
  end.AddItem(DateValue(values.end), LF_NEW_LINE | LF_TIME);
  end.AddItem(TextValue(kIdsEnd), LF_SEP1);
  end.WriteLines(out);
}

}  // namespace kelo::parsers::zared_xkm

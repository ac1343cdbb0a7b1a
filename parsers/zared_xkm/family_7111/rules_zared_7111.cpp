/*
 * Turns the value maps of a 7111-family cycle into tokens and report lines. Admits and BrokenStart
 * judge whether a cycle is taken and whether its data count as broken; WriteHeader, WriteEvent and
 * WriteFooter write the parts of the record, and the footer reads the mark in values.broken. The
 * methods are const and keep nothing between calls: what varies comes from the maps passed in, and
 * the tables at the top decide which values are looked up and in which order they print.
 */
#include "parsers/zared_xkm/family_7111/rules_zared_7111.h"

#include <string>

#include "parsers/framework/token_value.h"
#include "platform/text/code_page.h"
#include "parsers/zared_report/formater_zared_868x.h"
#include "parsers/zared_xkm/family_868x/data_set_paths_868x.h"
#include "parsers/zared_xkm/family_868x/lines_zared_868x.h"
#include "parsers/zared_xkm/family_868x/strings_zared_868x.h"
#include "parsers/zared_xkm/family_868x/values_zared_868x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_sensors.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm {
namespace {

using namespace kelo::parsers::zared_report;  // NOLINT: the layout flags

// Pairs a column name with a sensor by explicit index, because the two orders differ: A0 stands
// first here but takes kSensors[2], while TemperatureMain stands fourth and takes kSensors[0].
constexpr SensorColumn kColumns[] = {
    {"A0", kSensors[2].identifier},
    {"Conductivity", kSensors[3].identifier},
    {"Pressure", kSensors[4].identifier},
    {"TemperatureMain", kSensors[0].identifier},
    {"TemperatureRedundant", kSensors[1].identifier},
    {"TemperatureDrying", kSensors[5].identifier},
    {"TemperatureTank1", kSensors[6].identifier},
    {"TemperatureTank2", kSensors[7].identifier},
};

// Selects what WriteEvent puts after the event's time and text: the probes alone, the phase rows
// and then the probes, or the alarm rows without probes.
enum class Rows { kProbes, kPhaseThenProbes, kAlarm };

struct EventKind {
  long type;
  const char* member;
  Rows rows;
};
// The member is the path step under which this type keeps its values, so type 110 reads its phase
// index at kEventPath followed by EventPhaseEnd|PhaseIndex.
constexpr EventKind kEvents[] = {
    {101, "EventProgramStart", Rows::kProbes},   {103, "EventProgramRestart", Rows::kProbes},
    {104, "EventProgramEnd", Rows::kProbes},     {105, "EventProgramStop", Rows::kProbes},
    {108, "EventPhaseSkip", Rows::kPhaseThenProbes}, {109, "EventPowerFail", Rows::kProbes},
    {110, "EventPhaseEnd", Rows::kPhaseThenProbes},  {131, "EventChemicalsLoad", Rows::kProbes},
    {150, "EventAlarm", Rows::kAlarm},
};

struct Probe {
  const char* key;
  unsigned label;
  const char* unit;  // null: none
  unsigned flags;
};
// The degree literal is split because C is a hex digit and would be drawn into the escape before
// it; the S after \xb5 is not one and needs no split. The order of the rows is the order of the
// printed lines.
constexpr Probe kProbes[] = {
    {"ChamberControlProbe", kIds7111MainTemperature, "\xb0" "C", LF_HUNDREDTHS},
    {"ChamberRedundancyProbe", kIds7111RedundantTemperature, "\xb0" "C", LF_HUNDREDTHS},
    {"ConductivityProbe", kIds7111Conductivity, "\xb5S/cm", 0},
    {"CycleNumber", kIds7111CycleNumber, nullptr, 0},
    {"PressureProbe", kIds868xCleaningPressure, "mbar", 0},
    {"DryingProbe", kIds7111DryingTemperature, "\xb0" "C", LF_HUNDREDTHS},
    {"Tank1Probe", kIds7111Tank1Temperature, "\xb0" "C", LF_HUNDREDTHS},
    {"Tank2Probe", kIds7111Tank2Temperature, "\xb0" "C", LF_HUNDREDTHS},
    {"A0", kIds868xA0Value, nullptr, 0},
};
// A probe reading the device gives as out of range is left out.
constexpr float kProbeCeiling = 9999.0f;

struct LabelledRow {
  const char* key;
  unsigned label;
};
constexpr LabelledRow kPhaseRows[] = {{"PhaseIndex", kIds7111PhaseIndex}, {"PhaseType", kIds7111PhaseType}};
constexpr LabelledRow kAlarmRows[] = {{"CurrentPhase", kIds7111CurrentPhase},
                                      {"OperatingMinutes", kIds7111OperatingMinutes},
                                      {"CurrentOperator", kIds7111Operator}};

constexpr long kOverallFulfilled = 15;
constexpr int kBrokenYear = 1970;

CComVariant TextValue(unsigned id) { return CComVariant(Text(id).c_str()); }

// A missing value drops its label as well, so no label is printed without a value.
void AddLabelled(CFormaterZared868x& lines, const CValuesMap& event, const std::string& member,
                 const LabelledRow& row) {
  const CComVariant value = event.Lookup((member + row.key).c_str());
  if (IsMissing(value)) return;
  lines.AddItem(TextValue(row.label), LF_NEW_LINE | LF_INDENT4 | LF_COLON);
  lines.AddItem(value, LF_SEP1);
}

void AddProbes(CFormaterZared868x& lines, const CValuesMap& event, const std::string& member) {
  for (const Probe& probe : kProbes) {
    const CComVariant value = event.Lookup((member + probe.key).c_str());
    float reading = 0;
    // Zero counts as no reading, so a probe at 0 gets no line. The limit is tested on the value as
    // it was sent, before the LF_HUNDREDTHS flag comes into play: 9998 is kept and 9999 is
    // dropped.
    if (!ReadFloat(value, reading) || reading <= 0 || reading >= kProbeCeiling) continue;
    lines.AddItem(TextValue(probe.label), LF_NEW_LINE | LF_INDENT4 | LF_COLON);
    lines.AddItem(value, probe.flags | LF_SEP1);
    if (probe.unit != nullptr) lines.AddItem(CComVariant(probe.unit), LF_SEP1);
  }
}

}  // namespace

// Without a State the cycle is refused and broken stays as it was. With one it is admitted, and
// broken may be set here but is not cleared, so a mark the caller already holds survives.
bool CRulesZared7111::Admits(const CValuesMap& cycle, bool& broken) const {
  const CComVariant state = cycle.Lookup((kCyclePath + "State").c_str());
  if (IsMissing(state)) return false;
  long number = 0;
  // A state other than 0 (or none that reads) is recorded, marked broken.
  if (!ReadNumber(state, number) || number != 0) broken = true;
  return true;
}

bool CRulesZared7111::BrokenStart(const COleDateTime& start) const { return start.GetYear() == kBrokenYear; }

std::span<const SensorColumn> CRulesZared7111::Columns() const { return kColumns; }

void CRulesZared7111::WriteHeader(const CycleValues& values, CTokenHelper& out) const {
  WriteIdentity(values, LF_SEP1, out);

  WriteProgram(values, out);
  WriteBatch(values, out);
}

void CRulesZared7111::WriteEvent(const CValuesMap& event, CTokenHelper& out) const {
  long type = 0;
  // An event whose type does not read as a number, or is not in kEvents, leaves nothing in the
  // record, not even its time.
  if (!ReadNumber(event.Lookup((kEventPath + "EventType").c_str()), type)) return;
  const EventKind* kind = nullptr;
  for (const EventKind& candidate : kEvents) {
    if (candidate.type == type) kind = &candidate;
  }
  if (kind == nullptr) return;
  const std::string member = kEventPath + kind->member + "|";
  CFormaterZared868x lines;
  lines.AddItem(event.Lookup((kEventPath + "EventTime").c_str()), LF_NEW_LINE);
  lines.AddItem(event.Lookup((kEventPath + "EventTextId|Text").c_str()), LF_SEP1);
  switch (kind->rows) {
    case Rows::kPhaseThenProbes:
      for (const LabelledRow& row : kPhaseRows) AddLabelled(lines, event, member, row);
      AddProbes(lines, event, member);
      break;
    case Rows::kProbes: AddProbes(lines, event, member); break;
    case Rows::kAlarm: {
      const CComVariant code = event.Lookup((member + "AlarmCode").c_str());
      if (!IsMissing(code)) lines.AddItem(code, LF_SEP1);
      const CComVariant text = event.Lookup((member + "AlarmString").c_str());
      if (!IsMissing(text)) lines.AddItem(text, LF_NEW_LINE | LF_INDENT4);
      for (const LabelledRow& row : kAlarmRows) AddLabelled(lines, event, member, row);
      break;
    }
  }
  lines.WriteLines(out);
}

void CRulesZared7111::WriteFooter(const CycleValues& values, CTokenHelper& out) const {
  const CValuesMap* cycle = values.cycle;
  WriteEnd(values, out);
  WriteResultLines(cycle, kXkmResultLines, LF_INDENT4, out);
  long overall = 0;
  const bool fulfilled = ReadNumber(Lookup(cycle, kCyclePath + "ResultOverall|Val"), overall) &&
                         overall == kOverallFulfilled;
  // The parameter text follows ResultOverall alone, while the success token also needs data that
  // are not broken. A broken cycle with 15 gets no success token, the broken-data text as its
  // result, and then both the broken-data line and the fulfilled line.
  const unsigned process = fulfilled ? kIdsParametersFulfilled : kIdsParametersNotFulfilled;
  if (fulfilled && !values.broken) out.EmitValue(CTokenValueSucceeded(true));
  std::string result = values.broken ? Text(kIds7111BrokenData)
                                     : Trimmed(AsText(Lookup(cycle, kCyclePath + "ResultOverall|Text")));
  // A device text that is absent or blank is replaced by the parameter text.
  if (result.empty()) result = Text(process);
  out.EmitValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
  CFormaterZared868x lines;
  if (values.broken) lines.AddItem(TextValue(kIds7111BrokenData), LF_NEW_LINE | LF_INDENT4);
  lines.AddItem(TextValue(process), LF_NEW_LINE | LF_INDENT4);
  lines.WriteLines(out);
}

}  // namespace kelo::parsers::zared_xkm

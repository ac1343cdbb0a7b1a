/*
 * Renders one event item as text. EventText wraps the item's map in a CLayout, reads EventType and
 * hands both to Layout, whose switch appends members, string-table texts and literals in printing
 * order. BlockStart, Conductance, Dosage and Drying append to the same CLayout, so the order of
 * calls is the order in the printed text.
 */
#include "parsers/zared_xkm/xkm_event_text.h"

#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm {
namespace {

constexpr std::size_t kBlockStartWidth = 40;
constexpr int kSprayArms = 4;
constexpr double kHundredths = 0.01;
constexpr char kNoFurtherDocumentation[] = "No further documentation from Zared";

// Builds a layout piece by piece: members of the item, string-table texts
// and literal text, joined with nothing between them.
class CLayout {
 public:
  // Holds a reference, so the map must outlive the layout; EventText uses both within one call.
  explicit CLayout(const CValuesMap& event) : event_(event) {}

  CLayout& M(const char* member) { return Add(AsText(Value(member))); }
  // For members sent in hundredths: a raw 9350 stands for 93.5.
  CLayout& Hundredths(const char* member) { return Add(ScaledText(Value(member), kHundredths)); }
  CLayout& S(unsigned id) { return Add(Text(id)); }
  CLayout& Add(const std::string& text) {
    text_ += text;
    return *this;
  }
  CLayout& NL() { return Add("\n"); }
  CLayout& B(std::size_t blanks) { return Add(std::string(blanks, ' ')); }
  // The shared beginning of most layouts: the event's time and text.
  CLayout& Head() { return M("EventTime").B(1).M("EventTextId|Text"); }

  // Members are named without their block, which is put in front here: "EventTime" looks up
  // "KeloDataEventItemTable|EventTime".
  CComVariant Value(const char* member) const { return event_.Lookup((std::string(kEventBlock) + "|" + member).c_str()); }
  std::string& Result() { return text_; }

 private:
  const CValuesMap& event_;
  std::string text_;
};

void BlockStart(CLayout& l) {
  l.M("EventTime").B(1).M("EventBlockStart|ProgramBlockName|Text");
  // The dashes fill the whole text up to 40 bytes, so nothing may be appended before this: a
  // heading of 14 bytes gets 26 dashes, one of 40 or more gets none.
  if (l.Result().size() < kBlockStartWidth) l.Result().append(kBlockStartWidth - l.Result().size(), '-');
}

// Begins each of its lines with the line feed, so a caller that ended its own part with one would
// get an empty line.
void Conductance(CLayout& l, const std::string& member) {
  const std::string inlet = member + "|ConductanceWaterInlet";
  const std::string outlet = member + "|ConductanceWaterOutlet";
  const std::string unit = member + "|UnitTextId|Text";
  l.NL().S(kIdsIndent).S(kIdsWaterInlet).M(inlet.c_str()).B(1).M(unit.c_str());
  l.NL().S(kIdsIndent).S(kIdsWaterOutlet).M(outlet.c_str()).B(1).M(unit.c_str());
}

// The dosage fields, under the member that holds them.
void Dosage(CLayout& l, const std::string& m) {
  // The temporary string lives to the end of the statement, which is long enough: M and Hundredths
  // look the member up at once and do not keep the pointer.
  auto at = [&](const char* field) { return m + "|" + field; };
  l.NL().B(4).M(at("DosageSystemId").c_str()).B(1).M(at("DosageSystemNameTextId|Text").c_str());
  l.NL().B(4).M(at("DosageQuantity").c_str()).B(1).M(at("QuantityUnitTextId|Text").c_str());
  // The temperature alone is scaled here; quantity and concentration print as the device sends
  // them.
  l.B(3).Hundredths(at("DosageTemperature").c_str()).B(1).M(at("TempUnitTextId|Text").c_str());
  l.B(3).M(at("DosageConcentration").c_str()).B(1).M(at("ConcentrationUnitTextId|Text").c_str());
}

// Serves EventDrying and EventDryingV2, which differ in the target time: plain in the first, in
// hundredths in the second, so a raw 1500 stands for 1500 or for 15.
void Drying(CLayout& l, const std::string& m, bool time_in_hundredths) {
  auto at = [&](const char* field) { return m + "|" + field; };
  l.Head().B(1).Hundredths(at("TargetTemperature").c_str()).B(1).M(at("TempUnitTextId|Text").c_str()).B(3);
  if (time_in_hundredths) {
    l.Hundredths(at("TargetTime").c_str());
  } else {
    l.M(at("TargetTime").c_str());
  }
  l.B(1).M(at("TimeUnitTextId|Text").c_str());
  l.NL().S(kIdsIndent).S(kIdsActualValue);
  if (!time_in_hundredths) l.B(1);
  l.Hundredths(at("TemperatureMin").c_str()).B(1).M(at("TempUnitTextId|Text").c_str()).Add(" -  ");
  l.Hundredths(at("TemperatureMax").c_str()).B(1).M(at("TempUnitTextId|Text").c_str());
}

// A type outside 1 to 20 appends nothing, and the empty text keeps WriteEventItem from emitting a
// line.
void Layout(long type, CLayout& l) {
  switch (type) {
    case 1: BlockStart(l); break;
    case 2:
      l.Head().NL().B(4).M("EventBeginWaterInlet|WaterInletNameTextId|Text");
      l.NL().B(4).M("EventBeginWaterInlet|WaterTargetQuantity").B(1).M("EventBeginWaterInlet|UnitTextId|Text");
      break;
    case 3:
    case 4: l.Head().NL().Add(kNoFurtherDocumentation); break;
    case 5: l.Head().B(1).M("EventA0Value|A0Value").B(1).M("EventA0Value|UnitTextId|Text"); break;
    case 6: l.Head(); Conductance(l, "EventConductance"); break;
    // The device files its dosage fields under the pressure member; read
    // where it puts them.
    case 7: l.Head(); Dosage(l, "EventWashingPressure"); break;
    case 8:
      l.Head().NL().B(4).M("EventWashingPressure|PressureMin").B(1).M("EventWashingPressure|PressureUnitTextId|Text");
      l.Add(" - ").M("EventWashingPressure|PressureMax").B(1).M("EventWashingPressure|PressureUnitTextId|Text");
      l.B(3).M("EventWashingPressure|MaxDeviation").B(1).M("EventWashingPressure|DeviationUnitTextId|Text");
      break;
    case 9: Drying(l, "EventDrying", false); break;
    case 10: l.Head().NL().B(4).M("EventMessage|MessageId").B(1).M("EventMessage|MessageTextId|Text"); break;
    case 11:
      l.Head().NL().B(4).M("EventTechnicalFailure|FailureId").B(1).M("EventTechnicalFailure|FailureTextId|Text");
      break;
    case 12: l.Head().NL().S(kIdsIndent).S(kIdsDos).B(1).M("EventDosFreeText|DosNumber"); break;
    case 13:
      l.Head().NL().Add("    ID ").M("EventProgramFreeText|ProgramId").NL().B(4).M("EventProgramFreeText|ProgramText");
      break;
    case 14:
      l.Head();
      // The member name carries the arm's number, as in SprayArm1State, and an arm whose state is
      // absent still gets its line.
      for (int arm = 1; arm <= kSprayArms; ++arm) {
        const std::string state = "EventSprayArmMonitoring|SprayArm" + std::to_string(arm) + "State";
        l.NL().B(4).S(kIdsSprayArm).B(1).Add(std::to_string(arm)).Add(": ").M(state.c_str());
      }
      break;
    case 15:
      l.Head().NL().B(3).M("EventEndWaterInletValue|WaterInletQuantity").B(1).M("EventEndWaterInletValue|UnitTextId|Text");
      break;
    case 16:
      // The actual hold time is a time like the target: it takes the time
      // unit.
      l.Head().B(1).M("EventTempHoldTimeV2|TargetTempHoldTime").B(1).M("EventTempHoldTimeV2|TimeUnitTextId|Text");
      // The temperatures of this layout are in hundredths, while both hold times print as they
      // come.
      l.NL().S(kIdsIndent).S(kIdsSet).Hundredths("EventTempHoldTimeV2|TempSet").B(1).M("EventTempHoldTimeV2|TempUnitTextId|Text");
      l.NL().S(kIdsIndent).S(kIdsActualValue).M("EventTempHoldTimeV2|ActualTempHoldTime").B(1);
      l.M("EventTempHoldTimeV2|TimeUnitTextId|Text").B(3).Hundredths("EventTempHoldTimeV2|TempMin").B(1);
      l.M("EventTempHoldTimeV2|TempUnitTextId|Text").Add(" - ").Hundredths("EventTempHoldTimeV2|TempMax").B(1);
      l.M("EventTempHoldTimeV2|TempUnitTextId|Text");
      break;
    case 17:
      l.Head().NL().S(kIdsIndent).S(kIdsSet).M("EventA0ValueV2|A0ValueSet");
      l.NL().S(kIdsIndent).S(kIdsActualValue).M("EventA0ValueV2|A0Value");
      break;
    case 18:
      l.Head().NL().S(kIdsIndent).S(kIdsThreshold).M("EventConductanceV2|ConductanceSet");
      Conductance(l, "EventConductanceV2");
      break;
    case 19:
      l.Head();
      Dosage(l, "EventDosageV2");
      // The raw value comes first, then its meaning: 0 gives the off text, another number the on
      // text.
      l.NL().S(kIdsIndent).S(kIdsFlowControl).M("EventDosageV2|FlowControl").B(1);
      l.S(AsNumber(l.Value("EventDosageV2|FlowControl")) != 0 ? kIdsOn : kIdsOff);
      break;
    case 20:
      Drying(l, "EventDryingV2", true);
      // Continues the line of actual values, which Drying leaves without a line feed.
      l.B(1).M("EventDryingV2|CurrentTime").B(1).M("EventDryingV2|TimeUnitTextId|Text");
      break;
    default: break;
  }
}

}  // namespace

std::string EventText(const CValuesMap& event) {
  CLayout layout(event);
  const CComVariant type = layout.Value("EventType");
  if (IsMissing(type)) return {};
  Layout(AsNumber(type), layout);
  // Result returns a reference, so without the move the text would be copied; the layout is not
  // read again after this.
  return std::move(layout.Result());
}

}  // namespace kelo::parsers::zared_xkm

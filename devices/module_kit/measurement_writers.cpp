/*
 * Writes a model's saturated-steam evaluation and its A0 or F0 value into the device's storage.
 * Both writers open their section, describe its caption, create the entry "01" and fill it through
 * a run of setters whose answers are gathered into one result. WriteSaturatedSteam goes through
 * its setters on every call, while WriteZeroValue stops early when its section is already there.
 * ZeroValueSpecOf turns a set of defaults into the spec that WriteZeroValue takes.
 */
#include "devices/module_kit/measurement_writers.h"

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/framework/prop_describers.h"
#include "devices/module_kit/kit_strings.h"
#include "record_format/section_table.h"

namespace kelo::devices::kit {

using kelo::channels::CLSID_ComChannelSaturatedSteam;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;

namespace {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

constexpr const char16_t* kChannelSaturatedSteam = kGuidText<CLSID_ComChannelSaturatedSteam, char16_t>.text;
constexpr ULONG kCaptionDisplay = spdTitle | spdDevice | spdRecord | spdPrint;
// The calculated value's name is shown and printed with the record.
constexpr ULONG kZeroNameUi = 16;

}  // namespace

HRESULT WriteSaturatedSteam(const CKeloStorage& device, const EvaluationSpec& spec, const char16_t* source) {
  CKeloStorage section = CreateSection(device, SectionName(Section::Evaluations), SectionClass(Section::Evaluations));
  if (!section.IsValid()) return E_FAIL;
  Describe(section.CreateProperty(kPropCaption), {.name = IDS_CAPTION_EVALUATIONS, .display = kCaptionDisplay});
  CPropEvaluationSaturatedSteam entry;
  if (!entry.Create(u"Evaluation", u"01", section)) return E_FAIL;
  // Each setter stands to the left of "&& ok", so it runs even after an earlier one has answered
  // false. Turned round, the first failure would skip the rest of the entry. If SetKey fails, the
  // colour and the range are still written and the answer is E_FAIL.
  bool ok = entry.SetNameId(IDS_EVALUATION_STEAM);
  ok = entry.SetKey(kChannelSaturatedSteam) && ok;
  ok = entry.SetIndex(0) && ok;
  ok = entry.SetFlags(4) && ok;
  ok = entry.SetDisplayName(IDS_EVALUATION_NAME, IDS_EVALUATION_STEAM) && ok;
  ok = entry.SetType(IDS_EVALUATION_TYPE, spec.type_index, IDS_EVALUATION_TYPE_LIST) && ok;
  ok = entry.SetUnit(IDS_SENSOR_UNIT, 0, IDS_UNITS_TEMPERATURE) && ok;
  ok = entry.SetColor(IDS_SENSOR_COLOR, spec.colour) && ok;
  ok = entry.SetShow(IDS_SENSOR_SHOW, true, IDS_SENSOR_SHOW_LIST) && ok;
  ok = entry.SetRange(0, IDS_RANGE_TEMPERATURE, spec.minimum, spec.maximum) && ok;
  // The spec's own sensor key wins over the model's. With both null no source is written, and that
  // does not count as a failure.
  const char16_t* key = spec.source != nullptr ? spec.source : source;
  if (key != nullptr) ok = entry.SetSourceSensor(key) && ok;
  return ok ? S_OK : E_FAIL;
}

// The values are matched to the fields by position, and five of them are doubles, so two swapped
// getters would still compile. The spec's source stays null, which makes WriteZeroValue fall back
// to its own source argument.
ZeroValueSpec ZeroValueSpecOf(const maths::CZeroValue& defaults, UINT name) {
  return {name,
          defaults.GetHeatResistance(),
          defaults.GetReferenceTemperature(),
          defaults.GetStartTemperature(),
          defaults.GetTolerance(),
          defaults.GetTemperatureSpread()};
}

HRESULT WriteZeroValue(const CKeloStorage& device, const ZeroValueSpec& spec, const char16_t* source) {
  if (!device.IsValid()) return E_FAIL;
  // This has to come before CreateSection, after which the section would always be found.
  if (device.GetStorage(SectionClass(Section::CalculatedValues)).IsValid()) return S_OK;
  CKeloStorage section =
      CreateSection(device, SectionName(Section::CalculatedValues), SectionClass(Section::CalculatedValues));
  if (!section.IsValid()) return E_FAIL;
  Describe(section.CreateProperty(kPropCaption), {.name = IDS_CAPTION_CALCULATED, .display = kCaptionDisplay});
  CPropCalculatedValueZero value;
  if (!value.Create(u"CalculatedValue", u"01", section)) return E_FAIL;
  bool ok = value.SetNameId(spec.name, kZeroNameUi);
  ok = value.SetIndex(0) && ok;
  ok = value.SetUnit(0) && ok;
  ok = value.SetRange(0, IDS_RANGE_TEMPERATURE) && ok;
  ok = value.SetHeatResistance(IDS_ZERO_HEAT_RESISTANCE, spec.heat_resistance, IDS_ZERO_WHOLE_FORMAT,
                               IDS_ZERO_WHOLE_MASK, 0, 0) && ok;
  ok = value.SetReferenceTemperature(IDS_ZERO_REFERENCE, spec.reference, IDS_ZERO_WHOLE_FORMAT) && ok;
  ok = value.SetStartTemperature(IDS_ZERO_START, spec.start, IDS_ZERO_WHOLE_FORMAT, IDS_ZERO_WHOLE_MASK) && ok;
  ok = value.SetTolerance(IDS_ZERO_TOLERANCE, spec.tolerance, IDS_ZERO_DECIMAL_FORMAT, IDS_ZERO_DECIMAL_MASK) && ok;
  ok = value.SetTemperatureSpread(IDS_ZERO_SPREAD, spec.spread, IDS_ZERO_DECIMAL_FORMAT, IDS_ZERO_DECIMAL_MASK) && ok;
  const char16_t* key = spec.source != nullptr ? spec.source : source;
  if (key != nullptr) ok = value.SetSensor(key) && ok;
  return ok ? S_OK : E_FAIL;
}

}  // namespace kelo::devices::kit

/*
 * Fills one table at a time: opening the resources or the phases starts a new one, and closing
 * that element writes it to the report's tokens and releases it. The resources also fill a map
 * from id to description, which outlives their table and names what each phase consumed. This
 * relies on the resources coming before the phases. Units arrive as an attribute when an element
 * opens, ahead of its text, so they wait in a member until the element closes.
 */
#include "parsers/steelco_datalive/steelco_data_consumptions.h"

#include "parsers/steelco_datalive/datalive_tag_map.h"
#include "parsers/steelco_datalive/parser_strings.h"

namespace kelo::parsers::steelco_datalive {
namespace {

// Rows of a chemical resource: label in column 1, value in 2 (unit in 3).
constexpr TagLabel kResourceRows[] = {
    {kTagRequestedCode, kIdsRequestedCode},         {kTagAvailableCode, kIdsAvailableCode},
    {kTagBatchCode, kIdsBatchCode},                 {kTagAvailableQuantity, kIdsAvailableQuantity},
    {kTagRequestedQuantity, kIdsRequestedQuantity},
};
// Rows of a phase: label in column 2, value in 3, unit in 4.
constexpr TagLabel kPhaseRows[] = {
    {kTagTemperatureSetpoint, kIdsTemperatureSetpoint},
    {kTagTimeSetpoint, kIdsTimeSetpoint},
    {kTagTimeMeasured, kIdsTimeMeasured},
};

// LabelOf answers 0 for a tag outside the rows, so this holds for the two quantities and the phase
// rows.
bool HasUnit(int id) {
  return id == kTagAvailableQuantity || id == kTagRequestedQuantity || LabelOf(kPhaseRows, id) != 0;
}

}  // namespace

void CSteelcoDataConsumptions::OnTagOpen(int id, const Attributes& attributes) {
  if (HasUnit(id)) {
    unit_ = GetAttribute(attributes, "Measure_Unit");
    return;
  }
  switch (id) {
    case kTagResources:
      sheet_.New();
      // Kept apart from the map, which can be empty although a resources element was there; phase
      // consumptions are then still written, under their fallback names.
      has_resources_ = true;
      resources_.clear();
      break;
    case kTagWater:
    case kTagChemical:
      AddResource(attributes);
      break;
    case kTagPhases:
      sheet_.New();
      break;
    case kTagPhase:
      if (sheet_.RowCount() != 0) sheet_.AddEmptyRow();
      // The row count is read again after the empty row was added, so the name lands below it; the
      // first phase starts at row 0.
      sheet_.AddCell(sheet_.RowCount(), 0, GetAttribute(attributes, "Phase_Name"));
      break;
    case kTagPhaseConsumptions:
      sheet_.AddEmptyRow();
      break;
    case kTagPhaseWater:
    case kTagPhaseChemical:
      AddPhaseConsumption(id, attributes);
      break;
    default:
      break;
  }
}

void CSteelcoDataConsumptions::AddResource(const Attributes& attributes) {
  const std::string description = GetAttribute(attributes, "Description");
  sheet_.AddCell(sheet_.RowCount(), 0, description);
  const std::string resource = GetAttribute(attributes, "ID");
  // Both parts are required, so the map holds no empty id or name; a repeated id takes the later
  // description.
  if (!resource.empty() && !description.empty()) resources_[resource] = description;
}

void CSteelcoDataConsumptions::AddPhaseConsumption(int id, const Attributes& attributes) {
  if (!has_resources_) return;
  const std::string resource = GetAttribute(attributes, "ID");
  // A missing id is looked up as an empty string, which the map never holds, and so takes the
  // fallback name.
  auto known = resources_.find(resource);
  const std::string name = known != resources_.end()
                               ? known->second
                               : Text(id == kTagPhaseWater ? kIdsWaters : kIdsChemicals) + " " + resource;
  // The name has a row to itself; the amounts follow below it, with label, value and unit in
  // columns 2 to 4.
  sheet_.AddCell(sheet_.RowCount(), 1, name);
  const std::string unit = GetAttribute(attributes, "Measure_Unit");
  sheet_.AddRow(CTextSheet::kNewRow, GetAttribute(attributes, "SetPoint"), kIdsAmountNeeded, 2, unit);
  sheet_.AddRow(CTextSheet::kNewRow, GetAttribute(attributes, "Measure_Control"), kIdsQuantityDosed, 2, unit);
  sheet_.AddRow(CTextSheet::kNewRow, GetAttribute(attributes, "Measure_Recording"), kIdsQuantityMeasured, 2, unit);
}

void CSteelcoDataConsumptions::OnText(int id, const std::string& text) {
  if (const UINT label = LabelOf(kResourceRows, id); label != 0) {
    sheet_.AddRow(CTextSheet::kNewRow, text, label, 1, HasUnit(id) ? unit_ : std::string());
  } else if (const UINT phase = LabelOf(kPhaseRows, id); phase != 0) {
    sheet_.AddRow(CTextSheet::kNewRow, text, phase, 2, unit_);
  }
}

void CSteelcoDataConsumptions::OnTagClose(int id) {
  if (HasUnit(id)) {
    unit_.clear();
  } else if (id == kTagResources || id == kTagPhases) {
    sheet_.Emit(Tokens(), true, kIdsConsumptions);
    sheet_.Release();
  }
}

}  // namespace kelo::parsers::steelco_datalive

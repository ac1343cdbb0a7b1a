// The program blocks of an 862x cycle: each block a group of rows, its
// target values (Required...) beside its measured ones (Current...). What
// a block holds that no rule here reads stays in the cycle's map and is
// listed among the unknown values.
#include <array>
#include <string>

#include "parsers/zared_xkm/family_862x/codes_862x.h"
#include "parsers/zared_xkm/family_862x/paragraphs_862x.h"
#include "parsers/zared_xkm/family_862x/strings_862x.h"
#include "parsers/zared_xkm/family_862x/token_assembly_zared_862x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm::family_862x {
namespace {

using Text = CReportTable862x::Text;
using Parts = std::array<std::string, 3>;

constexpr unsigned kBlankAfterRows = CReportTable862x::kBlank | CReportTable862x::kAfterRowsOnly;
constexpr unsigned kSkipEmptyIndented = CReportTable862x::kSkipEmpty | CReportTable862x::kIndentLabel;
constexpr long kMaxPositions = 4096;

// The first three "/"-separated parts of a value's text, trimmed; missing
// parts are empty.
Parts PartsOf(const VARIANT& value) {
  Parts parts;
  const std::string text = AsText(value);
  std::size_t start = 0;
  for (std::string& part : parts) {
    if (start > text.size()) break;
    const std::size_t slash = text.find('/', start);
    part = Trimmed(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    start = slash == std::string::npos ? text.size() + 1 : slash + 1;
  }
  return parts;
}

// Two pieces joined by the separator, which stands only between two that
// are not empty.
std::string Joined(const std::string& first, const char* separator, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + separator + second;
}

}  // namespace

void CParagraph862xCycleBlocks::Run() {
  if (Assembly()->Map(kCycle) == nullptr) return;
  for (long block = 0; block < kMaxPositions && WriteBlock(block); ++block) {
  }
}

bool CParagraph862xCycleBlocks::WriteBlock(long block) {
  const CComVariant name = Read(kCycle, kBlockName, block);
  if (IsMissing(name)) return false;
  Consume(kCycle, kBlockName, block);
  Table().AddSeparator(kBlankAfterRows);
  Table().WriteValueRow(name, Text(), 0);
  Table().AddSeparator(kBlankAfterRows);
  Row(block, kBlockStartTime, kIdsBlockStart, 0);
  Consume(kCycle, kBlockEndTime, block);
  const CComVariant pressure = Read(kCycle, kPressureMonitoring, block);
  Consume(kCycle, kPressureMonitoring, block);
  Table().WriteRow(IsMissing(pressure) ? zared_xkm::Text(kIdsPressureOff) : AsText(pressure),
                   zared_xkm::Text(kIdsPressureMonitoring), CReportTable862x::kSkipMissing);
  WriteDrying(block);
  Row(block, kRequiredWater, kIdsWaterRequired, CReportTable862x::kSkipMissing);
  Row(block, kCurrentWater, kIdsWaterActual, CReportTable862x::kSkipMissing);
  WriteDosages(block);
  WriteAheadHolding(block);
  Row(block, kRequiredHolding, kIdsHoldingRequired, CReportTable862x::kSkipMissing);
  Row(block, kCurrentHolding, kIdsHoldingActual, CReportTable862x::kSkipMissing);
  Row(block, kRequiredA0, kIdsA0Required, CReportTable862x::kSkipMissing);
  Row(block, kCurrentA0, kIdsA0Actual, CReportTable862x::kSkipMissing);
  Row(block, kRequiredCabinetTemperature, kIdsCabinetRequired, CReportTable862x::kSkipMissing);
  Row(block, kCurrentCabinetTemperature, kIdsCabinetActual, CReportTable862x::kSkipMissing);
  Table().WriteValueRow(Read(kCycle, kWaterPathInternal, block), Text(), CReportTable862x::kSkipMissing);
  Consume(kCycle, kWaterPathInternal, block);
  WriteConductivity(block);
  WriteSprayArms(block);
  return true;
}

void CParagraph862xCycleBlocks::Row(long block, long code, unsigned label, unsigned flags, long second) {
  Table().WriteValueRow(Read(kCycle, code, block, second), zared_xkm::Text(label), flags);
  Consume(kCycle, code, block, second);
}

// The drying phases run up to the first without a target. The measured
// values of the phase that ends them are left for the unknown values:
// consumed unseen, a phase the device measured without a target would
// vanish from the record.
void CParagraph862xCycleBlocks::WriteDrying(long block) {
  for (long phase = 1; phase < kMaxPositions; ++phase) {
    const CComVariant required = Read(kCycle, kRequiredDrying, block, phase);
    if (IsMissing(required)) return;
    Table().WriteValueRow(required, TextWithNumber(kIdsDryingRequired, phase), CReportTable862x::kSkipEmpty);
    Consume(kCycle, kRequiredDrying, block, phase);
    Row(block, kCurrentDryingInternal, kIdsDryingInternalActual, kSkipEmptyIndented, phase);
    Row(block, kCurrentDryingExternal, kIdsDryingExternalActual, kSkipEmptyIndented, phase);
  }
}

void CParagraph862xCycleBlocks::WriteDosages(long block) {
  for (long phase = 0; phase < kMaxPositions; ++phase) {
    bool any = false;
    for (long element = 1; element < kMaxPositions && WriteDosage(block, phase, element); ++element) any = true;
    if (!any) return;
  }
}

bool CParagraph862xCycleBlocks::WriteDosage(long block, long phase, long element) {
  const CComVariant current = Read(kCycle, kCurrentDosage, block, phase, element);
  const CComVariant required = Read(kCycle, kRequiredDosage, block, phase, element);
  Consume(kCycle, kCurrentDosage, block, phase, element);
  Consume(kCycle, kRequiredDosage, block, phase, element);
  if (IsMissing(current) && IsMissing(required)) return false;
  const Parts c = PartsOf(current);
  const Parts r = PartsOf(required);
  const std::string range = Joined(r[1], " / ", r[2]);
  if (c[1].empty() && range.empty()) return true;
  if (element == 1) Table().WriteRow(Text(), TextWithNumber(kIdsDosagePhase, phase + 1), 0);
  if (c[0] != r[0]) WriteDiffers("Name of dosage differs.", c[0], r[0]);
  Table().WriteRow(range, Joined(r[0], " ", zared_xkm::Text(kIdsDosageRequired)), kSkipEmptyIndented);
  Table().WriteRow(c[1], Joined(c[0], " ", zared_xkm::Text(kIdsDosageActual)), kSkipEmptyIndented);
  return true;
}

void CParagraph862xCycleBlocks::WriteAheadHolding(long block) {
  for (long position = 1; position < kMaxPositions; ++position) {
    const CComVariant required = Read(kCycle, kRequiredAheadHolding, block, position);
    const CComVariant current = Read(kCycle, kCurrentAheadHolding, block, position);
    Consume(kCycle, kRequiredAheadHolding, block, position);
    Consume(kCycle, kCurrentAheadHolding, block, position);
    if (IsMissing(required) && IsMissing(current)) return;
    Table().WriteValueRow(required, zared_xkm::Text(kIdsAheadHoldingRequired), kSkipEmptyIndented);
    Table().WriteValueRow(current, zared_xkm::Text(kIdsAheadHoldingActual), kSkipEmptyIndented);
  }
}

void CParagraph862xCycleBlocks::WriteConductivity(long block) {
  for (long position = 1; position < kMaxPositions; ++position) {
    const CComVariant required = Read(kCycle, kRequiredConductivity, block, position);
    if (IsMissing(required)) break;
    Consume(kCycle, kRequiredConductivity, block, position);
    const std::string label = position == 1   ? zared_xkm::Text(kIdsConductivityOutletRequired)
                              : position == 2 ? zared_xkm::Text(kIdsConductivityInletRequired)
                                              : TextWithNumber(kIdsUndocumentedValue, position);
    Table().WriteValueRow(required, label, CReportTable862x::kSkipEmpty);
  }
  Row(block, kCurrentConductivity, kIdsConductivityActual, CReportTable862x::kSkipMissing);
}

void CParagraph862xCycleBlocks::WriteSprayArms(long block) {
  for (long arm = 1; arm < kMaxPositions; ++arm) {
    const CComVariant current = Read(kCycle, kCurrentSprayArm, block, arm);
    const CComVariant required = Read(kCycle, kRequiredSprayArm, block, arm);
    Consume(kCycle, kCurrentSprayArm, block, arm);
    Consume(kCycle, kRequiredSprayArm, block, arm);
    if (IsMissing(current) && IsMissing(required)) return;
    const Parts c = PartsOf(current);
    const Parts r = PartsOf(required);
    if (c[0] != r[0]) WriteDiffers("Name of spray arm differs.", c[0], r[0]);
    Table().WriteRow(c[0], zared_xkm::Text(kIdsSprayArm), 0);
    Table().WriteRow(r[1] + " - " + r[2], zared_xkm::Text(kIdsSprayArmRequired), CReportTable862x::kIndentLabel);
    Table().WriteRow(c[1], zared_xkm::Text(kIdsSprayArmMin), CReportTable862x::kIndentLabel);
    Table().WriteRow(c[2], zared_xkm::Text(kIdsSprayArmMax), CReportTable862x::kIndentLabel);
  }
}

void CParagraph862xCycleBlocks::WriteDiffers(const char* what, const std::string& current, const std::string& required) {
  Table().WriteRow(std::string(what), std::string("Internal machine error."), 0);
  Table().WriteRow(current, std::string("Current"), 0);
  Table().WriteRow(required, std::string("Required"), 0);
}

}  // namespace kelo::parsers::zared_xkm::family_862x

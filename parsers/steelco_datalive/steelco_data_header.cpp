/*
 * Splits the header between the record's values and a readable table. Values are queued as soon as
 * their text arrives, while the rows collect in a table that opens with the header element and is
 * written when it closes. The result code goes both ways. Date formats and units come as
 * attributes when an element opens, so they wait in members for the text and are cleared at the
 * close, which keeps them from reaching a later element.
 */
#include "parsers/steelco_datalive/steelco_data_header.h"

#include <algorithm>
#include <cctype>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "parsers/framework/token_value.h"
#include "parsers/steelco_datalive/datalive_tag_map.h"
#include "parsers/steelco_datalive/parser_strings.h"
#include "platform/atl/coledatetime.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::steelco_datalive {

using kelo::corelib::CDateTimeHelpers;
namespace {

// Two-digit years of the date formats are of this century.
constexpr int kCenturyBase = 2000;

// The header elements shown as rows, label in the first column.
constexpr TagLabel kRows[] = {
    {kTagEquipmentName, kIdsEquipmentName},
    {kTagEquipmentType, kIdsEquipmentType},
    {kTagEquipmentSubType, kIdsEquipmentSubType},
    {kTagIpAddress, kIdsIpAddress},
    {kTagConfigurationCode, kIdsConfiguration},
    {kTagWorkOrder, kIdsWorkOrder},
    {kTagUserCode, kIdsUser},
    {kTagUnloadOperator, kIdsUnloadOperator},
    {kTagA0Control, kIdsA0Control},
    {kTagA0Recording, kIdsA0Recording},
    {kTagF0Control, kIdsF0Control},
    {kTagF0Recording, kIdsF0Recording},
    {kTagBasket, kIdsBasket},
};

// The measured header values, shown with their unit.
constexpr TagLabel kMeasuredRows[] = {
    {kTagDisinfectionTemperature, kIdsDisinfectionTemperature},
    {kTagDisinfectionTime, kIdsDisinfectionTime},
    {kTagSterilizingTemperature, kIdsSterilizingTemperature},
    {kTagVacuumLeakage, kIdsVacuumLeakage},
};

// Relies on the measured tags having consecutive ids, 27 to 30. A tag added to or moved out of
// that range changes the answer, and kMeasuredRows has to follow.
bool IsMeasured(int id) { return id >= kTagDisinfectionTemperature && id <= kTagVacuumLeakage; }

}  // namespace

bool IsSuccessCode(const std::string& code) {
  const std::string digits = Trimmed(code);
  // Needed because all_of is true for an empty range, which would make a missing code a success.
  if (digits.empty()) return false;
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

void CSteelcoDataHeader::OnTagOpen(int id, const Attributes& attributes) {
  if (id == kTagHeader) {
    sheet_.New();
  } else if (id == kTagStart || id == kTagEnd) {
    date_format_ = GetAttribute(attributes, "Format");
  } else if (IsMeasured(id)) {
    unit_ = GetAttribute(attributes, "Measure_Unit");
  }
}

void CSteelcoDataHeader::OnText(int id, const std::string& text) {
  const std::string value = Trimmed(text);
  switch (id) {
    case kTagSerialNumber:
      if (!value.empty()) Tokens().EmitValue(CTokenValueDeviceId(value.c_str(), CP_THREAD_ACP));
      return;
    case kTagProgressiveNumber:
      if (!value.empty()) Tokens().EmitValue(CTokenValueCycleCounter(value.c_str()));
      return;
    case kTagProgramDescription:
      if (!value.empty()) Tokens().EmitValue(CTokenValueProgramName(value.c_str(), CP_THREAD_ACP));
      return;
    case kTagStart:
      EmitDate(value, tvkDateTimeStart);
      return;
    case kTagEnd:
      EmitDate(value, tvkDateTimeEnd);
      return;
    case kTagResultCode:
      // Sent for an empty code too, as a failure; the table row is then skipped, since AddRow
      // ignores empty values.
      Tokens().EmitValue(CTokenValueSucceeded(IsSuccessCode(value)));
      AddRow(value, kIdsResultCode);
      return;
    case kTagResultDescription:
      if (!value.empty()) Tokens().EmitValue(CTokenValueResult(value.c_str(), CP_THREAD_ACP));
      return;
    default:
      break;
  }
  if (IsMeasured(id)) {
    const std::string unit = Trimmed(unit_);
    // Value and unit share one cell, so "93" with unit "C" reads "93 C". The value is tested first
    // because a unit alone would otherwise make a row.
    if (!value.empty()) AddRow(unit.empty() ? value : value + " " + unit, LabelOf(kMeasuredRows, id));
  } else if (const UINT label = LabelOf(kRows, id); label != 0) {
    AddRow(value, label);
  }
}

void CSteelcoDataHeader::OnTagClose(int id) {
  if (id == kTagStart || id == kTagEnd) {
    date_format_.clear();
  } else if (IsMeasured(id)) {
    unit_.clear();
  } else if (id == kTagHeader) {
    sheet_.Emit(Tokens(), true);
    sheet_.Release();
  }
}

void CSteelcoDataHeader::EmitDate(const std::string& text, int kind) {
  // The format was stored when the element opened; without it the text cannot be read, so no date
  // is queued.
  if (date_format_.empty() || text.empty()) return;
  const COleDateTime time = CDateTimeHelpers::ParseWithFormat(date_format_.c_str(), text.c_str(), kCenturyBase);
  // A date that did not parse is dropped here, so the record gets no value for it.
  if (time.GetStatus() != COleDateTime::valid) return;
  Tokens().EmitValue(CTokenValueDate(time.m_dt, kind));
}

}  // namespace kelo::parsers::steelco_datalive

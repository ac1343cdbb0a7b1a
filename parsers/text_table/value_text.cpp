/*
 * Turns a VARIANT into the text a table shows. FormatValue picks a helper by the value type, and
 * the helper checks the VARIANT's own type before it reads the union. What a helper cannot take
 * becomes kUnfitValue, so callers get a text to show and no error.
 */
#include "parsers/text_table/value_text.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/atl/coledatetime.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"
#include "platform/text/number_text.h"
#include "record_format/sensors.h"

namespace kelo::parsers::text_table {
namespace {

std::string CountText(const VARIANT& value) {
  // The cast keeps the 32 bits, so -1 shows as 4294967295.
  if (value.vt == VT_I4) return kelo::text::FormatUInt64(static_cast<std::uint32_t>(value.lVal));
  if (value.vt == VT_UI4) return kelo::text::FormatUInt64(value.ulVal);
  return kUnfitValue;
}

std::string NumberText(const VARIANT& value, double scale) {
  if (value.vt == VT_R8) return kelo::text::FormatDouble(value.dblVal, 1);
  if (value.vt != VT_UI4) return kUnfitValue;
  auto sample = static_cast<std::int32_t>(value.ulVal);
  // Tested before the scaling, which would turn the marker into an ordinary number.
  if (sample == kelo::record_format::sensor::kNoValue) return kUnfitValue;
  if (scale == 0) return kelo::text::FormatDouble(sample, 1);
  // For a sample of 1342 and scale 0.01 this gives 13.42 with two decimals.
  return kelo::text::FormatDouble(sample * scale, DecimalsOfScale(scale));
}

std::string DateText(const VARIANT& value, const std::string& date_format) {
  DATE date = 0;
  if (value.vt == VT_DATE) {
    date = value.date;
  } else if (value.vt == VT_R8) {
    date = value.dblVal;
  } else {
    return kUnfitValue;
  }
  COleDateTime moment(date);
  SYSTEMTIME fields{};
  // The fields are not used; the conversion only tells whether the date is in the valid range.
  if (!std::isfinite(date) || !moment.GetAsSystemTime(fields)) return kUnfitValue;
  CString text = moment.Format(date_format.empty() ? kDefaultDateFormat : date_format.c_str());
  return std::string(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

}  // namespace

int DecimalsOfScale(double scale) {
  double magnitude = std::fabs(scale);
  // The rows go from the smallest bound up, so the first match is the tightest one.
  for (const ScaleDecimals& row : kScaleDecimals) {
    if (magnitude <= row.bound) return row.decimals;
  }
  return 0;
}

bool AnsiOfText(const VARIANT& value, std::string* text) {
  if (value.vt != VT_BSTR) return false;
  // A null BSTR is a valid empty string, so this counts as success with an empty text.
  if (value.bstrVal == nullptr) {
    text->clear();
  } else {
    *text = kelo::text::FromUtf16(std::u16string_view(value.bstrVal, SysStringLen(value.bstrVal)));
  }
  return true;
}

std::string FormatValue(USHORT type, const VARIANT& value, double scale, const std::string& date_format) {
  switch (type) {
    case kValueCount: return CountText(value);
    case kValueNumber: return NumberText(value, scale);
    case kValueDateTime: return DateText(value, date_format);
    case kValueText: {
      std::string text;
      return AnsiOfText(value, &text) ? text : std::string(kUnfitValue);
    }
    // Headings and unknown types take no value.
    default: return kUnfitValue;
  }
}

}  // namespace kelo::parsers::text_table

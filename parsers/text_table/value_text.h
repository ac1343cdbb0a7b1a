// The text of a value as a column or an indicator entry shows it, by its
// value type (see value_type.h). A VARIANT type that the value type does
// not take, an empty value and a date that is not valid all show as "***".
//
// Numbers use the "C" conventions whatever the process locale; texts are in
// the installation's ANSI page, so that a text's length in bytes is the
// width it takes ("°C" is two).
#pragma once

#include <string>

#include "parsers/text_table/value_type.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers::text_table {

// A VT_UI4 number is a sample: a 32-bit pattern read as signed, as the
// record keeps samples; the record's "no value" pattern shows as "***".
// An empty date format gives kDefaultDateFormat.
std::string FormatValue(USHORT type, const VARIANT& value, double scale, const std::string& date_format);

// The decimals a number times this scale is shown with (kScaleDecimals).
int DecimalsOfScale(double scale);

// The VARIANT's text in the ANSI page; false for a VARIANT that is no BSTR.
bool AnsiOfText(const VARIANT& value, std::string* text);

}  // namespace kelo::parsers::text_table

// The date line of a label: the date a label starts from and, unless the
// expiry days are 0, " - " and the day it expires, each "%d-%m-%Y".
#pragma once

#include <string>
#include <string_view>

namespace kelo::label {

enum class DateForm {
  kShort = 1,  // "yymmdd..." as the main program writes a cycle's start
  kIso = 2,    // "yyyy-mm-dd..." as the job documents hold it
};

// Empty for a text that holds no valid date in its form.
std::string FormatDateRange(std::string_view date, DateForm form, int expiry_days);

}  // namespace kelo::label

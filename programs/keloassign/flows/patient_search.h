// The texts of the patient view's questions: the patients a search found
// (request 238's records, the devalue pseudo patient left out), and the
// filters of the charge lists (request 254) of a patient, of a date range,
// and of what was devalued in the last six months.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/clock.h"

namespace kelo::assign {

// "a-b-c" as "c-b-a" (parts after the third dropped); a text without "-"
// gives "abc--abc".
std::string ReverseDateParts(std::string_view text);

struct FoundPatient {
  std::string name;      // "Last name,First name"
  std::string birthday;  // DD-MM-YYYY, as the list shows it
};
// The list's rows, top first (the last record on top). "NA" and an empty
// reply (no answer within the wait) find nobody.
std::vector<FoundPatient> ReadPatientSearchReply(std::string_view reply);

// The filter of all charges of the patient of a row.
std::string AllChargesFilter(const FoundPatient& patient);
// The filter of the charges between the two days, both included.
std::string RangeChargesFilter(const FoundPatient& patient, const SYSTEMTIME& first_day, const SYSTEMTIME& last_day);
// The filter of the pseudo patient's charges from six calendar months
// before `today` (the month's last day where that month is shorter).
std::string DevaluedListFilter(const SYSTEMTIME& today);

}  // namespace kelo::assign

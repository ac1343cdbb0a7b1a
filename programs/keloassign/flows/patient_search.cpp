/*
 * Builds the filter texts that charge lists are requested with and cuts the reply of a patient
 * search into rows. The birthday links the two halves: ReadPatientSearchReply turns its parts
 * round for display, and PatientKey turns them back, so the filters take a row just as the list
 * shows it. The functions keep no state between calls.
 */
#include "programs/keloassign/flows/patient_search.h"

#include <cstdio>

namespace kelo::assign {
namespace {

constexpr char kPseudoPatientMark[] = "QUORVANE_";
constexpr int kDevaluedMonths = 6;

std::string Day(const SYSTEMTIME& day, const char* time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %s", unsigned{day.wYear}, unsigned{day.wMonth}, unsigned{day.wDay},
                time);
  return text;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// 31 August 2024 less 6 months is month 2, and day 31 is cut to 29, the length of that February.
// From March the month falls to -3, so 12 is added and the year lowered by one. The weekday field
// stays that of `day`; Day does not print it.
SYSTEMTIME MonthsBefore(const SYSTEMTIME& day, int months) {
  int year = day.wYear;
  int month = day.wMonth - months;
  while (month < 1) {
    month += 12;
    --year;
  }
  SYSTEMTIME earlier = day;
  earlier.wYear = static_cast<WORD>(year);
  earlier.wMonth = static_cast<WORD>(month);
  earlier.wDay = static_cast<WORD>(std::min<int>(day.wDay, DaysInMonth(year, month)));
  return earlier;
}

std::string PatientKey(const FoundPatient& patient) {
  return patient.name + ":" + ReverseDateParts(patient.birthday) + ":";
}

}  // namespace

std::string ReverseDateParts(std::string_view text) {
  const std::size_t first = text.find('-');
  const std::size_t last = text.rfind('-');
  const std::string_view before = text.substr(0, first);
  const std::string_view after = last == std::string_view::npos ? text : text.substr(last + 1);
  std::string_view middle;
  if (first != std::string_view::npos) {
    const std::size_t second = text.find('-', first + 1);
    middle = text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  }
  return std::string(after) + "-" + std::string(middle) + "-" + std::string(before);
}

std::vector<FoundPatient> ReadPatientSearchReply(std::string_view reply) {
  std::vector<FoundPatient> rows;
  if (reply.empty() || reply == "NA") return rows;
  while (true) {
    const std::size_t end = reply.find(':');
    const std::string_view record = reply.substr(0, end);
    // The name has a comma of its own, so the last one splits: "Last,First,1980-02-01" gives
    // "Last,First" and the date. Without a comma the whole record is the name and the birthday
    // becomes "--".
    const std::size_t comma = record.rfind(',');
    const std::string_view name = record.substr(0, comma);
    const std::string_view date = comma == std::string_view::npos ? std::string_view() : record.substr(comma + 1);
    if (name.find(kPseudoPatientMark) == std::string_view::npos)
      rows.insert(rows.begin(), {std::string(name), ReverseDateParts(date)});
    if (end == std::string_view::npos) break;
    reply.remove_prefix(end + 1);
  }
  return rows;
}

std::string AllChargesFilter(const FoundPatient& patient) { return "ALL:" + PatientKey(patient); }

std::string RangeChargesFilter(const FoundPatient& patient, const SYSTEMTIME& first_day, const SYSTEMTIME& last_day) {
  return "PAR:" + PatientKey(patient) + Day(first_day, "00:00:00") + "+" + Day(last_day, "23:59:59");
}

std::string DevaluedListFilter(const SYSTEMTIME& today) {
  // Same layout as RangeChargesFilter, with two names and a fixed birthday in the patient's place.
  return "PAR:QUORVANE_DEVALUE,QUORVANE_UNSTERILE:1970-01-01:" + Day(MonthsBefore(today, kDevaluedMonths), "00:00:00") +
         "+" + Day(today, "23:59:59");
}

}  // namespace kelo::assign

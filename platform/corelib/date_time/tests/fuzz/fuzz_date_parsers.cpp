// Fuzz target of the date parsers: the text (up to its first "|" the
// pattern of ParseWithFormat, the rest the date text) through every parser
// of device dates, ISO 8601, spans and the automation date's own parse.
// Caps: each parser reads only its terminated text (the sanitizers watch),
// a failed ISO parse answers 0 with its error set, and a valid date or span
// formats.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/atl/coledatetime.h"
#include "platform/corelib/date_time/date_time_helpers.h"
#include "platform/corelib/date_time/iso_date_time_parser.h"
#include "platform/corelib/date_time/ole_date_time_span_ext.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::ParseIsoToUnixMilliseconds;

using kelo::corelib::CDateTimeHelpers;
using kelo::corelib::COleDateTimeSpanExt;
using kelo::corelib::kIsoZoneWithoutColon;

namespace {

using kelo::sys::testing::Require;

void ParseIso(const char* text) {
  for (int options : {0, kIsoZoneWithoutColon}) {
    BYTE error = 0xFF;
    const std::int64_t milliseconds = ParseIsoToUnixMilliseconds(text, &error, options);
    Require(error == 0 || error == 1);
    if (error == 1) Require(milliseconds == 0);
    const COleDateTime date = CDateTimeHelpers::ParseIsoDateTime(text, options == kIsoZoneWithoutColon);
    if (date.GetStatus() == COleDateTime::valid) date.Format("%Y-%m-%d %H:%M:%S");
  }
}

void ParseSpans(const char* text) {
  for (bool digits_only : {false, true}) {
    COleDateTimeSpanExt span;
    span.Parse(text, ':', digits_only);
    if (span.IsValid()) span.Format("%D %H:%M:%S %O");
    COleDateTimeSpanExt duration;
    duration.ParseDuration(text, ':', digits_only);
    if (duration.IsValid()) duration.Format("%O:%M:%S");
  }
  COleDateTimeSpanExt units;
  units.ParseUnits(text);
  if (units.IsValid()) units.GetTotalHours();
  COleDateTimeSpanExt added;
  added.AddMinutesText(text);
  COleDateTimeSpanExt::FromSeconds(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t bar = input.find('|');
  const std::string pattern = bar == std::string::npos ? std::string("dd.MM.yyyy HH:mm:ss") : input.substr(0, bar);
  const std::string text = bar == std::string::npos ? input : input.substr(bar + 1);
  ParseIso(text.c_str());
  ParseSpans(text.c_str());
  CDateTimeHelpers::ParseCompactDateTime(text.c_str());
  CDateTimeHelpers::ParseTimeOfDay(text.c_str());
  for (int century : {1900, 2000}) CDateTimeHelpers::ParseWithFormat(pattern.c_str(), text.c_str(), century);
  for (int start : {0, 2, 5}) CDateTimeHelpers::ParseIntAt(start, 4, text.c_str());
  COleDateTime parsed;
  if (parsed.ParseDateTime(text.c_str()) && parsed.GetStatus() == COleDateTime::valid) parsed.Format();
  return 0;
}

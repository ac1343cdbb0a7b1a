// The checks behind a client's scans: the usage check (request 190: may
// the scanned charge or instrument be used on a patient) with its charge
// job document, and the assignment check (request 185: which patients a
// charge was used on) with its reverse batch document. Both only read.
//
// Every scanned text is a bound parameter. Every attribute goes through
// EscapeXmlText, so an apostrophe arrives as an apostrophe. While the set
// is closed, or when the charge query itself fails, a check answers
// kNotChecked, never "OK:": a client must not take an unchecked item for
// a usable one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kits/companion/jobs/label_job.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

enum class CheckResult {
  kOk = 0,
  kNotReleased = 1,
  kUnknownCode = 2,
  kNoAssignment = 4,
  kNotSterile = 5,
  kExpired = 7,
  kNotChecked = 8,
};

struct CheckAnswer {
  CheckResult result = CheckResult::kOk;
  // The document; sent only with kOk.
  std::string document;
  std::uint32_t status_bits = 0;
};

// Containment deeper than this is left out of a charge job document.
inline constexpr std::size_t kMaxContainmentDepth = 16;

// `now` is the local time as "%Y-%m-%d %H:%M:%S"; an item is in date when
// its expiry is later.
CheckAnswer CheckUsage(const kelo::sqlite::Database* database, std::u16string_view request, std::string_view now,
                       const JobLog& log);

// `web_portal_mode` looks the charge up in the web portal's tables.
CheckAnswer CheckAssignment(const kelo::sqlite::Database* database, std::u16string_view request,
                            bool web_portal_mode, const JobLog& log);

// The web portal's charge id of a scanned text: a 20-character label of
// kind 67 (its number in base 34) or 73 (a load), "@" and a load's base-34
// number, or the text itself. Empty when nothing is found.
std::string ResolveMyKeloCharge(const kelo::sqlite::Database* database, std::string_view text, const JobLog& log);

// What the client gets: "OK:" and the document, or the result's word
// ("NO_RELEASE", "NA", "NO_ASSIGN", "DIRTY", "EXPIRED"; kNotChecked is "NA").
std::u16string CheckReply(const CheckAnswer& answer);

// A stored time stamp as "%Y-%m-%d %H:%M:%S" (a date alone is midnight;
// "T" may part date and time; fractions are dropped); empty when the text
// is no valid time stamp.
std::string NormalTimeStamp(std::string_view stored);

// The local time now, as NormalTimeStamp writes it.
std::string LocalTimeStamp();

}  // namespace kelo::controller

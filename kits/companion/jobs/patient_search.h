// The patient search of an assignment client (request 238): the patients
// whose last name begins with the typed text, as "last,first,birthday"
// joined by ":", newest names first by descending last name.
//
// The typed text is a bound LIKE pattern with "%", "_" and the escape
// character escaped, so that they match themselves; ASCII letters still
// match in either case. A text shorter than kMinimumSearchLength answers
// "NA", so that no client lists every patient.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kits/companion/jobs/label_job.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

inline constexpr std::size_t kMinimumSearchLength = 2;
// What of a request counts: its first 512 bytes.
inline constexpr std::size_t kMaxSearchUnits = 256;

struct PatientSearchAnswer {
  // The list, "NA", or empty while the set is closed or after a failed query.
  std::u16string reply;
  std::uint32_t status_bits = 0;
};

// `request` is the message's UTF-16 content; it counts up to its first zero
// and its first kMaxSearchUnits units.
PatientSearchAnswer SearchPatients(const kelo::sqlite::Database* database, std::u16string_view request,
                                   const JobLog& log);

// The LIKE pattern of a text's beginning, for "ESCAPE '\'".
std::string PrefixPattern(std::string_view text);

}  // namespace kelo::controller

// The lookups of record documents and material texts an assignment client
// asks for: the document files of a list of charges (request 220), the
// material texts of a list of material ids (218), the document file of one
// charge number (222) and the patient whose charge history is asked for
// (254). Every value from the request is a bound parameter; nothing is
// written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/jobs/label_job.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

struct LookupAnswer {
  // 0 when everything was found, 1 when something was not.
  int result = 0;
  std::uint32_t status_bits = 0;
};

// The request's ":"-separated entries (tag, U+0003, id), each followed by
// "#" and its record's document file, and for "FMT_ORLAN" by "#" and the
// record's charge number; an entry not found stays as it is (result 1).
// An empty request gives no entry.
LookupAnswer DocumentFiles(const kelo::sqlite::Database* database, std::u16string_view request,
                           std::vector<std::string>& entries, const JobLog& log);

// "description, manufacturer" of each id before the request's last ":";
// an id that is no number, or has no material, adds nothing.
LookupAnswer MaterialTexts(const kelo::sqlite::Database* database, std::u16string_view request,
                           std::vector<std::string>& texts, const JobLog& log);

// The document file of the charge number (its first 7 characters) in
// `file`; "NOT_FOUND" (result 1) when there is none.
LookupAnswer ChargeDocumentFile(const kelo::sqlite::Database* database, std::u16string_view request,
                                std::string& file, const JobLog& log);

// The status bit of a history request whose patient is not found.
inline constexpr std::uint32_t kStatusPatientMissing = 0x200;

struct HistoryPatient {
  // The patient's id, none when not found (the reply then says "NOT_FOUND").
  std::optional<std::int64_t> id;
  // What follows the birthday: the date range of mode "PAR".
  std::string rest;
  std::string reply;
  LookupAnswer answer;
};

// The patient of a history request "MODE:last,first:birthday[:range]".
HistoryPatient FindHistoryPatient(const kelo::sqlite::Database* database, std::u16string_view request,
                                  const JobLog& log);

}  // namespace kelo::controller

// The answers of the read requests a client's scans make: the assignment
// check (185), the usage check (190), the patient search (238) and the
// material check (252), with the log line each failure gets. They read
// the set and write none of its rows but a material's registration and
// correction (252).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kits/companion/jobs/label_job.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

struct ReadReply {
  std::u16string text;
  std::uint32_t status_bits = 0;
};

struct ReadContext {
  // The open set, or null while it is closed.
  const kelo::sqlite::Database* database = nullptr;
  bool web_portal_mode = false;
  // Log lines with time stamp.
  JobLog log;
};

// The reply of a read request, none for a code that is not one.
std::optional<ReadReply> AnswerReadRequest(std::uint8_t code, std::u16string_view request, const ReadContext& context);

}  // namespace kelo::controller

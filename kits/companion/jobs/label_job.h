// The label job of a charge: the labels of the load's top-level
// instruments that print their labels automatically, read from the
// process, load and instrument rows with bound statements.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

// Status bits a label job sets in the controller's status word.
inline constexpr std::uint32_t kStatusStatementFailed = 0x8;
inline constexpr std::uint32_t kStatusDocumentUnreadable = 0x800;

// A line for the server log and window.
using JobLog = std::function<void(const std::string&)>;

struct LabelJobAnswer {
  // A document, or one of the words "NO_LOAD" and "NO_PRINTING_ENABLED".
  std::string text;
  std::uint32_t status_bits = 0;
};

// A charge number of the main program: 7 characters, the first a letter.
bool IsChargeNumber(std::string_view charge);

// `database` is the open set, or null while it is closed: then the answer
// is "NO_LOAD", never a job built earlier for another request.
LabelJobAnswer BuildLabelJob(const kelo::sqlite::Database* database, std::string_view charge, const JobLog& log);

}  // namespace kelo::controller

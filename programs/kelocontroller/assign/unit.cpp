/*
 * Keeps a write transaction on a borrowed database, and reads decimal numbers from text. Begin
 * marks the unit open once SQLite has granted the transaction, Commit takes the mark away on
 * success, and the destructor rolls back while it is still set. The database must therefore
 * outlive the unit.
 */
#include "programs/kelocontroller/assign/unit.h"

#include <cctype>
#include <limits>

#include "kits/companion/data/data_log.h"

namespace kelo::controller::assign {

std::string StepFailure::Line() const { return data::StepLine(step, outcome); }

Unit::~Unit() {
  // Nothing to report here: the failure that left the unit open is logged.
  if (open_) static_cast<void>(database_.Run("ROLLBACK"));
}

kelo::sqlite::Outcome Unit::Begin() {
  kelo::sqlite::Outcome begun = database_.Run("BEGIN IMMEDIATE");
  // Stays false after a failed BEGIN, so the destructor does not roll back a transaction this unit
  // never began.
  open_ = begun.ok();
  return begun;
}

kelo::sqlite::Outcome Unit::Commit() {
  kelo::sqlite::Outcome committed = database_.Run("COMMIT");
  // A failed commit leaves the transaction open; the destructor ends it.
  if (committed.ok()) open_ = false;
  return committed;
}

std::int64_t LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int64_t>::max();
  std::uint64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Cannot wrap: the largest value still multiplied gives at most 9223372036854775809, two above
    // kLimit. Once past the limit, the value stays there through all further digits.
    value = value > kLimit / 10 ? kLimit + 1 : value * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  if (negative) return value > kLimit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(value);
  return value > kLimit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(value);
}

bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // Eighteen digits fit into 64 bits whatever they are; a lone "-" is empty by now.
  if (text.empty() || text.size() > 18) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace kelo::controller::assign

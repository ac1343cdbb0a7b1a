// One unit of a write handler: a transaction begun at once for writing,
// committed only when asked, and rolled back when it goes out of scope
// unfinished, so that no failure leaves it open to block the other
// programs that share the files. Its outcomes carry the step code of the
// statement that failed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::assign {

// The step code and SQLite's answer of the statement that failed.
struct StepFailure {
  std::string step;
  kelo::sqlite::Outcome outcome;

  // "<step>: <code>:<message>".
  std::string Line() const;
};

class Unit {
 public:
  explicit Unit(const kelo::sqlite::Database& database) : database_(database) {}
  ~Unit();
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  kelo::sqlite::Outcome Begin();
  kelo::sqlite::Outcome Commit();

 private:
  const kelo::sqlite::Database& database_;
  bool open_ = false;
};

// The C library's reading of a decimal number: leading white space and a
// sign allowed, reading stops at the first non-digit, no digits give 0;
// a value past the 64-bit range is held at its bound.
std::int64_t LeadingNumber(std::string_view text);

// A whole decimal number with an optional sign, nothing else.
bool IsWholeNumber(std::string_view text);

}  // namespace kelo::controller::assign

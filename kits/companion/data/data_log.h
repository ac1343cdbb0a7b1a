// Where the data layer's lines go: a level of the controller's level log
// and the text. The controller writes every error line (kLevelError) to
// "svr.log" as well, so that a failed step's code and SQLite result are
// seen without the level log.
#pragma once

#include <functional>
#include <string>

#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::data {

inline constexpr int kLevelError = 101;
inline constexpr int kLevelWarning = 102;
inline constexpr int kLevelInfo = 105;

using DataLog = std::function<void(int level, const std::string& text)>;

// "<step>: <code>:<message>", the code SQLite's primary result in decimal.
inline std::string StepLine(const std::string& step, const kelo::sqlite::Outcome& outcome) {
  return step + ": " + std::to_string(outcome.primary()) + ":" + outcome.message;
}

}  // namespace kelo::controller::data

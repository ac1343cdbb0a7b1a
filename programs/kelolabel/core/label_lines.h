// The lines of one label of the job table, by the program's mode, and the
// texts its bar code is made of. The last line of a job's label feeds the
// bar code and the readable code under it rather than being a text line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/sqlite/database.h"
#include "kits/companion/label/start_arguments.h"

namespace kelo::label {

inline constexpr char kInvalidDate[] = "Invalid date.";
inline constexpr std::size_t kProductNameLength = 25;

struct LabelRow {
  std::int64_t id = 0;
  std::vector<std::string> lines;
  int expiry_days = 180;
  int copies = 1;
  // The row's own code, which the readable line may extend.
  std::string bar_code;
};

struct LabelIds {
  std::vector<std::int64_t> ids;
  std::string error;  // the box's text; empty when read
};

struct RowRead {
  bool ok = false;
  LabelRow row;
  // The box's text when not ok: an SQL failure, or a row without its date,
  // which is left out rather than printed with a wrong range.
  std::string error;
};

LabelIds ReadLabelIds(const sqlite::Database& database);
RowRead ReadLabelRow(const sqlite::Database& database, LabelMode mode, std::int64_t id);

// The lines of the row's values, in the column order of ReadLabelRow's query.
RowRead BuildRowLines(LabelMode mode, const std::vector<std::string>& values);

// The date line for other expiry days: its start date ("%d-%m-%Y" first)
// with the new range; a line that starts with no date stays as it is.
std::string WithExpiryDays(const std::string& date_line, int expiry_days);

// The label's text lines: all but the last of a job's label.
std::size_t TextLineCount(LabelMode mode, const std::vector<std::string>& lines);
// The text under the bar code; empty for a direct label.
std::string ReadableCode(LabelMode mode, const std::vector<std::string>& lines);

}  // namespace kelo::label

// The label program's job table "OrlanData" in its in-memory database: the
// columns of each label mode, the table made, a label job imported into it
// and the label catalogue read. Values are bound, never written into the
// statement's text, so each is stored exactly as the job gives it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/sqlite/database.h"
#include "kits/companion/label/start_arguments.h"

namespace kelo::label {

struct LabelColumn {
  const char* name;
  // The value an empty or non-numeric text is replaced by; 0 for a text column.
  int number_default;
};

// The columns after LabelID, in table order; none in the direct mode.
std::span<const LabelColumn> LabelColumns(LabelMode mode);

// Empty on success, else the message to show.
std::string CreateLabelTable(const sqlite::Database& database, LabelMode mode);

struct LabelImport {
  // False when the document is no label job of the expected frame.
  bool read = false;
  std::size_t rows = 0;
  // Boxes to show, one per refused row.
  std::vector<std::string> errors;
  std::vector<std::string> log;
};

// Documents longer than this (UTF-8 bytes) are refused unread.
inline constexpr std::size_t kMaxLabelDocumentBytes = 16 * 1024 * 1024;

// Rows are inserted only once the whole document has been read.
LabelImport ImportLabelJob(std::string_view document, LabelMode mode, const sqlite::Database& database);

struct LabelCatalogue {
  bool read = false;
  // "<width>*<height>#Art.: <nr>, <description>", in file order.
  std::vector<std::string> entries;
};

LabelCatalogue ReadLabelCatalogue(std::string_view document);

}  // namespace kelo::label

/*
 * Splits a line into columns, lets the derived class turn them into tokens through OnColumns, and
 * returns the first token in the queue; further ones stay there for PopToken.
 */
#include "parsers/jnj_nx100/token_assembly_csv.h"

namespace kelo::parsers::nx100 {

using kelo::parsers::CTokenHelper;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkNop;

void CTokenAssemblyCsv::SetSeparators(const std::string& separators, const std::string& escapes,
                                      const std::string& quotes) {
  separators_ = separators;
  escapes_ = escapes;
  quotes_ = quotes;
}

std::vector<std::string> CTokenAssemblyCsv::SplitColumns(const char* text, unsigned length) const {
  std::vector<std::string> columns;
  if (text == nullptr || length == 0) return columns;
  std::string column;
  bool quoted = false;
  for (unsigned i = 0; i < length; ++i) {
    char c = text[i];
    // An escape that ends the line has no character to take, so it is tested like any other.
    if (escapes_.find(c) != std::string::npos && i + 1 < length) {
      column.push_back(text[++i]);
    } else if (quotes_.find(c) != std::string::npos) {
      quoted = !quoted;
    } else if (!quoted && separators_.find(c) != std::string::npos) {
      columns.push_back(std::move(column));
      column.clear();
    } else {
      column.push_back(c);
    }
  }
  // The last column is added even when empty: split at tabs, "a\t" gives "a" and "".
  columns.push_back(std::move(column));
  return columns;
}

CTokenPtr CTokenAssemblyCsv::MatchLine(const char* text, unsigned length) {
  std::size_t before = GetQueuedCount();
  OnColumns(SplitColumns(text, length));
  // Queues the values gathered with AddValue; the count below would miss them otherwise.
  FlushToken();
  if (GetQueuedCount() == before) EmitBool(tvkNop, false);
  return CTokenHelper::PopToken();
}

}  // namespace kelo::parsers::nx100

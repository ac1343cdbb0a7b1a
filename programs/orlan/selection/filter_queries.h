// The instrument selection's predefined filters: each a base query of
// tblInstruments by name and the same query narrowed to the names that begin
// with a search text. The text is bound, and its quote, "%", "_" and "\"
// are matched as they stand.
#pragma once

#include <optional>
#include <string>

#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan::selection {

enum class Filter { kAll, kSingle, kContainer, kToplevel, kFree, kCollective };

inline constexpr char kInstrumentTable[] = "tblInstruments";

struct QueryPair {
  std::string base;
  // The names that begin with the text bound as ?1, its "\", "%" and "_"
  // escaped by the query itself.
  std::string filtered;
};

QueryPair QueriesOf(Filter filter);

// The filtered query ready to step, the text bound; none when it cannot
// be prepared (the outcome tells why).
std::optional<kelo::sqlite::Statement> PrepareSearch(const kelo::sqlite::Database& db, const QueryPair& pair,
                                                     const std::string& text, kelo::sqlite::Outcome& failure);

}  // namespace kelo::orlan::selection

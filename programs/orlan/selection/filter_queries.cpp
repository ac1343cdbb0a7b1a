/*
 * Builds the SQL behind the instrument list: the condition picked for a filter goes into a base
 * query and into one narrowed to a name prefix, and PrepareSearch turns the narrowed one into a
 * statement with the text bound as ?1, so the text does not become part of the SQL.
 */
#include "programs/orlan/selection/filter_queries.h"

namespace kelo::orlan::selection {
namespace {

const char* ConditionOf(Filter filter) {
  switch (filter) {
    case Filter::kAll: return "InstrIsDeleted = 0";
    case Filter::kSingle: return "InstrIsDeleted = 0 AND InstrIsContainer = 0";
    case Filter::kContainer: return "InstrIsContainer = 1 AND InstrIsDeleted = 0";
    case Filter::kToplevel:
      return "InstrIsDeleted = 0 AND (InstrIsContainer <> 0 OR InstrIsTemplate <> 0 OR"
             " (InstrIsTemplate = 0 AND InstrHasParent <> 0))";
    case Filter::kFree:
      return "InstrIsDeleted = 0 AND InstrIsContainer = 0 AND (InstrIsTemplate <> 0 OR"
             " (InstrIsTemplate = 0 AND InstrHasParent = 0))";
    case Filter::kCollective: return "InstrIsTemplate = 1 AND InstrIsDeleted = 0";
  }
  // Reached only by a value outside the enumeration; WHERE (0) then yields no rows.
  return "0";
}

// The bound text as a LIKE prefix: "\", "%" and "_" escaped by "\".
constexpr char kPrefixPattern[] =
    "replace(replace(replace(?1, '\\', '\\\\'), '%', '\\%'), '_', '\\_') || '%'";

}  // namespace

QueryPair QueriesOf(Filter filter) {
  const std::string where = std::string(" FROM ") + kInstrumentTable + " WHERE (" + ConditionOf(filter) + ")";
  // The innermost replace doubles the backslashes first; done later, it would also double those
  // added for % and _. The text 50%_x becomes the pattern 50\%\_x%.
  return {"SELECT *" + where + " ORDER BY InstrName ASC",
          "SELECT *" + where + " AND InstrName LIKE " + kPrefixPattern + " ESCAPE '\\' ORDER BY InstrName ASC"};
}

std::optional<kelo::sqlite::Statement> PrepareSearch(const kelo::sqlite::Database& db, const QueryPair& pair,
                                                     const std::string& text, kelo::sqlite::Outcome& failure) {
  std::optional<kelo::sqlite::Statement> search = db.Prepare(pair.filtered, failure);
  if (search && !search->BindText(1, text)) {
    failure = db.LastOutcome();
    return std::nullopt;
  }
  return search;
}

}  // namespace kelo::orlan::selection

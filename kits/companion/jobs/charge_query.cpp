/*
 * Runs a bound query to its end and returns its rows as text, turning a failure to prepare, bind
 * or step into one logged line and a status bit. The bit stays set for the object's life, whatever
 * later queries do.
 */
#include "kits/companion/jobs/charge_query.h"

namespace kelo::controller {

using kelo::sqlite::Statement;

std::optional<std::vector<QueryRow>> GuardedQueries::Rows(std::string_view step, std::string_view sql,
                                                          std::initializer_list<kelo::sqlite::ColumnValue> values) {
  auto statement = database_.Prepare(sql);
  int index = 1;
  for (const auto& value : values) {
    if (!statement) break;
    // A failed bind drops the statement, so it shares the failure path of a failed prepare.
    if (!statement->Bind(index++, value)) statement.reset();
  }
  if (!statement) {
    Fail(step);
    return std::nullopt;
  }
  std::vector<QueryRow> rows;
  const int columns = statement->ColumnCount();
  for (;;) {
    const auto result = statement->Step();
    if (result == Statement::StepResult::kDone) return rows;
    if (result == Statement::StepResult::kError) {
      // Rows already read are dropped, so the caller never sees part of a result.
      Fail(step);
      return std::nullopt;
    }
    QueryRow& row = rows.emplace_back();
    for (int column = 0; column < columns; ++column) row.push_back(statement->ColumnText(column));
  }
}

std::optional<QueryRow> GuardedQueries::FirstRow(std::string_view step, std::string_view sql,
                                                 std::initializer_list<kelo::sqlite::ColumnValue> values) {
  auto rows = Rows(step, sql, values);
  if (!rows || rows->empty()) return std::nullopt;
  return std::move(rows->front());
}

void GuardedQueries::Fail(std::string_view step) {
  const auto outcome = database_.LastOutcome();
  status_bits_ |= kStatusStatementFailed;
  log_(std::string(step) + std::to_string(outcome.primary()) + ":" + outcome.message);
}

std::int64_t CellNumber(std::string_view cell) {
  const bool negative = !cell.empty() && cell.front() == '-';
  if (negative) cell.remove_prefix(1);
  std::int64_t number = 0;
  for (const char c : cell) {
    // The bound leaves room for one more digit, so neither the product nor the later negation can
    // overflow; "12a3" gives 12.
    if (c < '0' || c > '9' || number > (INT64_MAX - 9) / 10) break;
    number = number * 10 + (c - '0');
  }
  return negative ? -number : number;
}

}  // namespace kelo::controller

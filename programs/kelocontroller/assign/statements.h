// The write handlers' statements: fixed texts with bound values, each
// failure returned with the step code it belongs to.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/kelocontroller/assign/unit.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::assign {

// Runs a statement that returns no rows.
std::optional<StepFailure> Execute(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                   std::initializer_list<kelo::sqlite::ColumnValue> values);

// The first row of a query, empty when there is none.
std::optional<StepFailure> QueryFirst(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                      std::initializer_list<kelo::sqlite::ColumnValue> values,
                                      std::vector<kelo::sqlite::ColumnValue>& row);

// The first column of every row of a query, in the order returned.
std::optional<StepFailure> QueryColumn(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                       std::initializer_list<kelo::sqlite::ColumnValue> values,
                                       std::vector<kelo::sqlite::ColumnValue>& column);

// Every row of a query, in the order returned.
std::optional<StepFailure> QueryRows(const kelo::sqlite::Database& db, const char* step, std::string_view sql,
                                     std::initializer_list<kelo::sqlite::ColumnValue> values,
                                     std::vector<std::vector<kelo::sqlite::ColumnValue>>& rows);

// A column's value as text: the number in decimal, empty for NULL.
std::string TextOf(const kelo::sqlite::ColumnValue& value);

}  // namespace kelo::controller::assign

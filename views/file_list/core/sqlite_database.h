// The record list's cache speaks to SQLite through the shared wrapper and
// names its classes as its own.
#pragma once

#include "platform/corelib/sqlite/database.h"

namespace kelo::views::file_list {

using sqlite::ColumnValue;
using sqlite::Database;
using sqlite::Statement;

}  // namespace kelo::views::file_list

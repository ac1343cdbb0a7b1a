// The small text helpers of the assignment program: SQL literals for the
// ODBC server (backslash and apostrophe doubled) and for SQLite files
// (apostrophe doubled), the MD5 digest of a text as the audit checkers
// compute it, the "CMD:" command texts, and a system setting of the main
// database.
#pragma once

#include <string>
#include <string_view>

#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

void EscapeSqlInPlace(std::string& text);
std::string EscapeSql(std::string_view text);
void EscapeQuotesInPlace(std::string& text);
std::string EscapeQuotes(std::string_view text);

// The Windows-1252 bytes of a UTF-8 text, as every program of the site
// digests it whatever the locale; a character that page lacks becomes "?".
std::string Windows1252Bytes(std::string_view utf8);
// The MD5 of the text's Windows-1252 bytes as 32 upper-case hex digits.
std::string Md5Hex(std::string_view utf8);

// "CMD:" in any case with at least one character after it.
bool IsCommandText(std::string_view text);
// What follows the first colon of a command text; empty for any other.
std::string CommandArgument(std::string_view text);

// SysSetValue of the named row of tblSystemSettings; empty for a closed
// or null database, a missing row or a failed query (logged "EHE1: ...").
std::string QuerySystemSetting(const kelo::sqlite::Database* db, std::string_view name,
                               const kelo::controller::data::DataLog& log);

}  // namespace kelo::orlan

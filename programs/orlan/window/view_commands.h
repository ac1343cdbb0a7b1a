// What the main window's commands decide before they touch a window: the
// instrument a "REINIT" argument names, the audit query of the language,
// the manual's file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

// The instrument a "REINIT:<id>" argument reopens: the digits after the
// first ":"; none for another argument, for no digits or for id 0.
std::optional<long> ReinitInstrumentId(std::string_view argument);

// The audit view's query for the language code ("DE", "EN"): the QuerySQL
// of the row "qryAuditTrail<code>" of tblOrlanQueries, read with the name
// bound; empty when there is no such row. A database failure comes back as
// the outcome.
struct AuditQuery {
  std::optional<std::string> sql;
  kelo::sqlite::Outcome failure;
};
AuditQuery ReadAuditQuery(const kelo::sqlite::Database& db, const std::string& language_code);

// "Manual_Orlan_<code>.pdf" (or the icon reference's
// "Manual_Orlan_InfoIcons_<code>.pdf") in the program's folder.
std::filesystem::path ManualPath(const std::filesystem::path& program_folder, const std::string& language_code,
                                 bool icon_reference);

}  // namespace kelo::orlan

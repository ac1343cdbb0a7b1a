#include "programs/orlan/window/view_commands.h"

#include <charconv>

namespace kelo::orlan {

std::optional<long> ReinitInstrumentId(std::string_view argument) {
  if (argument.substr(0, 6) != "REINIT") return std::nullopt;
  const size_t colon = argument.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view digits = argument.substr(colon + 1);
  long id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end == digits.data() || id <= 0) return std::nullopt;
  return id;
}

AuditQuery ReadAuditQuery(const kelo::sqlite::Database& db, const std::string& language_code) {
  AuditQuery result;
  std::optional<kelo::sqlite::Statement> statement =
      db.Prepare("SELECT QuerySQL FROM tblOrlanQueries WHERE QueryName = ?1", result.failure);
  if (!statement) return result;
  if (!statement->BindText(1, "qryAuditTrail" + language_code)) {
    result.failure = db.LastOutcome();
    return result;
  }
  switch (statement->Step()) {
    case kelo::sqlite::Statement::StepResult::kRow: result.sql = statement->ColumnText(0); break;
    case kelo::sqlite::Statement::StepResult::kDone: break;
    case kelo::sqlite::Statement::StepResult::kError: result.failure = db.LastOutcome(); break;
  }
  return result;
}

std::filesystem::path ManualPath(const std::filesystem::path& program_folder, const std::string& language_code,
                                 bool icon_reference) {
  const std::string stem = icon_reference ? "Manual_Orlan_InfoIcons_" : "Manual_Orlan_";
  return program_folder / (stem + language_code + ".pdf");
}

}  // namespace kelo::orlan

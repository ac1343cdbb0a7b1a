#include "programs/dbu/companion_tables.h"

#include <memory>

#include "kits/companion/data/schema.h"
#include "kits/companion/data/updater.h"

namespace kelo::controller::dbu {
namespace {

namespace data = kelo::controller::data;
using kelo::sqlite::Database;
using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

constexpr char kMast[] = "MastData.db";
constexpr char kSys[] = "SysData.db";
constexpr char kOrlan[] = "OrlanSys.db";

// The audit-trail view's captions and level names in one language.
struct AuditWords {
  const char* language;
  const char* columns[9];
  const char* levels[6];
  const char* programs[2];  // the assignment program, the controller
};

constexpr AuditWords kAuditWords[] = {
    {"DE",
     {"Nr.", "Datum", "Zeit", "Benutzer", "Text", "Bemerkung", "Kategorie", "Programm", "Bemerkbar"},
     {"Kritischer Fehler", "Fehler", "Warnung", "Information", "Ereignis", "Debug"},
     {"KeloAssign plus", "Kelo Controller"}},
    {"EN",
     {"No.", "Date", "Time", "User", "Text", "Remark", "Category", "Program", "Remarkable"},
     {"Critical error", "Error", "Warning", "Information", "Event", "Debug"},
     {"KeloAssign plus", "Kelo Controller"}},
};

std::string Literal(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// Both trails, newest first. The grid reads the entry id in column 0 and
// the category in column 6 ("Fehler" colours the row); column 8 says
// which trail a row opens: 1 the assignment program's, 0 none, since the
// controller's trail has no entry id and no remark author to open by.
std::string AuditQuery(const AuditWords& words) {
  std::string level = "CASE EntryLevel";
  for (int i = 0; i < 6; ++i) level += " WHEN " + std::to_string(i) + " THEN " + Literal(words.levels[i]);
  level += " ELSE EntryLevel END";
  const char* const* c = words.columns;
  const auto as = [](const char* caption) { return std::string(" AS \"") + caption + "\""; };
  return "SELECT EntryID" + as(c[0]) + ", EntryDate" + as(c[1]) + ", EntryTime" + as(c[2]) + ", EntryUserName" +
         as(c[3]) + ", EntryText" + as(c[4]) + ", RemarkText" + as(c[5]) + ", " + level + as(c[6]) + ", Program" +
         as(c[7]) + ", Own" + as(c[8]) +
         " FROM (SELECT EntryID, EntryDate, EntryTime, EntryUserName, EntryText, RemarkText, EntryLevel, " +
         Literal(words.programs[0]) +
         " AS Program, 1 AS Own FROM tblOrlanTrail"
         " UNION ALL SELECT rowid, EntryDate, EntryTime, EntryUserName, EntryText, RemarkText, EntryLevel, " +
         Literal(words.programs[1]) + ", 0 FROM tblAuditTrail) ORDER BY EntryDate DESC, EntryTime DESC, Own DESC";
}

// The assignment program's in-memory copy of the instruments: the
// columns named, so that a column the schema gains later leaves the copy
// as it is instead of breaking its inserts.
CompanionRow InstrumentCopy() {
  std::string names;
  std::string declarations;
  for (const data::Table& table : data::Tables()) {
    if (std::string_view(table.name) != "tblInstruments") continue;
    for (const data::Column& column : table.columns) {
      names += (names.empty() ? "" : ", ") + std::string(column.name);
      declarations += (declarations.empty() ? "" : ", ") + std::string(column.name) + " " + column.type;
    }
  }
  return {"tblInstruments", "CREATE TABLE tblInstruments (" + declarations + ")",
          "SELECT " + names + " FROM tblInstruments", ""};
}

// A table of the set's schema, as the schema declares it, for the
// starting rows of its domains.
std::vector<CompanionColumn> SchemaColumns(std::string_view table) {
  std::vector<CompanionColumn> columns;
  for (const data::Table& known : data::Tables()) {
    if (std::string_view(known.name) != table) continue;
    for (const data::Column& column : known.columns) columns.push_back({column.name, column.type});
  }
  return columns;
}

// The processing states of an instrument: 1 unsterile (set when it is
// used), 2 disinfected (usable when it needs no sterilising), 3 sterile
// (whose icon the program sets by the icon set), 4 reserved for collective
// instruments; 0 is the state of none of these. Each shows the icon of an
// uncritical instrument in that state.
std::vector<CompanionRow> InstrumentStates() {
  return {{"0", "Unknown", "XX_X.PNG", "InstrRes.dlr"},
          {"1", "Unsterile", "XX_R.PNG", "InstrRes.dlr"},
          {"2", "Disinfected", "XX_Y.PNG", "InstrRes.dlr"},
          {"3", "Sterile", "CLEAN_G.PNG", "InstrRes.dlr"},
          {"4", "Collective instrument", "XX_T.PNG", "InstrRes.dlr"}};
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string CreateText(const CompanionTable& table) {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(table.name) + " (";
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += Quoted(table.columns[i].name) + " " + table.columns[i].type;
  }
  return sql + ")";
}

// The row's values go into the table's first columns, by name, so that a
// column the table has beyond them keeps its default.
Outcome AddMissingRow(const Database& db, const CompanionTable& table, const CompanionRow& row) {
  std::string columns;
  std::string parameters;
  for (std::size_t i = 1; i <= row.size() && i <= table.columns.size(); ++i) {
    columns += (i > 1 ? ", " : "") + Quoted(table.columns[i - 1].name);
    parameters += (i > 1 ? ", ?" : "?") + std::to_string(i);
  }
  auto insert = db.Prepare("INSERT INTO " + Quoted(table.name) + " (" + columns + ") SELECT " + parameters +
                           " WHERE NOT EXISTS" +
                           " (SELECT 1 FROM " + Quoted(table.name) + " WHERE " + Quoted(table.columns[0].name) +
                           " = ?1)");
  if (!insert) return db.LastOutcome();
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (!insert->BindText(static_cast<int>(i + 1), row[i])) return db.LastOutcome();
  }
  if (insert->Step() == Statement::StepResult::kError) return db.LastOutcome();
  return {};
}

Outcome ApplyInTransaction(const Database& db, std::string_view file) {
  for (const CompanionTable& table : CompanionTables()) {
    if (file != table.file) continue;
    if (Outcome made = db.Run(CreateText(table)); !made.ok()) return made;
    for (const CompanionRow& row : table.rows) {
      if (Outcome added = AddMissingRow(db, table, row); !added.ok()) return added;
    }
  }
  return {};
}

}  // namespace

std::vector<CompanionTable> CompanionTables() {
  std::vector<CompanionRow> queries;
  for (const AuditWords& words : kAuditWords) {
    queries.push_back({std::string("qryAuditTrail") + words.language, AuditQuery(words)});
  }
  // Type 2 integer, 3 text; editable 0 hidden, 1 editable, 2 shown only.
  return {
      {kSys,
       "tblSystemSettings",
       {{"SysSetName", "TEXT PRIMARY KEY"},
        {"SysSetValue", "TEXT"},
        {"SysSetType", "INTEGER"},
        {"SysSetUserEditable", "INTEGER"},
        {"SysSetDescrDE", "TEXT"},
        {"SysSetDescrEN", "TEXT"}},
       {{"ICON_SET", "1", "2", "1", "Symbolsatz", "Icon set"},
        {"USER_FIELD1", "User field 1", "3", "1", "Benutzerfeld 1", "User field 1"},
        {"USER_FIELD2", "User field 2", "3", "1", "Benutzerfeld 2", "User field 2"},
        {"USER_FIELD3", "User field 3", "3", "1", "Benutzerfeld 3", "User field 3"},
        {"VERSION_FLAG", "VUR", "3", "2", "Art des Standorts", "Kind of site"},
        {"UNIT_NAME", "", "3", "1", "Name der Einheit", "Name of the unit"}}},
      {kSys, "tblRovuEnabled", {{"RovuActive", "INTEGER"}}, {}},
      {kMast, "tblInstrStatDomain", SchemaColumns("tblInstrStatDomain"), InstrumentStates()},
      {kOrlan, "tblOrlanQueries", {{"QueryName", "TEXT PRIMARY KEY"}, {"QuerySQL", "TEXT"}}, std::move(queries)},
      {kOrlan,
       "tblTempTables",
       {{"TmpTableName", "TEXT PRIMARY KEY"},
        {"TmpTableDDL", "TEXT"},
        {"TmpTableSelector", "TEXT"},
        {"TmpTablePostProcess", "TEXT"}},
       {InstrumentCopy()}},
  };
}

Outcome ApplyCompanionTables(const Database& db, std::string_view file) {
  if (Outcome begun = db.Run("BEGIN IMMEDIATE"); !begun.ok()) return begun;
  Outcome outcome = ApplyInTransaction(db, file);
  // The switch is one row, whatever its value: off until it is set.
  if (outcome.ok() && file == kSys) {
    outcome = db.Run("INSERT INTO tblRovuEnabled (RovuActive) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM tblRovuEnabled)");
  }
  if (!outcome.ok()) {
    static_cast<void>(db.Run("ROLLBACK"));
    return outcome;
  }
  return db.Run("COMMIT");
}

int AddCompanionTables(const std::filesystem::path& folder, const data::DatabaseSecrets& secrets,
                       const data::DataLog& log) {
  for (const char* file : {kMast, kSys, kOrlan}) {
    Database db;
    Outcome outcome = db.OpenKeyed((folder / file).string(), secrets.key);
    if (outcome.ok()) outcome = ApplyCompanionTables(db, file);
    if (!outcome.ok()) {
      if (log) log(data::kLevelError, data::StepLine(std::string("dbu tables ") + file, outcome));
      return data::kUpdateFileFailed;
    }
  }
  return data::kUpdateDone;
}

}  // namespace kelo::controller::dbu

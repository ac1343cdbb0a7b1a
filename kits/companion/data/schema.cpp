#include "kits/companion/data/schema.h"

#include <map>
#include <optional>
#include <vector>

namespace kelo::controller::data {
namespace {

using kelo::sqlite::Database;
using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

// Tables and views are matched to a file by these names, letter by letter. ApplySchema given
// another spelling, such as sysdata.db, finds nothing to do and still succeeds.
constexpr char kPat[] = "PatData.db";
constexpr char kProc[] = "ProcData.db";
constexpr char kMast[] = "MastData.db";
constexpr char kSys[] = "SysData.db";
constexpr char kOrlan[] = "OrlanSys.db";

constexpr SetFile kSetFiles[] = {{kPat, "MyPatientData"}, {kProc, "MyProcData"}, {kMast, "MyMastData"},
                                 {kSys, "MySysData"},     {kOrlan, nullptr}};

// In SQLite this declaration makes the column the row id itself, so an insert that leaves it out
// gets a number assigned. Changing the declared type of a column in the lists below makes
// MendTable rebuild that table in existing files.
constexpr char kId[] = "INTEGER PRIMARY KEY";
constexpr char kInt[] = "INTEGER";
constexpr char kText[] = "TEXT";

// The key on the name is what lets SystemRows replace the version row instead of adding a second
// one.
constexpr Column kDBVersion[] = {{"DBVersionName", "TEXT PRIMARY KEY"}, {"DBVersionTag", kText}};
// Shared by both counter tables. With no key to stop a second row, SystemRows has to check for an
// existing one itself.
constexpr Column kMaxID[] = {{"MaxID", kInt}};
constexpr Column kAuditTrail[] = {{"EntryDate", kText},     {"EntryTime", kText},  {"EntryText", kText},
                                  {"EntryUserName", kText}, {"EntryLevel", kInt},  {"RemarkText", kText},
                                  {"EntryHash", kText}};
constexpr Column kUser[] = {{"UserID", kId},          {"UserName", kText},      {"UserFirstName", kText},
                            {"UserTitle", kText},     {"UserPosition", kText},  {"UserGroup", kText},
                            {"UserKeloID", kText},    {"UserIsKeloUser", kInt}, {"UserText", kText},
                            {"UserPWValidator", kText}, {"UserDeleted", kInt},  {"UserCreatedTS", kText}};
constexpr Column kDevices[] = {{"DevID", kId},          {"DevName", kText},        {"DevVendor", kText},
                               {"DevType", kText},      {"DevSerial", kText},      {"DevLocation", kText},
                               {"DevKeloID", kText},    {"DevKeloVersion", kText}, {"DevCycleCount", kText},
                               {"DevLabelPrint", kInt}, {"fkDevClass", kInt},      {"DevClass", kText},
                               {"DevDeleted", kInt},    {"fkRovuGertID", kInt},    {"fkRovuGertInvNr", kText}};
constexpr Column kDeviceClasses[] = {{"KeloDevClassID", kId}, {"KeloDevClassTextDE", kText}};
// ProcID is an integer, so that a comparison with a text of digits holds.
constexpr Column kProcess[] = {{"ProcID", kId},           {"ProcKeloID", kText},     {"ProcDeviceCycleID", kText},
                               {"ProcDatafile", kText},   {"ProcPDFFile", kText},    {"fkProcOutcome", kInt},
                               {"fkProcClearing", kInt},  {"fkProcStatus", kInt},    {"ProcStart", kText},
                               {"ProcEnd", kText},        {"ProcProgram", kText},    {"ProcRemarks", kText},
                               {"ProcCreatedTS", kText},  {"fkProcDeviceID", kInt},  {"fkProcPersID", kInt},
                               {"fkProcLoadID", kInt}};
constexpr Column kProcStatus[] = {{"ProcStatusID", kId}, {"ProcStatusTextDE", kText}};
constexpr Column kRecordList[] = {{"PramixKey", kText}, {"PramixFullPath", kText}, {"PramixProcEnd", kInt}};
constexpr Column kLoad[] = {{"LoadID", kId},          {"LoadText", kText},           {"LoadAssignedDevice", kInt},
                            {"LoadAssignedProcess", kInt}, {"fkLoadProcID", kInt},   {"LoadXMLFile", kText},
                            {"LoadCreatedTS", kText}, {"fkLoadCreationPersID", kInt}};
constexpr Column kLoadInstrument[] = {{"fkLoadID", kInt},           {"fkInstrID", kInt},
                                      {"LoadInstrParent", kInt},    {"CounterID", kInt},
                                      {"ExpiryDate", kText},        {"LoadInstrCreatedTS", kText},
                                      {"fkLoadInstrCreationPersID", kInt}, {"Used", kInt}};
constexpr Column kInstruments[] = {
    {"InstrID", kId},           {"InstrName", kText},         {"InstrSerial", kText},
    {"InstrHasSerial", kInt},   {"InstrIsContainer", kInt},   {"fkInstrCritID", kInt},
    {"InstrIsDeleted", kInt},   {"fkRovuInstID", kInt},       {"fkRovuBestID", kInt},
    {"InstrHasChildren", kInt}, {"InstrIsTemplate", kInt},    {"InstrDurability", kInt},
    {"InstrAutoLabel", kInt},   {"InstrLabelCount", kInt},    {"InstrNoSterilising", kInt},
    {"InstrScanID", kText},     {"fkInstrStatID", kInt},      {"InstrExpiryDate", kText},
    {"InstrActProc", kInt},     {"fkProcIDLastReleased", kInt}, {"fkInstrPackage", kInt},
    {"fkInstrExtStatID", kInt}, {"InstrMaxProc", kInt},       {"InstrCount", kInt},
    {"InstrHasParent", kInt},   {"InstrCreationTS", kText},
    {"fkInstrCreationPersID", kInt}, {"InstrRemark", kText},  {"InstrManufacturerID", kText},
    {"InstrTKZ", kText},        {"InstrVAN", kText},          {"InstrVersNr", kText},
    {"InstrPicturePath", kText}, {"InstrHash", kText}};
// A link's key is its row id: the readers insert links by position, and
// the instruments carry no parent column, which would make theirs
// ambiguous in a join with the links.
constexpr Column kInstrContains[] = {{"fkInstrParent", kInt}, {"fkInstrChild", kInt}};
// Column names are matched to existing files exactly as spelled, fkIstrID included. A respelled
// name would be added as a new, empty column, while the stored values stay in the old one.
constexpr Column kInstrFiles[] = {{"InstrFileID", kId},          {"fkIstrID", kInt},
                                  {"InstrFileName", kText},      {"InstrFilePath", kText},
                                  {"InstrFileDesc", kText},      {"InstrFileType", kText},
                                  {"fkInstrFileCreationPersID", kInt}, {"InstrFileCreationTS", kText}};
constexpr Column kInstrCrit[] = {{"InstrCritID", kId}, {"InstrCritText", kText}, {"IconFile", kText},
                                 {"ResContainer", kText}};
constexpr Column kInstrPackage[] = {{"InstrPackageID", kId}, {"InstrPackageText", kText}};
constexpr Column kInstrStat[] = {{"InstrStatID", kId}, {"InstrStatText", kText}, {"IconFile", kText},
                                 {"ResContainer", kText}};
constexpr Column kExtInstrStat[] = {{"InstrExtStatID", kId}, {"InstrExtStatText", kText}, {"IconFile", kText},
                                    {"ResContainer", kText}};
constexpr Column kMaterial[] = {{"MatID", kId}, {"MatScanCode", kText}, {"MatDescription", kText},
                                {"fkManufacturerID", kInt}};
constexpr Column kManufacturer[] = {{"ManufacturerID", kId}, {"ManufacturerCode", kText},
                                    {"ManufacturerName", kText}, {"ManufacturerLink", kText}};
constexpr Column kPatients[] = {{"PatID", kId},          {"PatNachname", kText},    {"PatVorname", kText},
                                {"PatBirthday", kText},  {"PatForeignID", kText},   {"PatInsuranceNo", kText},
                                {"PatPolicyNo", kText},  {"PatPraxisNo", kText},    {"PatPVS", kText},
                                {"PatCreationTS", kText}};
// Both views join on PatVDDSID, so renaming it, fkPatID or PatVDDSCreationTS means changing their
// SELECT texts too.
constexpr Column kPatVDDS[] = {{"PatVDDSID", kId}, {"fkPatID", kInt}, {"PatVDDSDoctor", kText},
                               {"PatVDDSRemark", kText}, {"PatVDDSCreationTS", kText}};
// Rows written without TopLevel hold 0.
constexpr Column kPatientProcess[] = {{"fkPatVDDSID", kInt}, {"fkPPProcID", kInt}, {"fkPPInstrID", kInt},
                                      {"CounterID", kInt},   {"TopLevel", "INTEGER DEFAULT 0"}};
constexpr Column kPatientMaterial[] = {{"fkPatVDDSID", kInt}, {"fkMatID", kInt}};
constexpr Column kMyKeloProcess[] = {{"ProcID", kId},          {"ProcMyKeloID", kText},       {"fkLoadID", kInt},
                                     {"fkInstrID", kText},     {"InstrName", kText},          {"InstrContentAssign", kText},
                                     {"ProcProgram", kText},   {"DeviceName", kText},         {"DeviceSerial", kText},
                                     {"ProcDate", kText}};
constexpr Column kPatientMyKeloProcess[] = {{"fkPatVDDSID", kInt}, {"fkPPProcID", kInt}};
constexpr Column kUpdateExch[] = {{"UpdTableName", kText}, {"UpdItemID", kInt}, {"UpdAction", kText},
                                  {"UpdSource", kText},    {"UpdTarget", kText}};
constexpr Column kOrlanSettings[] = {{"SettingName", "TEXT PRIMARY KEY"}, {"SettingValue", kText}};
// The assignment program's own audit trail, laid out as the entry dialog
// reads both trails: the entry, then the remark added to it once.
constexpr Column kOrlanTrail[] = {{"EntryID", kId},           {"EntryDate", kText},      {"EntryTime", kText},
                                  {"EntryText", kText},       {"EntryUserID", kInt},     {"EntryUserName", kText},
                                  {"EntryLevel", kInt},       {"RemarkText", kText},     {"EntryHash", kText},
                                  {"RemarkUserName", kText},  {"RemarkTimeStamp", kText}, {"RemarkUserID", kInt}};

// Tables of one file are mended in this order. A new table needs just its column list and a row
// here. In existing files an added column lands behind the old ones, so the column order on disk
// can differ from the lists, and statements do better to name their columns.
constexpr Table kTables[] = {
    {kPat, "tblPatients", kPatients},
    {kPat, "tblPatVDDS", kPatVDDS},
    {kPat, "tblPatientProcess", kPatientProcess},
    {kPat, "tblPatientMaterial", kPatientMaterial},
    {kPat, "tblPatientMyKeloProcess", kPatientMyKeloProcess},
    {kProc, "tblProcess", kProcess},
    {kProc, "tblProcStatusDomain", kProcStatus},
    {kProc, "PramixRecordList", kRecordList},
    {kProc, "tblLoad", kLoad},
    {kProc, "tblLoadInstrument", kLoadInstrument},
    {kProc, "tblMyKeloProcess", kMyKeloProcess},
    {kMast, "tblInstruments", kInstruments},
    {kMast, "tblInstrContains", kInstrContains},
    {kMast, "tblInstrFiles", kInstrFiles},
    {kMast, "tblInstrCritDomain", kInstrCrit},
    {kMast, "tblInstrPackageDomain", kInstrPackage},
    {kMast, "tblInstrStatDomain", kInstrStat},
    {kMast, "tblExtInstrStatusDomain", kExtInstrStat},
    {kMast, "tblDevices", kDevices},
    {kMast, "tblKeloDeviceClassesDomain", kDeviceClasses},
    {kMast, "tblUser", kUser},
    {kMast, "tblMaterial", kMaterial},
    {kMast, "tblMaterialManufacturer", kManufacturer},
    {kSys, "tblDBVersion", kDBVersion},
    {kSys, "tblUpdateExch", kUpdateExch},
    {kSys, "tblAuditTrail", kAuditTrail},
    {kSys, "tblRovuInstMaxID", kMaxID},
    {kSys, "tblRovuGertMaxID", kMaxID},
    {kOrlan, "tblOrlanSettings", kOrlanSettings},
    {kOrlan, "tblOrlanTrail", kOrlanTrail},
};

// The AS names fix the column names that readers of the views see. Both are inner joins, so a row
// whose fkPatVDDSID has no match in tblPatVDDS does not show up.
constexpr View kViews[] = {
    {kPat, "vwPatSelectStd2",
     "SELECT v.fkPatID AS fkPatID, p.fkPPProcID AS fkPPProcID, v.PatVDDSCreationTS AS PatVDDSCreationTS,"
     " p.fkPPInstrID AS fkPPInstrID, p.CounterID AS CounterID, p.TopLevel AS TopLevel, v.PatVDDSID AS PatVDDSID"
     " FROM tblPatientProcess p JOIN tblPatVDDS v ON v.PatVDDSID = p.fkPatVDDSID"},
    {kPat, "vwPatSelectStdMyKelo",
     "SELECT v.PatVDDSID AS PatVDDSID, m.fkPPProcID AS fkPPProcID, v.fkPatID AS fkPatID,"
     " v.PatVDDSCreationTS AS PatVDDSCreationTS"
     " FROM tblPatientMyKeloProcess m JOIN tblPatVDDS v ON v.PatVDDSID = m.fkPatVDDSID"},
};

// Double quotes make SQLite read the text as an identifier, even where it is also a keyword.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// For tblInstrContains this gives CREATE TABLE "tblInstrContains" ("fkInstrParent" INTEGER,
// "fkInstrChild" INTEGER). There is no IF NOT EXISTS, so the name must be free: MendTable calls it
// for a missing table, Rebuild after renaming the old one away.
std::string CreateText(const Table& table) {
  std::string sql = "CREATE TABLE " + Quoted(table.name) + " (";
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += Quoted(table.columns[i].name) + " " + table.columns[i].type;
  }
  return sql + ")";
}

// The declared type of each column the file's table has; none when the
// table is missing. The table's name is one of the schema's own.
std::optional<std::map<std::string, std::string>> DeclaredColumns(const Database& db, const Table& table,
                                                                  Outcome& failure) {
  auto statement = db.Prepare("PRAGMA table_info(" + Quoted(table.name) + ")", failure);
  if (!statement) return std::nullopt;
  std::map<std::string, std::string> columns;
  Statement::StepResult step;
  while ((step = statement->Step()) == Statement::StepResult::kRow) {
    // In a table_info row, column 1 is the name, 2 the declared type without its constraints, and
    // 5 the position in the primary key, 0 for a column outside it. The key is appended to the
    // type so that gaining or losing it counts as a changed type.
    std::string type = statement->ColumnText(2);
    if (statement->ColumnInt64(5) != 0) type += " PRIMARY KEY";
    columns[statement->ColumnText(1)] = type;
  }
  // A read that breaks off may leave a partial map or an empty one. The caller therefore has to
  // look at failure before it trusts the result or takes none to mean a missing table.
  if (step == Statement::StepResult::kError) failure = db.LastOutcome();
  if (columns.empty()) return std::nullopt;
  return columns;
}

// What the declaration makes of a column's type, as table_info shows it.
std::string ShownType(std::string_view declaration) {
  // Takes the first word and puts the key back on: "INTEGER DEFAULT 0" becomes "INTEGER", "TEXT
  // PRIMARY KEY" stays as it is. A default is thus not compared. Type names in the lists must be
  // one word, or the table would differ, and be rebuilt, on each run.
  std::string type(declaration.substr(0, declaration.find(' ')));
  if (declaration.find("PRIMARY KEY") != std::string_view::npos) type += " PRIMARY KEY";
  return type;
}

// Keeps every row and every column, including those this schema does
// not name.
Outcome Rebuild(const Database& db, const Table& table, const std::map<std::string, std::string>& existing) {
  // The old table moves aside first because the new one needs its name. Each later step runs just
  // when the ones before it succeeded; after a failure the rollback in ApplySchema brings the old
  // table back.
  const std::string old_name = Quoted(std::string(table.name) + "_old");
  Outcome outcome = db.Run("ALTER TABLE " + Quoted(table.name) + " RENAME TO " + old_name);
  if (outcome.ok()) outcome = db.Run(CreateText(table));
  std::string columns;
  for (const auto& [name, type] : existing) {
    bool named = false;
    for (const Column& column : table.columns) named = named || name == column.name;
    if (!named && outcome.ok()) {
      // SQLite refuses to add a column that is a primary key, so an unnamed column that was the
      // key comes back as a plain one: "INTEGER PRIMARY KEY" is cut to "INTEGER". Its values are
      // still copied.
      const std::string plain_type = type.substr(0, type.find(" PRIMARY KEY"));
      outcome = db.Run("ALTER TABLE " + Quoted(table.name) + " ADD COLUMN " + Quoted(name) + " " + plain_type);
    }
    // The same list serves the INSERT and the SELECT, so each value meets its own column although
    // the map sorts by name and the table does not. Columns the old table lacked are left out and
    // take their default, NULL, or a new row id for an INTEGER PRIMARY KEY.
    columns += (columns.empty() ? "" : ", ") + Quoted(name);
  }
  if (outcome.ok()) {
    // The copy also converts: text '12' going into an INTEGER column is stored as the number 12. A
    // value that cannot be a row id, or a duplicate in a new key, makes the statement fail, and
    // with it the whole update of the file.
    outcome = db.Run("INSERT INTO " + Quoted(table.name) + " (" + columns + ") SELECT " + columns + " FROM " + old_name);
  }
  if (outcome.ok()) outcome = db.Run("DROP TABLE " + old_name);
  return outcome;
}

// Chooses the mildest change that fits: create a missing table, add missing columns in place, or
// rebuild when a type or the key differs. Columns in the file that the schema does not name cause
// no change by themselves.
Outcome MendTable(const Database& db, const Table& table) {
  Outcome failure;
  const auto existing = DeclaredColumns(db, table, failure);
  // This check comes before the one for a missing table, since a failed read also returns none and
  // would otherwise lead to a CREATE.
  if (!failure.ok()) return failure;
  if (!existing) return db.Run(CreateText(table));
  bool retyped = false;
  for (const Column& column : table.columns) {
    const auto found = existing->find(column.name);
    if (found == existing->end()) {
      // ALTER TABLE cannot add a primary key column, so a missing one can come in only through a
      // new table.
      if (std::string_view(column.type).find("PRIMARY KEY") != std::string_view::npos) {
        retyped = true;
        continue;
      }
      // With "INTEGER DEFAULT 0", as for TopLevel, rows already in the table read 0 in the new
      // column; without a default they read NULL.
      if (Outcome added = db.Run("ALTER TABLE " + Quoted(table.name) + " ADD COLUMN " + Quoted(column.name) + " " +
                                 column.type);
          !added.ok()) {
        return added;
      }
    } else if (found->second != ShownType(column.type)) {
      retyped = true;
    }
  }
  // One rebuild covers all differing columns, so it waits until the loop is done. The map was read
  // before the loop added columns, so those are not copied; the new table has them anyway, and
  // they held nothing but defaults.
  return retyped ? Rebuild(db, table, *existing) : Outcome{};
}

// Runs on each update of SysData.db, so it must be repeatable: the version tag is overwritten,
// while a counter that already has a row keeps it. A MaxID of 37 stays 37; an empty table gets 0.
Outcome SystemRows(const Database& db) {
  auto statement = db.Prepare("INSERT OR REPLACE INTO tblDBVersion (DBVersionName, DBVersionTag) VALUES (?1, ?2)");
  if (!statement) return db.LastOutcome();
  if (!statement->BindText(1, kSetName) || !statement->BindText(2, kSchemaVersion) ||
      statement->Step() == Statement::StepResult::kError) {
    return db.LastOutcome();
  }
  return db.Run(
      "INSERT INTO tblRovuInstMaxID (MaxID) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM tblRovuInstMaxID);"
      "INSERT INTO tblRovuGertMaxID (MaxID) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM tblRovuGertMaxID);");
}

Outcome ApplyInTransaction(const Database& db, std::string_view file) {
  // The views go first, so that no table rebuilt below is named by one.
  for (const View& view : kViews) {
    if (file != view.file) continue;
    if (Outcome dropped = db.Run("DROP VIEW IF EXISTS " + Quoted(view.name)); !dropped.ok()) return dropped;
  }
  // Tables come before the views that select from them, and before SystemRows, which inserts into
  // three of them.
  for (const Table& table : kTables) {
    if (file != table.file) continue;
    if (Outcome outcome = MendTable(db, table); !outcome.ok()) return outcome;
  }
  for (const View& view : kViews) {
    if (file != view.file) continue;
    if (Outcome made = db.Run("CREATE VIEW " + Quoted(view.name) + " AS " + view.select); !made.ok()) return made;
  }
  return file == kSys ? SystemRows(db) : Outcome{};
}

}  // namespace

// These spans point at constants that last as long as the program, so callers may keep them.
std::span<const SetFile> SetFiles() { return kSetFiles; }
std::span<const Table> Tables() { return kTables; }
std::span<const View> Views() { return kViews; }

// For "1.6.1" the last point splits off "1.6" and "1". "1.6.10" fails on its "10", "1.6" on its
// "1", and a tag without a point fails at once. The parts are written out here and not taken from
// kSchemaVersion, so the two must change together.
bool IsCurrentVersion(std::string_view tag) {
  const std::size_t point = tag.rfind('.');
  return point != std::string_view::npos && tag.substr(0, point) == "1.6" && tag.substr(point + 1) == "1";
}

Outcome ApplySchema(const Database& db, std::string_view file) {
  // IMMEDIATE takes the write lock before the layout is read, so no other connection can change a
  // table between the comparison and the change. SQLite does not nest BEGIN, so the caller must
  // not have a transaction open on this connection.
  if (Outcome begun = db.Run("BEGIN IMMEDIATE"); !begun.ok()) return begun;
  Outcome outcome = ApplyInTransaction(db, file);
  if (!outcome.ok()) {
    // The rollback's own outcome is dropped so that the caller learns what went wrong first.
    static_cast<void>(db.Run("ROLLBACK"));
    return outcome;
  }
  return db.Run("COMMIT");
}

// Opens no transaction of its own: inside a caller's transaction the journal row is kept or undone
// together with the change it reports. The table has no key, so repeated changes to one item each
// add a row. Its name carries no alias, so the connection must reach tblUpdateExch as its main or
// an attached file.
Outcome WriteJournalRow(const Database& db, std::string_view table, std::int64_t item_id, std::string_view action) {
  auto statement = db.Prepare(
      "INSERT INTO tblUpdateExch(UpdTableName,UpdItemID,UpdAction,UpdSource,UpdTarget) VALUES (?1, ?2, ?3, 'SERVER', "
      "'ORLAN')");
  if (!statement) return db.LastOutcome();
  if (!statement->BindText(1, table) || !statement->BindInt64(2, item_id) || !statement->BindText(3, action) ||
      statement->Step() == Statement::StepResult::kError) {
    return db.LastOutcome();
  }
  return {};
}

}  // namespace kelo::controller::data

/*
 * Copies chosen instruments and what belongs to them from the ODBC database into a new SQLite file
 * for another site. The constructor reads the site kind and the export entry, AddInstrument
 * collects numbers, and Run does the work in stages. It makes a hidden temporary file, copies the
 * records, adds pictures and documents named in those records, writes the data set items and
 * markers, and gives the file its final name. The site kind decides which tables, rows and markers
 * are used. An export that stops on the way leaves no file, as the destructor removes the
 * temporary one.
 */
#include "programs/orlan/integration/transfer_export.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "programs/orlan/core/text_helpers.h"

namespace kelo::orlan {
namespace {

using controller::odbc::BoundValues;
using controller::odbc::OdbcRows;

// Refusals by SQLite are logged at the first level as "code:message"; failures of the export
// itself, such as a bad entry or a folder it cannot write to, at the second.
constexpr int kTransferErrorLevel = 101;
constexpr int kExportErrorLevel = 1001;

// Follows the time zone of the process. Both formats in use give 19 characters, well within the
// buffer.
std::string LocalTime(std::time_t now, const char* format) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[64] = {};
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Dates become TEXT because SQLite has no date type. The return after the switch covers a value
// outside the enumeration.
const char* SqliteType(OdbcRows::Kind kind) {
  switch (kind) {
    case OdbcRows::Kind::kInteger:
    case OdbcRows::Kind::kBool:
      return "INTEGER";
    case OdbcRows::Kind::kDouble:
      return "REAL";
    case OdbcRows::Kind::kBlob:
      return "BLOB";
    case OdbcRows::Kind::kText:
    case OdbcRows::Kind::kDate:
      return "TEXT";
  }
  return "TEXT";
}

// Makes a column name usable as an SQL identifier whatever it contains; an inner quote is doubled,
// so a"b becomes "a""b".
std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Parts of the names of columns that hold a credential (a password, its
// validator, a PIN, a secret or token), compared in lower case. No
// importing site reads them from a transfer file, so the export leaves
// them empty: a users' table that travels carries nobody's credential.
constexpr const char* kCredentialNameParts[] = {"password", "passwd", "pwvalidator", "secret", "token"};
constexpr std::string_view kPinSuffix = "pin";

// The listed parts match anywhere in the name, "pin" only at its end: UserPIN is caught, while a
// name that merely contains those letters further forward is not. The cast to unsigned char is
// needed because tolower is undefined for negative values.
bool IsCredentialColumn(const std::string& name) {
  std::string lower;
  std::transform(name.begin(), name.end(), std::back_inserter(lower),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The length is tested first, since the subtraction would wrap around for a name shorter than
  // the suffix.
  if (lower.size() >= kPinSuffix.size() && lower.compare(lower.size() - kPinSuffix.size(), kPinSuffix.size(), kPinSuffix) == 0)
    return true;
  return std::any_of(std::begin(kCredentialNameParts), std::end(kCredentialNameParts),
                     [&](const char* part) { return lower.find(part) != std::string::npos; });
}

// Reads the first row only. An unknown column, an empty answer and a NULL all give empty text, so
// a caller cannot tell them apart.
std::string Column(const OdbcRows& rows, const std::string& name) {
  const auto found = std::find(rows.columns.begin(), rows.columns.end(), name);
  if (found == rows.columns.end() || rows.rows.empty()) return {};
  return rows.rows[0][static_cast<std::size_t>(found - rows.columns.begin())].value_or("");
}

// No value means that the file could not be opened; an empty file gives an empty string.
std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Reads all that Run needs from the settings and the export entry. Each early return logs its
// reason and skips entry_read_, after which Run refuses to start.
TransferFileExport::TransferFileExport(controller::odbc::OdbcConnection& connection,
                                       const kelo::sqlite::Database* settings, TransferFolders folders, int ext_out_id,
                                       JobLog log, std::time_t now)
    : connection_(connection), folders_(std::move(folders)), log_(std::move(log)) {
  // The flag must match exactly: neither blanks nor letter case are adjusted.
  const std::string version = QuerySystemSetting(settings, "VERSION_FLAG", log_);
  if (version == "VOVIZU") {
    site_ = SiteKind::kCentre;
  } else if (version == "VUR") {
    site_ = SiteKind::kUnit;
  } else {
    Log(kExportErrorLevel, "Systemfehler: Systemeintrag VERSION_FLAG ungültig!");
    return;
  }
  const auto entry = connection_.ExecuteBoundQuery("SELECT * FROM tblExtOut WHERE ExtOutID=?;", {std::to_string(ext_out_id)});
  // A failed query and an entry that does not exist are told apart in the log.
  if (!entry) {
    Log(kExportErrorLevel, "Systemfehler: Zugriff Exporteintrag!");
    return;
  }
  if (entry->rows.empty()) {
    Log(kExportErrorLevel, "Systemfehler: ungültiger Exporteintrag!");
    return;
  }
  entry_read_ = true;
  description_ = Column(*entry, "ExtOutDescription");
  user_text_ = Column(*entry, "ExtOutUserText");
  remark_ = Column(*entry, "ExtOutRemark");
  recipient_unit_ = Column(*entry, "ExtOutUnit");
  const std::string name = Column(*entry, "ExtOutName");
  const std::string first_name = Column(*entry, "ExtOutFirstName");
  // The blank goes in only between two names: "Huber" and "Eva" give "Huber Eva", and one name
  // alone stays without a stray blank.
  recipient_ = !name.empty() && !first_name.empty() ? name + " " + first_name : name + first_name;
  // Both texts come from the same moment, so the file name agrees with the stamp inside. The
  // second form avoids the blank and the colons.
  time_stamp_ = LocalTime(now, "%Y-%m-%d %H:%M:%S");
  file_time_ = LocalTime(now, "%Y-%m-%d_%H-%M-%S");
  unit_name_ = QuerySystemSetting(settings, "UNIT_NAME", log_);
  // The importing site computes this sum again from the stored items, so the order of the four
  // texts must not change, and the members must reach WriteDatasetInfo as they are here.
  check_sum_ = Md5Hex(time_stamp_ + user_text_ + unit_name_ + description_);
}

// A file that never became complete is removed.
TransferFileExport::~TransferFileExport() {
  // The database is closed before its file is deleted. After a successful Finish temporary_ is
  // empty, so the finished file stays.
  transfer_.reset();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

// CopyRecords runs once for each number in the list, so a repeated one would put the same rows
// into the file twice. The order of adding is kept.
bool TransferFileExport::AddInstrument(int instrument_id) {
  if (std::find(instruments_.begin(), instruments_.end(), instrument_id) != instruments_.end()) return false;
  instruments_.push_back(instrument_id);
  return true;
}

// The return value names the stage that failed, with 0 for success. The order is fixed: pictures
// and documents are looked up in the rows CopyRecords wrote, and Finish closes the database, so
// nothing can be written after it.
int TransferFileExport::Run() {
  if (!valid()) return 1;
  if (!CreateFile()) return 1;
  if (!CopyRecords()) return 2;
  if (!StorePictures()) return 3;
  if (!StoreDocuments()) return 4;
  if (!WriteDatasetInfo() || !Finish()) return 5;
  return 0;
}

bool TransferFileExport::CreateFile() {
  // The error is not looked at here; if the folder is missing, mkstemp fails next and that is
  // logged.
  std::error_code error;
  std::filesystem::create_directories(folders_.exports, error);
  // Made by this account alone, and under a name no other export takes.
  std::string pattern = (folders_.exports / ("." + file_time_ + "-XXXXXX")).string();
  // mkstemp replaces the six X in place, hence the writable buffer. It creates the file with mode
  // 0600, and the finished file keeps that mode because Finish only gives it another name.
  const int file = ::mkstemp(pattern.data());
  if (file < 0) {
    Log(kExportErrorLevel, "Transfer file not made in " + folders_.exports.string());
    return false;
  }
  ::close(file);
  // Recorded as soon as the file exists, so the destructor can remove it after a failure in any
  // later step.
  temporary_ = pattern;
  transfer_ = std::make_unique<controller::data::ManagedDB>(temporary_.string(), "transfer", false, log_);
  if (transfer_->OpenFile("") != 0) return false;
  bool made = CreateTableLike("tblInstruments") && CreateTableLike("tblInstrFiles") &&
              Run("CREATE TABLE tblPicBin (PicName TEXT, PicData BLOB);") &&
              Run("CREATE TABLE tblDocBin (DocPath TEXT, DocData BLOB);") &&
              Run("CREATE TABLE tblDataset (Item TEXT, Value TEXT);");
  if (site_ == SiteKind::kUnit) made = made && CreateTableLike("tblUser") && CreateTableLike("tblInstHistory");
  return made;
}

// Takes names and types of the columns from the source database, so the copy follows its layout.
// One row is enough, as only the columns are used. The table name goes into the SQL unquoted and
// must be a fixed name, as it is in the calls here.
bool TransferFileExport::CreateTableLike(const std::string& table) {
  const auto rows = connection_.ExecuteQuery("SELECT * FROM " + table + " LIMIT 1;");
  if (!rows || rows->columns.empty()) {
    Log(kExportErrorLevel, "Transfer file: no columns of " + table);
    return false;
  }
  std::string create = "CREATE TABLE " + table + " (";
  for (std::size_t i = 0; i < rows->columns.size(); ++i) {
    // Two columns give, for example, CREATE TABLE tblUser ("UserID" INTEGER, "UserName" TEXT);
    create += (i == 0 ? "" : ", ") + Quoted(rows->columns[i]) + " " + SqliteType(rows->kinds[i]);
  }
  return Run(create + ");");
}

bool TransferFileExport::CopyRecords() {
  // One transaction around the copies spares SQLite a commit for each row and lets a failure undo
  // them together.
  if (!Run("BEGIN TRANSACTION;")) return false;
  const bool unit = site_ == SiteKind::kUnit;
  bool copied = true;
  for (const int instrument : instruments_) {
    const BoundValues id = {std::to_string(instrument)};
    // After a failure the remaining copies are skipped. A unit passes on only files whose creator
    // number is above zero, and the history as well; a centre passes on all files of the
    // instrument but no history.
    copied = copied && CopyRows("tblInstruments", "SELECT * FROM tblInstruments WHERE InstrID = ?;", id) &&
             CopyRows("tblInstrFiles",
                      unit ? "SELECT * FROM tblInstrFiles WHERE fkIstrID = ? AND fkInstrFileCreationPersID > 0;"
                           : "SELECT * FROM tblInstrFiles WHERE fkIstrID = ?;",
                      id) &&
             (!unit || CopyRows("tblInstHistory", "SELECT * FROM tblInstHistory WHERE fkInstrID = ?;", id));
  }
  // The users are copied complete, whether or not an instrument refers to them.
  if (unit) copied = copied && CopyRows("tblUser", "SELECT * FROM tblUser;", {});
  // Run stands before "&& copied" so that the transaction is ended in either case: after a failed
  // copy ROLLBACK is executed and the result is still false.
  copied = Run(copied ? "END TRANSACTION;" : "ROLLBACK;") && copied;
  // The travelling users are marked as deleted in the file; the source database is not changed.
  return copied && (!unit || Run("UPDATE tblUser SET UserDeleted = 1;"));
}

// Values are inserted by position, so the query must return its columns in the order of the table
// that CreateTableLike made. Both use SELECT * for that reason.
bool TransferFileExport::CopyRows(const std::string& table, const std::string& query, const BoundValues& values) {
  const auto rows = connection_.ExecuteBoundQuery(query, values);
  if (!rows) return false;
  // Finding no rows is a success: an instrument may have no files or history.
  if (rows->rows.empty()) return true;
  std::string insert = "INSERT INTO " + table + " VALUES (";
  // Adds one placeholder per column; three columns give VALUES (?,?,?).
  for (std::size_t i = 0; i < rows->columns.size(); ++i) insert += i == 0 ? "?" : ",?";
  kelo::sqlite::Outcome failure;
  auto statement = transfer_->Prepare(insert + ");", failure);
  if (!statement) {
    Log(kTransferErrorLevel, std::to_string(failure.primary()) + ":" + failure.message);
    return false;
  }
  // Decided once per column, not again for each row.
  std::vector<bool> credential;
  for (const std::string& column : rows->columns) credential.push_back(IsCredentialColumn(column));
  for (const auto& row : rows->rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int index = static_cast<int>(i + 1);
      const bool cleared = i < credential.size() && credential[i];
      // Values are bound as text, and SQLite converts numbers by the declared column type. In a
      // credential column a value becomes empty text, while NULL stays NULL. Placeholders count
      // from 1, hence the index i + 1.
      if (!(row[i] ? statement->BindText(index, cleared ? std::string() : *row[i]) : statement->BindNull(index)))
        return false;
    }
    if (statement->Step() != kelo::sqlite::Statement::StepResult::kDone) {
      const auto outcome = transfer_->LastOutcome();
      Log(kTransferErrorLevel, std::to_string(outcome.primary()) + ":" + outcome.message);
      return false;
    }
    // The statement must be reset before the next row can be bound to it.
    statement->Reset();
  }
  return true;
}

bool TransferFileExport::StorePictures() {
  kelo::controller::data::ManagedDB& file = *transfer_;
  // For a unit, pictures of instruments without a creator number above zero stay out. DISTINCT
  // stores a picture once when several instruments share it.
  auto names = file.Prepare(site_ == SiteKind::kUnit
                                ? "SELECT DISTINCT InstrPicturePath FROM tblInstruments WHERE fkInstrCreationPersID > 0;"
                                : "SELECT DISTINCT InstrPicturePath FROM tblInstruments;");
  if (!names) return false;
  // The names are collected before the first insert, so the file is not written while the query
  // still steps through it.
  std::vector<std::string> pictures;
  while (names->Step() == kelo::sqlite::Statement::StepResult::kRow) {
    const kelo::sqlite::ColumnValue value = names->Column(0);
    if (value.kind() == kelo::sqlite::ColumnValue::Kind::kText && !value.text().empty()) pictures.push_back(value.text());
  }
  for (const std::string& name : pictures) {
    // A name with a slash or backslash is taken as a path of its own; a bare name goes to
    // find_picture. Without that callback the path is empty, and StoreFile leaves the picture out.
    const bool has_folder = name.find_first_of("/\\") != std::string::npos;
    const std::filesystem::path picture = has_folder ? std::filesystem::path(name)
                                          : folders_.find_picture ? folders_.find_picture(name)
                                                                  : std::filesystem::path();
    if (!StoreFile("INSERT INTO tblPicBin VALUES (?,?);", name, picture)) return false;
  }
  return true;
}

bool TransferFileExport::StoreDocuments() {
  // Grouping by name and folder stores a document once even if several instruments refer to it.
  auto documents = transfer_->Prepare(
      "SELECT InstrFileID,InstrFileName, InstrFilePath FROM tblInstrFiles GROUP BY InstrFileName,InstrFilePath;");
  if (!documents) return false;
  std::vector<std::filesystem::path> files;
  while (documents->Step() == kelo::sqlite::Statement::StepResult::kRow) {
    const auto name = documents->Column(1);
    const auto folder = documents->Column(2);
    if (name.kind() != kelo::sqlite::ColumnValue::Kind::kText) continue;
    // Folder and name are joined without a separator, so the folder text has to end with one. If
    // the result is no file, the name is looked for in the documents folder.
    const std::string in_folder = (folder.kind() == kelo::sqlite::ColumnValue::Kind::kText ? folder.text() : "") + name.text();
    std::error_code error;
    files.push_back(std::filesystem::is_regular_file(in_folder, error) ? std::filesystem::path(in_folder)
                                                                       : folders_.documents / name.text());
  }
  for (const auto& file : files) {
    if (!StoreFile("INSERT INTO tblDocBin VALUES (?,?);", file.string(), file)) return false;
  }
  return true;
}

// A missing file is left out; false only when the transfer file refused it.
bool TransferFileExport::StoreFile(const char* insert, const std::string& name, const std::filesystem::path& file) {
  std::error_code error;
  // The form with an error code does not throw, so a path that cannot be examined counts as
  // missing.
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) return true;
  const std::optional<std::string> bytes = FileBytes(file);
  if (!bytes) return true;
  return InsertPair(insert, name, *bytes, true);
}

// Writes eight items, then the markers of the site kind, then the record type as the ninth item.
bool TransferFileExport::WriteDatasetInfo() {
  const std::pair<const char*, const std::string*> items[] = {
      {"Bezeichnung", &description_}, {"Bemerkung", &remark_},     {"Herkunft", &unit_name_},
      {"Urheber", &user_text_},       {"Empfänger", &recipient_},  {"Einheit", &recipient_unit_},
      {"Zeitstempel", &time_stamp_},  {"Prüfsumme", &check_sum_}};
  bool written = true;
  // The write stands before "&& written", so the remaining items are still tried after one has
  // failed.
  for (const auto& [item, value] : items) written = WriteDatasetItem(item, *value) && written;
  if (site_ == SiteKind::kCentre) {
    // These updates replace a centre's own creator, set, status, expiry and creation values, so
    // instrument 7 leaves with creator -1, set -2 and status 1. The chain stops at the first
    // failure, and the closing "&& written" keeps an earlier one. The stamp can be pasted in
    // because LocalTime puts no quote into it.
    written = Run("UPDATE tblInstruments SET fkInstrCreationPersID = -1;") &&
              Run("UPDATE tblInstruments SET fkInstrSet = -2;") && Run("UPDATE tblInstruments SET fkInstrStatID = 1;") &&
              Run("UPDATE tblInstruments SET InstrExpiryDate = NULL;") &&
              Run("UPDATE tblInstrFiles SET fkInstrFileCreationPersID = -2;") &&
              Run("UPDATE tblInstruments SET InstrCreationTS ='" + time_stamp_ + "';") && written;
  } else {
    written = Run("UPDATE tblInstHistory SET fkExtOutID = 0;") && Run("UPDATE tblInstruments SET fkInstrSet = -3;") &&
              written;
  }
  return WriteDatasetItem("Satzart", site_ == SiteKind::kCentre ? "VovIzu-Export" : "VUR-LSE-Export") && written;
}

bool TransferFileExport::WriteDatasetItem(const std::string& item, const std::string& value) {
  return InsertPair("INSERT INTO tblDataset VALUES (?,?);", item, value, false);
}

// Binding the value as a blob keeps file contents byte for byte, zero bytes included. Preparing,
// binding and stepping share one failure path, which logs the last outcome of the database.
bool TransferFileExport::InsertPair(const char* insert, const std::string& text, const std::string& value, bool blob) {
  auto statement = transfer_->Prepare(insert);
  if (statement && statement->BindText(1, text) && (blob ? statement->BindBlob(2, value) : statement->BindText(2, value)) &&
      statement->Step() == kelo::sqlite::Statement::StepResult::kDone) {
    return true;
  }
  const auto outcome = transfer_->LastOutcome();
  Log(kTransferErrorLevel, std::to_string(outcome.primary()) + ":" + outcome.message);
  return false;
}

// The complete file takes the first free name of its second.
bool TransferFileExport::Finish() {
  // The database must be closed first, so that the file is complete when it appears under its
  // final name.
  transfer_.reset();
  for (int counter = 0; counter < 1000; ++counter) {
    // The first try has no suffix, then _1 to _999 follow: 2026-01-01_12-00-00.sdt, then
    // 2026-01-01_12-00-00_1.sdt.
    const std::string suffix = counter == 0 ? std::string() : "_" + std::to_string(counter);
    const std::filesystem::path name = folders_.exports / (file_time_ + suffix + ".sdt");
    // link fails when the name is taken, where rename would replace the other export. Checking and
    // claiming are thus one step, even with two exports at the same moment. It needs both names on
    // one file system, which is why the temporary file lies in the exports folder.
    if (::link(temporary_.c_str(), name.c_str()) == 0) {
      ::unlink(temporary_.c_str());
      temporary_.clear();
      path_ = name;
      return true;
    }
    // Only a taken name is worth another try; other errors would come again with the next suffix.
    if (errno != EEXIST) break;
  }
  Log(kExportErrorLevel, "Transfer file not named in " + folders_.exports.string());
  return false;
}

// Needs transfer_ to be open, so it can be used only between CreateFile and Finish.
bool TransferFileExport::Run(const std::string& sql) {
  const kelo::sqlite::Outcome outcome = transfer_->Run(sql);
  if (outcome.ok()) return true;
  Log(kTransferErrorLevel, std::to_string(outcome.primary()) + ":" + outcome.message);
  return false;
}

void TransferFileExport::Log(int level, const std::string& text) const {
  // An export may be made without a log; calling an empty std::function would throw.
  if (log_) log_(level, text);
}

}  // namespace kelo::orlan

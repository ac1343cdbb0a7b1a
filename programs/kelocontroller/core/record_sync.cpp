/*
 * Writes records into tblProcess and keeps PramixRecordList in step, so that finished records are
 * not fetched again. RecordsToSync filters a list of paths by the finished mark. WriteRecord
 * checks the data first, then, inside one transaction, looks the process up by its lower-case path
 * and inserts or updates it, finding or making the device on an insert. From SelectFirst, a
 * missing optional is treated as a failed query and an empty value as no row; the helpers pass
 * that difference on, so the two must not be merged.
 */
#include "programs/kelocontroller/core/record_sync.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "programs/kelocontroller/core/sync_sql.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::ColumnValue;

// Stands in for an empty date, so that a record without an end still gets a text in the columns'
// format.
constexpr char kNoTime[] = "1970-11-30 00:00:00";

// Only the column is lowered here, so ?2 must arrive in lower case already.
constexpr char kRecordDone[] =
    "SELECT 1 FROM PramixRecordList WHERE PramixKey=?1 AND lower(PramixFullPath)=?2 AND PramixProcEnd>0;";
constexpr char kProcessOf[] = "SELECT ProcID FROM tblProcess WHERE ProcDatafile=?1 ORDER BY ProcID;";
constexpr char kDeviceByKey[] = "SELECT DevID FROM tblDevices WHERE DevKeloID=?1 ORDER BY DevID;";
constexpr char kDeviceWaiting[] =
    "SELECT DevID FROM tblDevices WHERE DevName=?1 AND DevKeloID='pleaseupdate' ORDER BY DevID;";
// nullif stores an empty key as NULL, so a device without a key does not carry '' as one.
constexpr char kInsertDevice[] =
    "INSERT INTO tblDevices(DevName,DevSerial,DevLocation,DevKeloVersion,DevCycleCount,DevClass,DevKeloID)"
    " VALUES(?1,?2,?3,?4,?5,?6,nullif(?7,''));";
// A device first seen in a synchronisation waits, deleted, for the device
// stage to list it.
constexpr char kInsertListedDevice[] =
    "INSERT INTO tblDevices(DevName,DevSerial,DevLocation,DevKeloVersion,DevCycleCount,DevClass,DevKeloID,DevDeleted)"
    " VALUES(?1,?2,?3,?4,?5,?6,nullif(?7,''),1);";
constexpr char kPersonOf[] = "SELECT UserID FROM tblUser WHERE UserText=?1 ORDER BY UserID;";
// The values are bound by position: a change to this column list needs the same change in
// InsertContent.
constexpr char kInsertProcess[] =
    "INSERT INTO tblProcess(ProcKeloID,ProcDeviceCycleID,ProcDatafile,ProcPDFFile,fkProcOutcome,fkProcClearing,"
    "fkProcStatus,ProcStart,ProcEnd,ProcProgram,ProcRemarks,ProcCreatedTS,fkProcDeviceID,fkProcPersID)"
    " VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14);";
// End, status, outcome and clearing are left out because a started record has none yet;
// UpdateContent can set them later.
constexpr char kInsertStarted[] =
    "INSERT INTO tblProcess(ProcKeloID,ProcDeviceCycleID,ProcDatafile,ProcStart,ProcProgram,ProcRemarks,"
    "ProcCreatedTS,fkProcDeviceID) VALUES(?1,?2,?3,?4,?5,?6,?7,?8);";
// The evaluation only when ?8 says so.
constexpr char kUpdateProcess[] =
    "UPDATE tblProcess SET ProcKeloID=?1,fkProcClearing=?2,fkProcStatus=?3,ProcEnd=?4,ProcCreatedTS=?5,"
    "fkProcOutcome=CASE WHEN ?8 THEN ?7 ELSE fkProcOutcome END WHERE ProcID=?6;";
constexpr char kMarkFinished[] = "UPDATE PramixRecordList SET PramixProcEnd=1 WHERE PramixFullPath=?1;";
constexpr char kListFinished[] =
    "INSERT INTO PramixRecordList(PramixKey,PramixFullPath,PramixProcEnd) VALUES(?1,?2,1);";
constexpr char kListStarted[] = "INSERT INTO PramixRecordList(PramixKey,PramixFullPath) VALUES(?1,?2);";

// Folds A to Z alone; bytes of other letters, umlauts included, pass unchanged, so the result does
// not depend on the locale.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The whole text must be one number within low and high: "07" gives 7, while "7x", " 7" and an
// empty text give none, as does a number too large for int.
std::optional<int> Field(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// The month must be checked to be 1 to 12 before the call, as it indexes the array. February has
// 29 days in 2000 and 2024, 28 in 1900 and 2023.
int DaysIn(int month, int year) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The pieces of "a<sep>b<sep>c", exactly three.
std::optional<std::array<std::string_view, 3>> Three(std::string_view text, char separator) {
  const std::size_t first = text.find(separator);
  // A missing first separator is carried on as npos, so the next test rejects one, two and four
  // pieces alike. Pieces may be empty: "1..3" passes here and fails later in Field.
  const std::size_t second = first == std::string_view::npos ? first : text.find(separator, first + 1);
  if (second == std::string_view::npos || text.find(separator, second + 1) != std::string_view::npos)
    return std::nullopt;
  return std::array<std::string_view, 3>{text.substr(0, first), text.substr(first + 1, second - first - 1),
                                         text.substr(second + 1)};
}

ColumnValue Value(const CKeloData& data, std::string_view id) { return Text(data.GetValue(id)); }

// What the record's rows are made of, read and checked before any write.
struct RecordRows {
  std::string path;
  std::string start;
  std::string end;
};

// Returns what is wrong with the data, or nothing once rows is filled.
std::optional<std::string> ReadRows(const CKeloData& data, RecordRows& rows) {
  if (data.Count() == 0) return "no record data";
  rows.path = RecordPath(data.At(0)->name);
  // A path that ends in a backslash has no file name and so an empty key.
  if (RecordKey(rows.path).empty()) return "a record without its file";
  const std::optional<std::string> start = ToSqlDateTime(data.GetValue("4"));
  const std::optional<std::string> end = ToSqlDateTime(data.GetValue("5"));
  if (!start || !end) return "impossible dates '" + data.GetValue("4") + "', '" + data.GetValue("5") + "'";
  rows.start = *start;
  rows.end = *end;
  return std::nullopt;
}

std::optional<std::int64_t> Id(const std::optional<ColumnValue>& found) {
  if (found && found->kind() == ColumnValue::Kind::kInteger) return found->integer();
  return std::nullopt;
}

// The record's device: by its key, else a row of its name waiting for a
// key, else a new row. None on failure.
std::optional<std::int64_t> DeviceOf(const kelo::sqlite::Database& database, const CKeloData& data, bool listed) {
  const std::string key = data.GetValue("DevKeloID");
  const ColumnValue name = Value(data, "D4");
  for (const auto& [sql, value] : {std::pair{kDeviceByKey, Text(key)}, std::pair{kDeviceWaiting, name}}) {
    // This compares addresses, not text, which works because the pair holds a pointer to the same
    // array. An empty key is skipped, so that it cannot match some unrelated row.
    if (sql == kDeviceByKey && key.empty()) continue;
    const std::optional<ColumnValue> found = SelectFirst(database, sql, {value});
    if (!found) return std::nullopt;
    if (const std::optional<std::int64_t> id = Id(found)) return id;
  }
  if (!RunBound(database, listed ? kInsertListedDevice : kInsertDevice,
                {name, Value(data, "D10"), Value(data, "D9"), Value(data, "D7"), Value(data, "D12"),
                 Value(data, "D19"), Text(key)}))
    return std::nullopt;
  // Must follow the insert directly, since another insert on this connection would change the
  // answer.
  return database.LastInsertRowId();
}

// 0 stands for no person, given for an empty user text and for a user not in the table; none means
// that the query failed.
std::optional<std::int64_t> PersonOf(const kelo::sqlite::Database& database, const CKeloData& data) {
  const std::string user = data.GetValue("C6");
  if (user.empty()) return 0;
  const std::optional<ColumnValue> found = SelectFirst(database, kPersonOf, {Text(user)});
  if (!found) return std::nullopt;
  return Id(found).value_or(0);
}

bool MarkFinished(const kelo::sqlite::Database& database, const std::string& path) {
  if (!RunBound(database, kMarkFinished, {Text(path)})) return false;
  // SQLite counts the rows an UPDATE matched even if their values stay the same, so a record
  // already marked finished is not listed a second time. Changes must be read before another
  // statement runs.
  return database.Changes() > 0 || RunBound(database, kListFinished, {Text(RecordKey(path)), Text(path)});
}

bool InsertContent(const kelo::sqlite::Database& database, const CKeloData& data, const RecordRows& rows,
                   const RecordWrite& write) {
  // Decides two things: a device made for an ended record is not marked deleted, and the record is
  // listed without the finished mark, so that its content is still wanted.
  const bool ended = write.kind == RecordWriteKind::kEnded;
  const std::optional<std::int64_t> device = DeviceOf(database, data, !ended);
  // Left empty when the device failed, so the single test of person below also covers the use of
  // *device.
  const std::optional<std::int64_t> person = device ? PersonOf(database, data) : std::nullopt;
  return person &&
         RunBound(database, kInsertProcess,
                  {Value(data, "8"), Value(data, "D12"), Text(rows.path), Text(PdfPath(rows.path)),
                   Number(ProcessOutcome(data.GetValue("C4"))),
                   Number(ProcessClearing(data.GetValue("C5"))),
                   Number(ProcessStatus(data.GetValue("7"))), Text(rows.start), Text(rows.end),
                   Value(data, "9"), Value(data, "10"), Text(write.now), Number(*device),
                   Number(*person)}) &&
         (ended ? RunBound(database, kListStarted, {Text(RecordKey(rows.path)), Text(rows.path)})
                : MarkFinished(database, rows.path));
}

bool UpdateContent(const kelo::sqlite::Database& database, const CKeloData& data, const RecordRows& rows,
                   const RecordWrite& write, std::int64_t process) {
  // While the main program releases, its evaluation is the process's; an
  // ended record's notification carries none.
  const bool outcome = !write.remote_release && write.kind != RecordWriteKind::kEnded;
  return RunBound(database, kUpdateProcess,
                  {Value(data, "8"), Number(ProcessClearing(data.GetValue("C5"))),
                   Number(ProcessStatus(data.GetValue("7"))), Text(rows.end), Text(write.now),
                   Number(process), Number(ProcessOutcome(data.GetValue("C4"))),
                   Number(outcome ? 1 : 0)}) &&
         MarkFinished(database, rows.path);
}

bool InsertStarted(const kelo::sqlite::Database& database, const CKeloData& data, const RecordRows& rows,
                   const RecordWrite& write) {
  // A device made at a record's start is inserted as an ordinary one, not as deleted.
  const std::optional<std::int64_t> device = DeviceOf(database, data, false);
  return device &&
         RunBound(database, kInsertStarted,
                  {Value(data, "8"), Value(data, "D12"), Text(rows.path), Text(rows.start), Value(data, "9"),
                   Value(data, "10"), Text(write.now), Number(*device)}) &&
         RunBound(database, kListStarted, {Text(RecordKey(rows.path)), Text(rows.path)});
}

RecordWriteResult Failed(const kelo::sqlite::Database& database) { return {DatabaseFailure(database), false, false}; }

}  // namespace

// "5.3.2024 7:08:09" becomes "2024-03-05 07:08:09", and "5.3.2024" alone gets midnight. Each field
// is range checked, so "29.2.2023" gives none.
std::optional<std::string> ToSqlDateTime(const std::string& text) {
  if (text.empty()) return std::string(kNoTime);
  const std::size_t blank = text.find(' ');
  const std::string_view day_part = std::string_view(text).substr(0, blank);
  const std::string_view time_part =
      blank == std::string::npos ? std::string_view("0:0:0") : std::string_view(text).substr(blank + 1);
  const auto date = Three(day_part, '.');
  const auto time = Three(time_part, ':');
  if (!date || !time) return std::nullopt;
  const std::optional<int> year = Field((*date)[2], 1000, 9999);
  const std::optional<int> month = Field((*date)[1], 1, 12);
  // Month and year must be known to be valid before DaysIn is called for the day.
  if (!year || !month) return std::nullopt;
  const std::optional<int> day = Field((*date)[0], 1, DaysIn(*month, *year));
  const std::optional<int> hour = Field((*time)[0], 0, 23);
  const std::optional<int> minute = Field((*time)[1], 0, 59);
  const std::optional<int> second = Field((*time)[2], 0, 59);
  if (!day || !hour || !minute || !second) return std::nullopt;
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%04d-%02d-%02d %02d:%02d:%02d", *year, *month, *day, *hour, *minute,
                *second);
  return std::string(formatted);
}

// The match is exact: "abgebrochen" or an empty text gives 0, and the two functions below treat
// unknown texts the same way.
int ProcessStatus(const std::string& text) {
  if (text == "Zyklus beendet") return 1;
  return text == "Abgebrochen" ? 2 : 0;
}

int ProcessOutcome(const std::string& text) {
  if (text == "In Ordnung") return 1;
  return text == "Nicht in Ordnung" ? 2 : 0;
}

int ProcessClearing(const std::string& text) {
  if (text == "ja") return 1;
  return text == "nein" ? 2 : 0;
}

std::string RecordPath(const std::string& data_file) { return Lower(data_file); }

std::string PdfPath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t folder = path.find_last_of("\\/");
  // A dot before the last separator belongs to a folder, so "d:\a.vsf\rec" stays as it is. The
  // extension is compared in lower case, which is why callers pass a path from RecordPath.
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder) || path.substr(dot) != ".vsf")
    return path;
  return path.substr(0, dot) + ".pdf";
}

std::string RecordKey(const std::string& path) {
  // Only a backslash separates folders here: "C:\Data\A.VSF" gives "a.vsf", and a path without one
  // is the key as a whole.
  const std::size_t slash = path.rfind('\\');
  return Lower(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::optional<std::vector<std::string>> RecordsToSync(const kelo::sqlite::Database& database,
                                                      const std::vector<std::string>& paths) {
  std::vector<std::string> wanted;
  for (const std::string& path : paths) {
    const std::optional<ColumnValue> done =
        SelectFirst(database, kRecordDone, {Text(RecordKey(path)), Text(Lower(path))});
    // One failed query gives up the whole list, so that a partial one is not taken for complete.
    if (!done) return std::nullopt;
    // The path is returned in its original spelling; lower case serves the comparison alone.
    if (done->empty()) wanted.push_back(path);
  }
  return wanted;
}

RecordWriteResult WriteRecord(const kelo::sqlite::Database& database, const CKeloData& data, const RecordWrite& write) {
  RecordRows rows;
  // Bad data is turned away before the transaction begins, and bad_input tells the caller that the
  // database is not at fault.
  if (std::optional<std::string> bad = ReadRows(data, rows)) return {std::move(bad), true, false};
  SyncTransaction transaction(database);
  if (!transaction.begun()) return Failed(database);
  // ProcDatafile is compared exactly, so rows are found again only because the inserts store the
  // same lower-case path.
  const std::optional<ColumnValue> found = SelectFirst(database, kProcessOf, {Text(rows.path)});
  if (!found) return Failed(database);
  const std::optional<std::int64_t> process = Id(found);
  bool written = false;
  if (write.kind == RecordWriteKind::kStarted) {
    // Neither a failure nor a write: a repeated start notification changes nothing.
    if (process) return {};
    written = InsertStarted(database, data, rows, write);
  } else {
    // A record written before is updated rather than written twice.
    written = process ? UpdateContent(database, data, rows, write, *process)
                      : InsertContent(database, data, rows, write);
  }
  // The failure text is fetched while the transaction object still exists, as locals are destroyed
  // after the return value is built.
  if (!written || !transaction.Commit()) return Failed(database);
  // -1 tells the caller that the process was inserted by this call.
  return {std::nullopt, false, true, process.value_or(-1)};
}

}  // namespace kelo::controller

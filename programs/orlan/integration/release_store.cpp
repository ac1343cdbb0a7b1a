/*
 * Reads a poked release document and writes its outcome to the database. Store parses and checks
 * everything into one Result before any statement runs, then StoreInTransaction looks up the user
 * and device and writes the load, its instruments and the process row. The order matters, since
 * the load step may create the id that the other two refer to. The first failing write stops the
 * rest, and the transaction is ended with that outcome. Changes to the load and instrument tables
 * are also recorded as rows in tblUpdateExch.
 */
#include "programs/orlan/integration/release_store.h"

#include <charconv>
#include <memory>
#include <utility>
#include <vector>

#include "kits/companion/jobs/xml_reader.h"
#include "platform/text/code_page.h"

namespace kelo::orlan {
namespace {

using controller::CKeloData;
using controller::odbc::BoundValues;

// Leaves OrlanData and ReleaseJob open, because their closing tags come with the tail of the job
// that LoadDocument appends.
constexpr char kLoadDocumentHead[] =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><ReleaseJob>";

// Removes blanks only, not tabs or line ends. For "  ab " first is 2 and the last non-blank is 3,
// so two characters are kept. An all-blank text must return early, as substr would throw for npos.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Makes a missing, malformed or overflowing number equal to 0, so it suits only fields where 0 is
// an acceptable reading.
long long DecimalOrZero(std::string_view text) { return DecimalInteger(text).value_or(0); }

// Null when the entry holds another kind of value. The pointer is borrowed from the list and must
// not outlive it.
const CKeloData* Nested(const CKeloData& list, std::size_t index) {
  const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&list.At(index)->value);
  return nested ? nested->get() : nullptr;
}

// The last group opened by its "Container" value.
const CKeloData* ProcessGroup(const CKeloData& values) {
  const CKeloData* found = nullptr;
  // Entry 0 is not examined as a group. A later match overwrites an earlier one, and null comes
  // back when there is none.
  for (std::size_t i = 1; i < values.Count(); ++i) {
    const CKeloData* group = Nested(values, i);
    if (group && group->Count() > 0 && group->At(0)->name == "Container") found = group;
  }
  return found;
}

// The stored copy of the load: the head and the job from its instruments on.
std::string LoadDocument(std::u16string_view job) {
  const std::string text = text::Utf16ToUtf8(job);
  const auto instruments = text.find("<InstData>");
  return kLoadDocumentHead + (instruments == std::string::npos ? std::string() : text.substr(instruments));
}

}  // namespace

// The whole text has to be a number: "12a" stops at the "a" and is refused, as are "", " 12",
// "+12" and a value too large for long long. A leading minus is accepted.
std::optional<long long> DecimalInteger(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return value;
}

std::optional<std::string> SqlTimestamp(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  // A "d" in the shape demands a digit and any other character must match itself, so the
  // arithmetic below works on digits only.
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  const auto field = [text](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  std::tm parts{};
  // For "2024-03-05 ..." field(0) is 20 and field(2) is 24, which gives 2024 and a tm_year of 124.
  // Months count from 0, hence the 1 taken off below.
  parts.tm_year = field(0) * 100 + field(2) - 1900;
  parts.tm_mon = field(5) - 1;
  parts.tm_mday = field(8);
  parts.tm_hour = field(11);
  parts.tm_min = field(14);
  parts.tm_sec = field(17);
  // A day past its month's end comes back from timegm as another date.
  std::tm normal = parts;
  // timegm rewrites its argument, so a copy is passed and compared. "2023-02-29 10:00:00" comes
  // back as 1 March, the month differs and the text is refused. Hour 24 or second 60 fail the same
  // way, and years before 1900 are excluded by the sign of tm_year.
  const std::time_t seconds = timegm(&normal);
  if (seconds == -1 || normal.tm_year != parts.tm_year || normal.tm_mon != parts.tm_mon ||
      normal.tm_mday != parts.tm_mday || normal.tm_hour != parts.tm_hour || normal.tm_min != parts.tm_min ||
      normal.tm_sec != parts.tm_sec || parts.tm_year < 0) {
    return std::nullopt;
  }
  return std::string(text);
}

// Adds the days to the day of the month and lets mktime carry them over: on 30 January 2024 a
// durability of "5" makes day 35, which becomes "2024-02-04 23:59:59". A durability that is no
// integer counts as 0, so the expiry is the end of today.
std::string ExpiryDateText(std::string_view durability, std::time_t today) {
  std::tm date{};
  localtime_r(&today, &date);
  date.tm_mday += static_cast<int>(DecimalOrZero(durability));
  date.tm_hour = 12;  // away from a daylight-saving change
  std::mktime(&date);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d 23:59:59", &date);
  return text;
}

// Reorders a day.month.year text by its dots and blank: "05.03.2024 14:30:00" gives day "05",
// month "03", year "2024" and becomes "2024-03-05 14:30:00". The pieces are not checked or padded,
// so "5.3.2024" keeps its single digits, and without a time the result ends in a blank. An empty
// text gets a fixed date instead.
std::string ToSqlDateTime(std::string_view text) {
  if (text.empty()) return "1970-11-30 00:00:00";
  const auto blank = text.find(' ');
  const std::string_view time = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  const auto first = text.find('.');
  const std::string_view day = text.substr(0, first);
  const auto second = first == std::string_view::npos ? first : text.find('.', first + 1);
  const std::string_view month =
      first == std::string_view::npos ? std::string_view() : text.substr(first + 1, second - first - 1);
  const auto last = text.rfind('.');
  std::string_view year;
  if (last != std::string_view::npos) {
    year = text.substr(last + 1);
    year = year.substr(0, year.find(' '));
  }
  return std::string(year) + "-" + std::string(month) + "-" + std::string(day) + " " + std::string(time);
}

// Everything taken from one release document. The user and device ids stay 0 until
// StoreInTransaction looks them up; the other numbers are filled while the document is read.
struct ReleaseResultStore::Result {
  struct Instrument {
    long long id = 0;
    long long parent = 0;
    std::string durability;
    long long active_process = 0;
  };
  CKeloData process;
  std::string user;
  long long user_id = 0;
  long long device_id = 0;
  long long process_id = 0;
  long long load_id = 0;
  long long action_state = 0;
  long long is_update = 0;
  std::string load_document;
  // ProcCreatedTS when it is a date; none is stored as NULL.
  std::optional<std::string> created;
  std::vector<Instrument> instruments;

  std::string Value(std::string_view name) const { return process.GetValue(name); }
};

ReleaseResultStore::ReleaseResultStore(controller::odbc::OdbcConnection& connection, JobLog log)
    : connection_(connection), log_(std::move(log)) {}

// Every refusal here happens before the transaction begins, so a rejected document leaves the
// database as it was.
bool ReleaseResultStore::Store(std::u16string_view job) {
  controller::CXmlReader reader(job, controller::JobReadMode::kReleaseResult);
  if (!reader.Parse()) {
    Log(kReleaseErrorLevel, "Fehler beim Lesen der Chargendaten\n");
    return false;
  }
  // A well-formed document of another kind is turned down without a log entry.
  if (reader.result().GetValue("OrlanData") != "ReleaseJob") return false;
  Result result;
  if (const CKeloData* group = ProcessGroup(reader.result())) result.process = *group;
  for (std::size_t i = 0; i < reader.instruments().Count(); ++i) {
    const CKeloData* entry = Nested(reader.instruments(), i);
    if (!entry || reader.instruments().At(i)->name != "Instrument") continue;
    // The instrument ids select the rows to be written, so one bad id refuses the whole result
    // rather than falling back to 0 as the other numbers do.
    const auto id = DecimalInteger(entry->GetValue("InstrID"));
    const auto parent = DecimalInteger(entry->GetValue("fkInstrParent"));
    if (!id || !parent) {
      Log(kReleaseErrorLevel, "Release result refused: instrument ids \"" + entry->GetValue("InstrID") + "\", \"" +
                                  entry->GetValue("fkInstrParent") + "\" are no integers\n");
      return false;
    }
    result.instruments.push_back({*id, *parent, entry->GetValue("InstrDurability"),
                                  DecimalOrZero(entry->GetValue("InstrActProc"))});
  }
  result.user = Trim(result.Value("User"));
  result.process_id = DecimalOrZero(result.Value("ProcID"));
  result.load_id = DecimalOrZero(result.Value("LoadID"));
  result.action_state = DecimalOrZero(result.Value("ActionState"));
  // A missing or unreadable IsUpdate becomes 0, which StoreLoad treats as a new load.
  result.is_update = DecimalOrZero(result.Value("IsUpdate"));
  result.load_document = LoadDocument(job);
  result.created = SqlTimestamp(result.Value("ProcCreatedTS"));
  // A strict server refuses the whole result for a bad date; the result
  // matters more than its stamp.
  if (!result.created)
    Log(kReleaseErrorLevel, "ProcCreatedTS \"" + result.Value("ProcCreatedTS") + "\" is no date: stored empty\n");
  if (!connection_.connected()) {
    Log(kReleaseErrorLevel, "Release result not stored: no database connection\n");
    return false;
  }
  return StoreInTransaction(result);
}

// Works on a copy, because the ids found in the database are added to it. The user text is split
// at its first comma, so "Last, First" gives "Last" and a trimmed "First"; without a comma the
// whole text is the last name.
bool ReleaseResultStore::StoreInTransaction(const Result& given) {
  Result result = given;
  const auto comma = result.user.find(',');
  const std::string last_name = result.user.substr(0, comma);
  const std::string first_name =
      comma == std::string::npos ? std::string() : Trim(std::string_view(result.user).substr(comma + 1));
  if (!connection_.BeginTransaction()) {
    LogDatabaseError();
    return false;
  }
  result.user_id =
      FirstInteger("SELECT UserID FROM tblUser WHERE UserName=? AND UserFirstName=?;", {last_name, first_name});
  // An unknown user is only logged and the release is stored with user id 0. A failed query gives
  // -1 instead and blocks the writes below. The same goes for the device, except that an unknown
  // one is not logged.
  if (result.user_id == 0) Log(kReleaseErrorLevel, "Error: Releasing users ID not found\n");
  result.device_id = FirstInteger("SELECT DevID FROM tblDevices WHERE DevKeloID=? AND DevDeleted=0;",
                                  {result.Value("DevKeloID")});
  // Starts as the id from the document; StoreLoad replaces it when it inserts a new load.
  long long load = result.load_id;
  // The && chain fixes the order: StoreLoad must have set load before the two later steps use it,
  // and nothing runs after a failure.
  const bool stored = result.user_id >= 0 && result.device_id >= 0 && StoreLoad(result, &load) &&
                      StoreInstruments(result, load) && StoreProcess(result, load);
  // The error is read before the transaction is ended, so that the entry describes the statement
  // that failed. A failing end is logged only if the writes had succeeded.
  if (!stored) LogDatabaseError();
  if (!connection_.EndTransaction(stored)) {
    if (stored) LogDatabaseError();
    return false;
  }
  if (!stored) return false;
  // Reported only once the transaction has ended successfully. Any ProcClearing other than "1" is
  // worded as a negative result.
  Log(kReleaseDoneLevel, "Charge " + result.Value("ProcKeloID") +
                             (result.Value("ProcClearing") == "1" ? " freigegeben." : " mit negativem Ergebnis freigegeben") +
                             "@" + result.Value("User"));
  return true;
}

// IsUpdate picks the way: 0 inserts a load and returns its id through load, 1 rewrites the load
// with the given id, and any other value leaves tblLoad untouched and keeps that id.
bool ReleaseResultStore::StoreLoad(const Result& result, long long* load) {
  const std::string device = std::to_string(result.device_id);
  const std::string user = std::to_string(result.user_id);
  if (result.is_update == 0) {
    if (Update("INSERT INTO tblLoad(LoadText,LoadAssignedDevice,LoadAssignedProcess,fkLoadProcID,LoadXMLFile,"
               "LoadCreatedTS,fkLoadCreationPersID) VALUES('Beladung',?,0,?,?,?,?);",
               {device, std::to_string(result.process_id), result.load_document, result.created, user}) < 0) {
      return false;
    }
    *load = connection_.GetLastInsertId();
    // The new id has to be fetched before AddChangeRow, which performs an insert of its own.
    return *load >= 0 && AddChangeRow("tblLoad", *load, "INSERT");
  }
  if (result.is_update != 1) return true;
  const std::string load_text = std::to_string(*load);
  // The old instrument links are deleted because StoreInstruments inserts the full set again;
  // otherwise instruments kept in the load would be listed twice.
  if (Update("UPDATE tblLoad SET LoadAssignedDevice=?,fkLoadProcID=?,LoadXMLFile=?,fkLoadCreationPersID=? "
             "WHERE LoadID=?;",
             {device, std::to_string(result.process_id), result.load_document, user, load_text}) < 0 ||
      Update("DELETE FROM tblLoadInstrument WHERE fkLoadID=?;", {load_text}) < 0 ||
      !AddChangeRow("tblLoad", *load, "UPDATE")) {
    return false;
  }
  // The device's loads that were never assigned are dropped with it.
  const std::int64_t dropped =
      Update("DELETE FROM tblLoad WHERE fkLoadProcID=0 AND LoadAssignedProcess=0 AND LoadAssignedDevice=?;", {device});
  // Dropping nothing is a success and needs no change row. Otherwise one row with item id 0 stands
  // for all the dropped loads.
  return dropped >= 0 && (dropped == 0 || AddChangeRow("tblLoad", 0, "DELETE"));
}

bool ReleaseResultStore::StoreInstruments(const Result& result, long long load) {
  // Taken once before the loop, so all instruments of a load count their expiry from the same
  // moment even if midnight passes meanwhile.
  const std::time_t now = now_.value_or(std::time(nullptr));
  for (const Result::Instrument& instrument : result.instruments) {
    const std::string id = std::to_string(instrument.id);
    // Each instrument gets a link to the load and then its new status, expiry and active process.
    // Only a negative count is a failure, so an id that matches no row in tblInstruments does not
    // stop the loop.
    if (Update("INSERT INTO tblLoadInstrument(fkLoadID,fkInstrID,LoadInstrParent,LoadInstrCreatedTS,"
               "fkLoadInstrCreationPersID) VALUES(?,?,?,?,?);",
               {std::to_string(load), id, std::to_string(instrument.parent), result.created,
                std::to_string(result.user_id)}) < 0 ||
        Update("UPDATE tblInstruments SET fkInstrStatID=?,InstrExpiryDate=?,InstrActProc=? WHERE InstrID=?;",
               {std::to_string(result.action_state), ExpiryDateText(instrument.durability, now),
                std::to_string(instrument.active_process), id}) < 0) {
      return false;
    }
  }
  // One change row per table with item id 0 covers the whole set, and both are written even for an
  // empty instrument list.
  return AddChangeRow("tblLoadInstrument", 0, "INSERT") && AddChangeRow("tblInstruments", 0, "UPDATE");
}

bool ReleaseResultStore::StoreProcess(const Result& result, long long load) {
  // Logged ahead of the statement, so the entry shows that storing was attempted, not that it
  // succeeded.
  Log(kReleaseInfoLevel, "Speichere Freigabedaten für Kelo Charge: " + result.Value("ProcKeloID"));
  // Only updates: the process row has to exist already, and a ProcID that matches none still
  // returns true. Start and end go through ToSqlDateTime, while a missing creation stamp is bound
  // as NULL.
  return Update("UPDATE tblProcess SET ProcPDFFile=?,ProcKeloID=?,fkProcOutcome=?,fkProcClearing=?,ProcStart=?,"
                "ProcEnd=?,ProcProgram=?,ProcDeviceCycleID=?,fkProcLoadID=?,fkProcPersID=?,ProcCreatedTS=? "
                "WHERE ProcID=?;",
                {result.Value("ProcPDFFile"), result.Value("ProcKeloID"), result.Value("ProcOutcome"),
                 result.Value("ProcClearing"), ToSqlDateTime(result.Value("ProcStart")),
                 ToSqlDateTime(result.Value("ProcEnd")), result.Value("ProcProgram"),
                 result.Value("ProcDeviceCycleID"), std::to_string(load), std::to_string(result.user_id),
                 result.created, std::to_string(result.process_id)}) >= 0;
}

bool ReleaseResultStore::AddChangeRow(const char* table, long long item, const char* action) {
  return Update("INSERT INTO tblUpdateExch(UpdTableName,UpdItemID,UpdAction,UpdSource,UpdTarget) "
                "VALUES(?,?,?,'IPCSERVER','ORLAN');",
                {std::string(table), std::to_string(item), std::string(action)}) >= 0;
}

// Callers treat a negative result as failure and anything from 0 up as the number of rows changed.
std::int64_t ReleaseResultStore::Update(const std::string& statement, const BoundValues& values) {
  return connection_.ExecuteBoundUpdate(statement, values, false);
}

// 0 without a row, -1 when the query failed.
long long ReleaseResultStore::FirstInteger(const std::string& query, const BoundValues& values) {
  const auto rows = connection_.ExecuteBoundQuery(query, values);
  if (!rows) return -1;
  // An SQL NULL in the first column counts as no row. Text that is no integer also ends as 0, so
  // callers can tell a failed query from a missing value, but not these cases from each other.
  if (rows->rows.empty() || rows->rows[0].empty() || !rows->rows[0][0]) return 0;
  return DecimalOrZero(*rows->rows[0][0]);
}

// Reads the connection's most recent error, so it has to be called before another statement runs
// on that connection.
void ReleaseResultStore::LogDatabaseError() {
  std::string message;
  const int code = connection_.GetLastError(&message);
  Log(kReleaseErrorLevel,
      "Database Exception -> Error Code:" + std::to_string(code) + " Error Message: " + message + "\n");
}

void ReleaseResultStore::Log(int level, const std::string& text) const {
  if (log_) log_(level, text);
}

}  // namespace kelo::orlan

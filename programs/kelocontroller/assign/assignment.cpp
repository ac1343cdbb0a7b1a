/*
 * Takes a patient assignment sent as lines of key and value, stores it in the database and forms
 * the answer, the export text and the audit message. AssignPatient and ReceivePatientData both run
 * through Assign, which parses, logs the reception, writes within one unit and then reports.
 * AssignmentWriter stores the patient first, then a visit, whose key the charge and material rows
 * carry. Charge entries are strings whose form depends on the portal mode, so parsing, writing,
 * export and summary have to agree on that mode.
 */
#include "programs/kelocontroller/assign/assignment.h"

#include <cctype>

#include "programs/kelocontroller/assign/statements.h"
#include "programs/kelocontroller/assign/unit.h"
#include "kits/companion/data/schema.h"
#include "kits/companion/jobs/xml_reader.h"
#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

using kelo::sqlite::Database;
using Value = kelo::sqlite::ColumnValue;

// Stands between the parts of a charge entry, in the plain form after the tag and in the portal
// form between its name=value parts.
constexpr char kPartSeparator = '\x03';
constexpr char kRule[] = "-------------------------------------\n";
constexpr char kController[] = "KELO_CONTROLLER";

// The value after the key's first occurrence up to the next line feed.
std::string Field(std::string_view text, std::string_view key) {
  // The search is a plain substring search. The '=' belongs to the key, which keeps "INSURANCE="
  // from matching "INSURANCENUMBER=".
  const std::size_t at = text.find(key);
  if (at == std::string_view::npos) return {};
  const std::string_view rest = text.substr(at + key.size());
  // On a last line without a line feed, find gives npos and the value runs to the end of the text.
  return std::string(rest.substr(0, rest.find('\n')));
}

// Tells a missing key (nullopt) from a key with an empty value, so that an absent document is
// skipped instead of being parsed as an empty one.
std::optional<std::string> Document(std::string_view text, std::string_view key) {
  if (text.find(key) == std::string_view::npos) return std::nullopt;
  return Field(text, key);
}

// Without the stop character the whole text comes back, whereas After yields an empty string when
// its character is missing. The entry parsing relies on both.
std::string Before(std::string_view text, char stop) { return std::string(text.substr(0, text.find(stop))); }

std::string After(std::string_view text, char start) {
  const std::size_t at = text.find(start);
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
}

// The marker may stand anywhere in the name. It selects the wording of log lines; the rows are
// written the same way either way.
bool IsDevaluation(const std::string& name_line) { return name_line.find("QUORVANE_") != std::string::npos; }

// One charge entry of the assignment system: "proc:instr$counter#templ",
// then "instr$counter" per contained instrument.
struct OrlanEntry {
  std::string process;
  std::string instrument;
  std::string counter;
  std::vector<std::pair<std::string, std::string>> contained;
};

// With '|' for the separator, "12:34$5#7|56$1" gives process "12", instrument "34", counter "5"
// and one contained pair ("56", "1"). What follows '#' in the head is not kept.
OrlanEntry OrlanEntryOf(std::string_view rest) {
  const std::string head = Before(rest, kPartSeparator);
  OrlanEntry entry{Before(head, ':'), Before(After(head, ':'), '$'), Before(After(head, '$'), '#'), {}};
  std::string_view pieces = rest;
  for (std::size_t at = pieces.find(kPartSeparator); at != std::string_view::npos; at = pieces.find(kPartSeparator)) {
    pieces.remove_prefix(at + 1);
    const std::string piece = Before(pieces, kPartSeparator);
    // Skips empty pieces, such as the one after a trailing separator.
    if (!piece.empty()) entry.contained.emplace_back(Before(piece, '$'), After(piece, '$'));
  }
  return entry;
}

std::string Upper(std::string text) {
  // The cast to unsigned char is required: std::toupper is undefined for the negative values that
  // bytes above 0x7F have where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Holds references to the database, the assignment and the log, so all three must outlive it.
// Assign uses one temporary object for one Write.
class AssignmentWriter {
 public:
  AssignmentWriter(const Database& db, const PatientAssignment& assignment, bool portal_mode, const AssignLog& log)
      : db_(db), assignment_(assignment), portal_mode_(portal_mode), log_(log) {}

  std::optional<StepFailure> Write() {
    Unit unit(db_);
    // A failing step returns before Commit is reached, so the unit's changes are not committed
    // halfway; ending the open unit is left to Unit.
    if (auto begun = unit.Begin(); !begun.ok()) return StepFailure{"E0", begun};
    // The order is fixed: WriteVisit needs patient_, and the charge and material rows need visit_.
    if (auto failure = WritePatient()) return failure;
    if (auto failure = WriteVisit()) return failure;
    for (const std::string& entry : assignment_.charges) {
      if (auto failure = portal_mode_ ? WritePortalEntry(entry) : WriteEntry(entry)) return failure;
    }
    for (const std::string& material : assignment_.materials) {
      if (auto failure = Execute(db_, "E11", "INSERT INTO tblPatientMaterial(fkPatVDDSID, fkMatID) VALUES (?1, ?2)",
                                 {Value(visit_), Value(material)})) {
        return failure;
      }
    }
    if (auto committed = unit.Commit(); !committed.ok()) return StepFailure{"E0", committed};
    return std::nullopt;
  }

 private:
  std::optional<StepFailure> WritePatient() {
    // The lookup and the insert use the same normalized date. A patient without a birthday is
    // stored under "7777-01-01" and so is found again next time.
    const std::string date = BirthdayDate(assignment_.birthday);
    std::vector<Value> row;
    if (auto failure = QueryFirst(db_, "E1",
                                  "SELECT PatID FROM tblPatients WHERE PatNachname = ?1 AND PatVorname = ?2"
                                  " AND PatBirthday = ?3",
                                  {Value(assignment_.last_name), Value(assignment_.first_name), Value(date)}, row)) {
      return failure;
    }
    // A known patient is reused as stored; insurance, policy and practice data from this request
    // do not update the row.
    if (!row.empty()) {
      patient_ = row[0].kind() == Value::Kind::kInteger ? row[0].integer() : 0;
      return std::nullopt;
    }
    if (auto failure = Execute(db_, "E1",
                               "INSERT INTO tblPatients(PatNachname, PatVorname, PatForeignID, PatBirthday,"
                               " PatInsuranceNo, PatPolicyNo, PatPraxisNo, PatPVS, PatCreationTS)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                               {Value(assignment_.last_name), Value(assignment_.first_name),
                                Value(std::to_string(LeadingNumber(assignment_.patient_id))), Value(date),
                                Value(assignment_.insurance_number), Value(assignment_.policy_number),
                                Value(assignment_.practice_number), Value(assignment_.practice_software),
                                Value(assignment_.time_stamp)})) {
      return failure;
    }
    // Must be read right after the insert, as the next insert on this connection replaces the
    // value.
    patient_ = db_.LastInsertRowId();
    return std::nullopt;
  }

  // Adds a new visit for each assignment, for a known patient too.
  std::optional<StepFailure> WriteVisit() {
    if (auto failure = Execute(db_, "E4",
                               "INSERT INTO tblPatVDDS(fkPatID, PatVDDSDoctor, PatVDDSRemark, PatVDDSCreationTS)"
                               " VALUES (?1, ?2, ?3, ?4)",
                               {Value(patient_), Value(assignment_.doctor), Value(assignment_.remark),
                                Value(assignment_.time_stamp)})) {
      return failure;
    }
    visit_ = db_.LastInsertRowId();
    return std::nullopt;
  }

  // Parts missing from the entry are stored as empty texts, because EntryField returns an empty
  // string for them.
  std::optional<StepFailure> WritePortalEntry(const std::string& entry) {
    if (auto failure = Execute(db_, "MyS-E1",
                               "INSERT INTO tblMyKeloProcess(ProcMyKeloID, fkLoadID, fkInstrID, InstrName,"
                               " InstrContentAssign, ProcProgram, DeviceName, DeviceSerial, ProcDate)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                               {Value(EntryField(entry, "charge")), Value(LeadingNumber(EntryField(entry, "loadid"))),
                                Value(EntryField(entry, "inst_id")), Value(EntryField(entry, "inst_name")),
                                Value(EntryField(entry, "inst_content")), Value(EntryField(entry, "program")),
                                Value(EntryField(entry, "device")), Value(EntryField(entry, "device_serial")),
                                Value(EntryField(entry, "date"))})) {
      return failure;
    }
    // The argument list is built before the statement runs, so LastInsertRowId still names the
    // process row written just above.
    return Execute(db_, "MyS-E2", "INSERT INTO tblPatientMyKeloProcess(fkPatVDDSID, fkPPProcID) VALUES (?1, ?2)",
                   {Value(visit_), Value(db_.LastInsertRowId())});
  }

  std::optional<StepFailure> WriteEntry(const std::string& entry) {
    const std::string tag = Before(entry, kPartSeparator);
    const std::string rest = After(entry, kPartSeparator);
    if (tag == "FMT_KELO") {
      // The code is the text up to the first ':', in upper case: "c000001:x" looks for "C000001".
      // If no process has that code, the subselect yields NULL.
      return Execute(db_, "E10",
                     "INSERT INTO tblPatientProcess(fkPatVDDSID, fkPPProcID, fkPPInstrID, CounterID)"
                     " VALUES (?1, (SELECT ProcID FROM tblProcess WHERE ProcKeloID = ?2), 0, 0)",
                     {Value(visit_), Value(Upper(Before(rest, ':')))});
    }
    // An entry with another tag is passed over without an error, and the remaining entries are
    // still written.
    if (tag != "FMT_ORLAN") return std::nullopt;
    return WriteOrlanEntry(OrlanEntryOf(rest));
  }

  std::optional<StepFailure> WriteOrlanEntry(const OrlanEntry& entry) {
    // Each entry finds its own load; one without marks no load instrument.
    std::vector<Value> load;
    if (auto failure = QueryFirst(db_, "E12", "SELECT LoadID FROM tblLoad WHERE fkLoadProcID = ?1",
                                  {Value(entry.process)}, load)) {
      return failure;
    }
    // A missing load is logged but does not stop the entry: MarkUsed then skips the load table and
    // still changes the instrument's status.
    if (load.empty()) log_("E12: no load of process '" + entry.process + "': no load instrument marked used\n");
    if (auto failure = Execute(db_, "E5",
                               "INSERT INTO tblPatientProcess(fkPatVDDSID, fkPPProcID, fkPPInstrID, CounterID, TopLevel)"
                               " VALUES (?1, ?2, ?3, ?4, 1)",
                               {Value(visit_), Value(entry.process), Value(entry.instrument), Value(entry.counter)})) {
      return failure;
    }
    // Two lists of parts are in play: the children from tblInstrContains get marked as used, while
    // the contained instruments named in the request get process rows.
    std::vector<Value> children;
    if (auto failure = QueryColumn(db_, "E13", "SELECT fkInstrChild FROM tblInstrContains WHERE fkInstrParent = ?1",
                                   {Value(entry.instrument)}, children)) {
      return failure;
    }
    // The step names are passed in, so that a failure line tells the main instrument from its
    // children. The children are looked up in the load with the main instrument's counter.
    if (auto failure = MarkUsed("E5", "E6", load, Value(entry.instrument), entry.counter)) return failure;
    for (const Value& child : children) {
      if (auto failure = MarkUsed("E14", "E14", load, child, entry.counter)) return failure;
    }
    // These rows leave out TopLevel, which sets them apart from the entry's main row, where it is
    // 1.
    for (const auto& [instrument, counter] : entry.contained) {
      if (auto failure = Execute(db_, "E7",
                                 "INSERT INTO tblPatientProcess(fkPatVDDSID, fkPPProcID, fkPPInstrID, CounterID)"
                                 " VALUES (?1, ?2, ?3, ?4)",
                                 {Value(visit_), Value(entry.process), Value(instrument), Value(counter)})) {
        return failure;
      }
    }
    // One journal row covers the instrument updates of the whole entry, so it comes after them.
    if (auto written = data::WriteJournalRow(db_, "tblInstruments", 0, "UPDATE"); !written.ok()) {
      return StepFailure{"E9", written};
    }
    return std::nullopt;
  }

  // The instrument unsterile, and used in the load when there is one.
  std::optional<StepFailure> MarkUsed(const char* used_step, const char* status_step, const std::vector<Value>& load,
                                      const Value& instrument, const std::string& counter) {
    if (!load.empty()) {
      if (auto failure = Execute(db_, used_step,
                                 "UPDATE tblLoadInstrument SET Used = 1 WHERE fkLoadID = ?1 AND fkInstrID = ?2"
                                 " AND CounterID = ?3",
                                 {load[0], instrument, Value(counter)})) {
        return failure;
      }
    }
    // The condition on InstrIsTemplate leaves template instruments unchanged; for them the
    // statement succeeds without touching a row.
    return Execute(db_, status_step,
                   "UPDATE tblInstruments SET fkInstrStatID = 1 WHERE InstrID = ?1 AND InstrIsTemplate = 0", {instrument});
  }

  const Database& db_;
  const PatientAssignment& assignment_;
  bool portal_mode_;
  const AssignLog& log_;
  // Set by WritePatient, from the row found or the row inserted, and read by WriteVisit.
  std::int64_t patient_ = 0;
  std::int64_t visit_ = 0;
};

// Puts 0x02 before each field in a fixed order. An empty field still leaves its separator, so the
// position tells which field it is.
std::string PatientDataText(const PatientAssignment& a) {
  std::string text;
  for (const std::string* field : {&a.first_name, &a.last_name, &a.birthday, &a.policy_number, &a.patient_id,
                                   &a.time_stamp}) {
    text += '\x02';
    text += *field;
  }
  return text;
}

// Two materials "M1" and "M2" give 0x14 followed by "M1:M2:", with the last colon kept. Without
// materials even the leading mark is absent.
std::string MaterialPart(const PatientAssignment& a) {
  if (a.materials.empty()) return {};
  std::string part = "\x14";
  for (const std::string& material : a.materials) part += material + ":";
  return part;
}

std::string ExportText(const PatientAssignment& a, bool portal_form) {
  std::string text;
  for (std::size_t i = 0; i < a.charges.size(); ++i) {
    const std::string& entry = a.charges[i];
    if (!portal_form) {
      // Keeps the part of each entry before its first ':' and joins the parts with ':', so "a:1"
      // and "b:2" become "a:b".
      text += (i == 0 ? "" : ":") + Before(entry, ':');
      continue;
    }
    if (i != 0) text += '\x1D';
    // In the portal form the charge is followed by '#' and the program when the load id reads as
    // 0, otherwise by the instrument name. Entries are separated by 0x1D.
    text += EntryField(entry, "charge") + "#" +
            (LeadingNumber(EntryField(entry, "loadid")) == 0 ? EntryField(entry, "program")
                                                             : EntryField(entry, "inst_name"));
  }
  return text + PatientDataText(a) + MaterialPart(a);
}

// The first value of a name query, or nothing; a failure is logged.
std::string NameOf(const AssignContext& context, AssignAnswer& answer, const char* step, std::string_view sql,
                   const std::string& id) {
  if (!context.database) return {};
  std::vector<Value> row;
  // At this point the assignment is already committed, so a failed name query sets a status bit
  // and leaves the name out instead of failing the request.
  if (auto failure = QueryFirst(*context.database, step, sql, {Value(id)}, row)) {
    answer.status_bits |= kStatusStatementFailed;
    context.log(failure->Line() + "\n");
    return {};
  }
  // Each name brings its own comma, so an id without a row or without a text value adds nothing at
  // all to the list.
  return row.empty() || row[0].kind() != Value::Kind::kText ? std::string() : row[0].text() + ",";
}

// Takes the answer as well, because the name queries can still add status bits to it.
std::string Summary(const AssignContext& context, const PatientAssignment& a, bool portal_form,
                    const std::string& name_line, AssignAnswer& answer) {
  std::string text = "Assignment to patient " + name_line + " successfull.";
  if (!a.charges.empty()) text += " Sterile goods: ";
  for (const std::string& entry : a.charges) {
    if (portal_form) {
      text += EntryField(entry, "charge") + ":" + EntryField(entry, "loadid") + ":" + EntryField(entry, "inst_name") + ",";
      continue;
    }
    const std::string tag = Before(entry, kPartSeparator);
    const std::string rest = After(entry, kPartSeparator);
    if (tag == "FMT_ORLAN") {
      text += NameOf(context, answer, "ERP1", "SELECT InstrName FROM tblInstruments WHERE InstrID = ?1",
                     OrlanEntryOf(rest).instrument);
    } else if (tag == "FMT_KELO") {
      text += Before(rest, ':') + ",";
    }
  }
  if (!a.materials.empty()) text += " Material: ";
  for (const std::string& material : a.materials) {
    text += NameOf(context, answer, "ERP2", "SELECT MatDescription FROM tblMaterial WHERE MatID = ?1", material);
  }
  if (const std::size_t comma = text.rfind(','); comma != std::string::npos) text.erase(comma);
  return text + "\n";
}

// Runs before the request is checked, so its lines appear in the log even for an assignment that
// is refused afterwards.
void LogReception(const AssignContext& context, const PatientAssignment& a, const std::string& name_line) {
  const bool devaluation = IsDevaluation(name_line);
  const std::string box = devaluation ? "Marking instruments unsterile."
                                      : "PATIENT: " + a.last_name + ", " + a.first_name + "\nBIRTHDAY: " + a.birthday;
  if (!devaluation) context.log("Patient data is being received:\n");
  context.log(kRule + box + "\n" + kRule);
  context.log(devaluation ? "\n" : "Patient data successfully received\n\n");
}

// The steps 206 and 236 share; `replies` is 236's answer and its summary
// even in the web-portal mode. Messages read the entries in the form the
// mode gave them.
AssignAnswer Assign(const AssignContext& context, std::u16string_view request, bool replies) {
  const bool portal_form = context.portal_mode;
  // Text after the first NUL is ignored; without one, find gives npos and the whole request is
  // converted.
  const std::string text = text::Utf16ToUtf8(request.substr(0, request.find(u'\0')));
  const std::string name_line = Field(text, "LASTNAME=");
  AssignAnswer answer;
  const PatientAssignment assignment = ParseAssignment(text, context.portal_mode, context.log);
  LogReception(context, assignment, name_line);
  answer.status_bits |= assignment.status_bits;
  // With a reply expected, an unreadable document ends the request before anything is written.
  // Without one, the work goes on with the entries that could be read.
  if (replies && !assignment.readable) {
    answer.reply = u"ERR";
    return answer;
  }
  std::optional<StepFailure> failure;
  // No write is attempted without a last name or a database; both cases then share the error path
  // of a failed statement below.
  if (!assignment.last_name.empty() && context.database) {
    failure = AssignmentWriter(*context.database, assignment, context.portal_mode, context.log).Write();
    if (failure) context.log(failure->Line() + "\n");
  }
  if (assignment.last_name.empty() || !context.database || failure) {
    answer.status_bits |= kStatusStatementFailed;
    const std::string message = "Database error: Error when writing assignment data for patient: " + name_line;
    context.log(message + "\n");
    if (context.audit) context.audit(1, message, kController);
    if (replies) answer.reply = u"ERR";
    return answer;
  }
  // Set after Write returned without a failure, which means after the commit.
  answer.written = true;
  context.log(IsDevaluation(assignment.last_name) ? "Instruments successfully marked unsterile ...\n"
                                                  : "Patient data successful written to database ...\n");
  // The export needs mode 2 and at least one charge or material; patient data alone produces none.
  if (assignment.app_mode == 2 && (!assignment.charges.empty() || !assignment.materials.empty())) {
    answer.gdt_export = text::Utf8ToUtf16(ExportText(assignment, portal_form));
  }
  if (replies) answer.reply = u"OK";
  // In the portal mode without a reply, a short line goes to the log and neither summary nor audit
  // entry is made.
  if (!replies && context.portal_mode) {
    context.log("Assignment to patient " + name_line + " successfull.\n");
    return answer;
  }
  // The summary may still add a status bit, so a written assignment answered with "OK" can carry
  // kStatusStatementFailed.
  const std::string summary = Summary(context, assignment, portal_form, name_line, answer);
  if (context.audit) context.audit(3, summary, kController);
  return answer;
}

// One job document of the request and the list it fills.
struct Job {
  const char* key;
  JobReadMode mode;
  std::uint32_t unreadable;
  const char* message;
  // Points into the PatientAssignment that ParseAssignment is filling, so a Job must not outlive
  // that call.
  std::vector<std::string>* targets;
};

}  // namespace

PatientAssignment ParseAssignment(std::string_view text, bool portal_mode, const AssignLog& log) {
  PatientAssignment a;
  // Without the key app_mode keeps its default; a key with an empty value goes through
  // LeadingNumber instead.
  if (text.find("AppMode=") != std::string_view::npos) {
    a.app_mode = static_cast<int>(LeadingNumber(Field(text, "AppMode=")));
  }
  const std::pair<const char*, std::string*> fields[] = {
      {"PVS=", &a.practice_software}, {"PRXNR=", &a.practice_number},   {"PATID=", &a.patient_id},
      {"LASTNAME=", &a.last_name},    {"FIRSTNAME=", &a.first_name},    {"BIRTHDAY=", &a.birthday},
      {"SEX=", &a.sex},               {"DOCTOR=", &a.doctor},           {"STREET=", &a.street},
      {"ZIP=", &a.zip},               {"CITY=", &a.city},               {"INSURANCE=", &a.insurance},
      {"INSURANCENUMBER=", &a.insurance_number}, {"POLICYNUMBER=", &a.policy_number}, {"Timestamp=", &a.time_stamp}};
  for (const auto& [key, field] : fields) *field = Field(text, key);
  // The remark may span several lines, so it runs to the end of the text instead of stopping at a
  // line feed. The 10 is the length of "Bemerkung=".
  if (const std::size_t at = text.find("Bemerkung="); at != std::string_view::npos) {
    a.remark = std::string(text.substr(at + 10));
  }
  const Job jobs[] = {{"Zugewiesene Chargen=", JobReadMode::kChargeList, kStatusChargesUnreadable,
                       "Error parsing chargen data\n", &a.charges},
                      {"MAT_ASSIGN=", JobReadMode::kMaterialCheck, kStatusMaterialsUnreadable,
                       "Error parsing material data\n", &a.materials}};
  // Both documents are tried even if the first is unreadable, so the status can carry both bits.
  for (const Job& job : jobs) {
    const auto document = Document(text, job.key);
    if (!document) continue;
    // The portal form applies to the charge list alone; the material document is read the same way
    // in both modes.
    CXmlReader reader(text::Utf8ToUtf16(*document), job.mode, portal_mode && job.mode == JobReadMode::kChargeList);
    const bool read = reader.Parse();
    // What was read before the failure stays, as the client sent it.
    *job.targets = reader.targets();
    if (read) continue;
    a.status_bits |= job.unreadable;
    a.readable = false;
    log(job.message);
  }
  return a;
}

// Expects day, month, year: "5.3.1980" becomes "1980-03-05". A text without '-' or '.' leaves all
// three parts empty and becomes "7777-01-01".
std::string BirthdayDate(std::string_view birthday) {
  const char separator = birthday.find('-') != std::string_view::npos   ? '-'
                         : birthday.find('.') != std::string_view::npos ? '.'
                                                                         : '\0';
  std::string day, month, year;
  if (separator != '\0') {
    day = Before(birthday, separator);
    const std::string rest = After(birthday, separator);
    // Without a second separator there is no month, and the loop below puts "01" in its place.
    month = rest.find(separator) == std::string::npos ? std::string() : Before(rest, separator);
    year = std::string(birthday.substr(birthday.rfind(separator) + 1));
  }
  // A year shorter than four characters or "0000" is replaced by 7777, so that the result has a
  // year in any case.
  if (year.size() < 4 || year == "0000") year = "7777";
  for (std::string* part : {&month, &day}) {
    // The replacement comes before the padding: empty and "00" become "01", and after that "5"
    // becomes "05".
    if (part->empty() || *part == "00") *part = "01";
    if (part->size() < 2) part->insert(0, "0");
  }
  return year + "-" + month + "-" + day;
}

// With '|' for the separator, "charge=C1|loadid=7" and the name "loadid" give "7". An unknown name
// and an entry without any separator both give an empty string.
std::string EntryField(std::string_view entry, std::string_view name) {
  if (entry.find(kPartSeparator) == std::string_view::npos) return {};
  std::size_t parts = 0;
  while (!entry.empty() && parts++ < 11) {
    // The eleventh part takes all the rest, separators included, so the last value may contain the
    // separator itself.
    const std::size_t end = parts == 11 ? std::string_view::npos : entry.find(kPartSeparator);
    const std::string_view part = entry.substr(0, end);
    const std::size_t equals = part.find('=');
    // Splits at the first '=', so a value may contain further ones. The first part with the name
    // wins.
    if (equals != std::string_view::npos && part.substr(0, equals) == name) return std::string(part.substr(equals + 1));
    if (end == std::string_view::npos) break;
    entry.remove_prefix(end + 1);
  }
  return {};
}

AssignAnswer ReceivePatientData(const AssignContext& context, std::u16string_view request) {
  AssignAnswer answer = Assign(context, request, false);
  // Keeps the reply empty whatever Assign put there; status bits, export text and the written flag
  // still reach the caller.
  answer.reply.clear();
  return answer;
}

AssignAnswer AssignPatient(const AssignContext& context, std::u16string_view request) {
  return Assign(context, request, true);
}

}  // namespace kelo::controller::assign

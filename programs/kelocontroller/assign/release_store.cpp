/*
 * Takes a release job's XML, writes its result to the database as one unit and tells the caller
 * what was released. StoreReleaseJob parses the document, ReadRelease copies the needed values
 * into a Release, and a ReleaseWriter runs the statements. User and device are looked up first
 * because later rows refer to them, and the load comes before the instruments and the process,
 * which hold its id. The first failing step returns before the commit. The functions after
 * StoreReleaseJob turn durations, dates and paths into the forms that the rows and the outcome
 * hold.
 */
#include "programs/kelocontroller/assign/release_store.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "programs/kelocontroller/assign/statements.h"
#include "programs/kelocontroller/assign/unit.h"
#include "kits/companion/codes/kelo_data.h"
#include "kits/companion/data/schema.h"
#include "kits/companion/jobs/xml_reader.h"
#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

using kelo::sqlite::Database;
using Value = kelo::sqlite::ColumnValue;

// `id` and `counter` stay text so that WriteInstrument can refuse one that is not a number and
// quote it in the failure.
struct Instrument {
  std::string id;
  std::int64_t parent = 0;
  std::string durability;
  std::int64_t active_process = 0;
  bool is_template = false;
  std::string counter;
};

// What the store takes from the job's ProcData and InstData.
struct Release {
  // The whole job as UTF-8, from which StoredLoadDocument cuts the part that tblLoad keeps.
  std::string received;
  std::uint32_t process_id = 0;
  // ProcID as the job gives it, for the log.
  std::string process_text;
  std::string created;
  // Surname and first name are split from `user` for the lookup in FindUser; `user` itself goes to
  // the audit as the job gives it.
  std::string surname;
  std::string first_name;
  std::string user;
  std::string device;
  // The job's LoadID. An inserted load gets a new id, which ReleaseWriter keeps apart from this
  // one.
  std::int64_t load_id = 0;
  std::int32_t action_state = 0;
  // 0 inserts a new load and 1 rewrites the load named by `load_id`; any other value leaves
  // tblLoad untouched.
  std::int32_t is_update = 0;
  std::string kelo_id;
  std::string program;
  std::string cycle;
  std::string pdf_file;
  std::string start;
  std::string end;
  std::string clearing;
  std::string outcome;
  std::vector<Instrument> instruments;
};

// The casts to unsigned char matter: isspace is undefined for negative values, which bytes of
// UTF-8 letters can have where char is signed.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Null for a null element and for one that holds something other than a list. The pointer is
// borrowed from the element's shared_ptr, so it is valid only as long as the job's data lives.
const CKeloData* ListOf(const KeloElement* element) {
  const auto* list = element ? std::get_if<std::shared_ptr<const CKeloData>>(&element->value) : nullptr;
  return list ? list->get() : nullptr;
}

// The last sublist whose first entry is "Container"; an empty one without.
const CKeloData& ContainerOf(const CKeloData& job) {
  // Static, so that the reference returned for a job without a container outlives the call.
  static const CKeloData kNone;
  const CKeloData* container = &kNone;
  for (std::size_t i = 1; i < job.Count(); ++i) {
    const CKeloData* list = ListOf(job.At(i));
    if (list && list->Count() > 0 && list->At(0)->name == "Container") container = list;
  }
  return *container;
}

// A template at top level gets parent 0 whatever fkInstrParent says; every other instrument keeps
// the parent the job names.
Instrument InstrumentOf(const CKeloData& entry) {
  const bool is_template = LeadingNumber(entry.GetValue("IsTemplate")) != 0;
  const bool top_level = LeadingNumber(entry.GetValue("TopLevel")) != 0;
  return {entry.GetValue("InstrID"),
          is_template && top_level ? 0 : static_cast<std::int32_t>(LeadingNumber(entry.GetValue("fkInstrParent"))),
          entry.GetValue("InstrDurability"),
          static_cast<std::int32_t>(LeadingNumber(entry.GetValue("InstrActProc"))),
          is_template,
          entry.GetValue("CounterID")};
}

// Process values come from the container alone, while the instruments are gathered from the job's
// own entries.
Release ReadRelease(const CKeloData& job, std::string received) {
  const CKeloData& data = ContainerOf(job);
  Release release;
  release.received = std::move(received);
  release.process_text = data.GetValue("ProcID");
  release.process_id = static_cast<std::uint32_t>(LeadingNumber(release.process_text));
  release.created = data.GetValue("ProcCreatedTS");
  release.user = data.GetValue("User");
  const std::string user = Trimmed(release.user);
  // "Doe, Jane" gives surname "Doe" and first name "Jane". Without a comma the whole text is the
  // surname and the first name stays empty.
  const std::size_t comma = user.find(',');
  release.surname = user.substr(0, comma);
  if (comma != std::string::npos) release.first_name = Trimmed(user.substr(comma + 1));
  release.device = data.GetValue("DevKeloID");
  release.load_id = LeadingNumber(data.GetValue("LoadID"));
  release.action_state = static_cast<std::int32_t>(LeadingNumber(data.GetValue("ActionState")));
  release.is_update = static_cast<std::int32_t>(LeadingNumber(data.GetValue("IsUpdate")));
  release.kelo_id = data.GetValue("ProcKeloID");
  release.program = data.GetValue("ProcProgram");
  release.cycle = data.GetValue("ProcDeviceCycleID");
  release.pdf_file = data.GetValue("ProcPDFFile");
  // Start and end are turned to year-first form for tblProcess, and WriteInstruments later takes
  // the day from `end`. `created` is passed on as the job gives it.
  release.start = DottedDateToIso(data.GetValue("ProcStart"));
  release.end = DottedDateToIso(data.GetValue("ProcEnd"));
  release.clearing = data.GetValue("ProcClearing");
  release.outcome = data.GetValue("ProcOutcome");
  // Keeps the job's order, which is also the order in which the instruments are inserted. Entries
  // that carry the name but hold no list are passed over.
  for (std::size_t i = 0; i < job.Count(); ++i) {
    const CKeloData* entry = ListOf(job.At(i));
    if (entry && job.At(i)->name == "Instrument") release.instruments.push_back(InstrumentOf(*entry));
  }
  return release;
}

// The store of one call: the unit's statements in their order.
class ReleaseWriter {
 public:
  ReleaseWriter(const ReleaseContext& context, const Release& release, ReleaseOutcome& outcome)
      : context_(context), db_(*context.database), release_(release), outcome_(outcome) {}

  // Each step leaves its ids in members for the next ones, so the order cannot be changed freely:
  // WriteInstruments and WriteProcess use the load id that WriteLoad settles. Begin and Commit
  // share the step name ESD0.
  std::optional<StepFailure> Write() {
    Unit unit(db_);
    if (auto begun = unit.Begin(); !begun.ok()) return StepFailure{"ESD0", begun};
    if (auto failure = FindUser()) return failure;
    if (auto failure = FindDevice()) return failure;
    if (auto failure = WriteLoad()) return failure;
    if (auto failure = WriteInstruments()) return failure;
    if (auto failure = WriteProcess()) return failure;
    if (auto committed = unit.Commit(); !committed.ok()) return StepFailure{"ESD0", committed};
    return std::nullopt;
  }

  std::int64_t load_id() const { return load_id_; }
  // Read also when a later statement failed.
  std::int64_t erp_device_id() const { return erp_device_id_; }

 private:
  // An unknown user does not stop the release: user_id_ stays 0, the status bit tells the caller,
  // and Write goes on. Only a failing query counts as a failure.
  std::optional<StepFailure> FindUser() {
    std::vector<Value> row;
    if (auto failure = QueryFirst(db_, "ESD1", "SELECT UserID FROM tblUser WHERE UserName = ?1 AND UserFirstName = ?2",
                                  {Value(release_.surname), Value(release_.first_name)}, row)) {
      return failure;
    }
    if (row.empty()) {
      outcome_.status_bits |= kStatusUserNotFound;
      context_.log("Error: Releasing users ID not found\n");
      return std::nullopt;
    }
    user_id_ = IntegerOf(row[0]);
    return std::nullopt;
  }

  // A device marked as deleted is treated like an unknown one: both ids stay 0 and the store goes
  // on without a message.
  std::optional<StepFailure> FindDevice() {
    std::vector<Value> row;
    if (auto failure = QueryFirst(db_, "ESD2",
                                  "SELECT DevID, fkRovuGertID FROM tblDevices WHERE DevKeloID = ?1 AND DevDeleted = 0",
                                  {Value(release_.device)}, row)) {
      return failure;
    }
    if (!row.empty()) {
      device_id_ = IntegerOf(row[0]);
      erp_device_id_ = IntegerOf(row[1]);
    }
    return std::nullopt;
  }

  std::optional<StepFailure> WriteLoad() {
    // Set before the branches, because an updated or untouched load keeps the job's id; only the
    // insert replaces it.
    load_id_ = release_.load_id;
    const std::string document = StoredLoadDocument(release_.received);
    if (release_.is_update == 0) {
      if (auto failure = Execute(db_, "ESD3",
                                 "INSERT INTO tblLoad(LoadText, LoadAssignedDevice, LoadAssignedProcess, fkLoadProcID,"
                                 " LoadXMLFile, LoadCreatedTS, fkLoadCreationPersID) VALUES ('Beladung', ?1, 0, ?2, ?3, ?4, ?5)",
                                 {Value(device_id_), Value(std::int64_t{release_.process_id}), Value(document),
                                  Value(release_.created), Value(user_id_)})) {
        return failure;
      }
      // Must be read before Journal runs, since inserting the journal row would change the last
      // row id.
      load_id_ = db_.LastInsertRowId();
      return Journal("ESD4", "tblLoad", load_id_, "INSERT");
    }
    if (release_.is_update != 1) return std::nullopt;
    if (auto failure = Execute(db_, "ESD5",
                               "UPDATE tblLoad SET LoadAssignedDevice = ?1, fkLoadProcID = ?2, LoadXMLFile = ?3,"
                               " fkLoadCreationPersID = ?4 WHERE LoadID = ?5",
                               {Value(device_id_), Value(std::int64_t{release_.process_id}), Value(document),
                                Value(user_id_), Value(load_id_)})) {
      return failure;
    }
    // WriteInstruments inserts the full list again afterwards, so the load's old rows have to go
    // first or instruments would be listed twice.
    if (auto failure =
            Execute(db_, "ESD5", "DELETE FROM tblLoadInstrument WHERE fkLoadID = ?1", {Value(load_id_)})) {
      return failure;
    }
    if (auto failure = Journal("ESD6", "tblLoad", load_id_, "UPDATE")) return failure;
    // The device's loads that no process took, but never the one just written.
    if (auto failure = Execute(db_, "ESD7",
                               "DELETE FROM tblLoad WHERE fkLoadProcID = 0 AND LoadAssignedProcess = 0"
                               " AND LoadAssignedDevice = ?1 AND LoadID <> ?2",
                               {Value(device_id_), Value(load_id_)})) {
      return failure;
    }
    // Item 0, as the deletion can hit several loads or none; the journal row is written in either
    // case.
    return Journal("ESD8", "tblLoad", 0, "DELETE");
  }

  std::optional<StepFailure> WriteInstruments() {
    // Durability counts from the day the process ended. If the job gives no readable end, it
    // counts from the context's `today`.
    const std::chrono::sys_days start = DayOf(release_.end).value_or(context_.today);
    for (const Instrument& instrument : release_.instruments) {
      if (auto failure = WriteInstrument(instrument, ExpiryFromDurability(instrument.durability, start))) {
        return failure;
      }
    }
    // One journal row per table covers the whole list, with item 0 because no single row is meant.
    // Both are written even for a job without instruments.
    if (auto failure = Journal("ESD10", "tblLoadInstrument", 0, "INSERT")) return failure;
    return Journal("ESD10", "tblInstruments", 0, "UPDATE");
  }

  // Both numbers are checked before anything is written, so a malformed one fails the whole
  // release instead of ending up as a wrong id. An empty counter is allowed.
  std::optional<StepFailure> WriteInstrument(const Instrument& instrument, const std::string& expiry) {
    if (!IsWholeNumber(instrument.id)) return NotANumber("InstrID", instrument.id);
    if (!instrument.counter.empty() && !IsWholeNumber(instrument.counter)) {
      return NotANumber("CounterID", instrument.counter);
    }
    const Value id(LeadingNumber(instrument.id));
    if (auto failure = Execute(db_, "ESD9",
                               "INSERT INTO tblLoadInstrument(fkLoadID, fkInstrID, LoadInstrParent, CounterID, ExpiryDate,"
                               " LoadInstrCreatedTS, fkLoadInstrCreationPersID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                               {Value(load_id_), id, Value(instrument.parent), Value(LeadingNumber(instrument.counter)),
                                Value(expiry), Value(release_.created), Value(user_id_)})) {
      return failure;
    }
    // A template gets its row in tblLoadInstrument but keeps its status, expiry and last release
    // in tblInstruments.
    if (instrument.is_template) return std::nullopt;
    return Execute(db_, "ESD9",
                   "UPDATE tblInstruments SET fkInstrStatID = ?1, InstrExpiryDate = ?2, InstrActProc = ?3,"
                   " fkProcIDLastReleased = ?4 WHERE InstrID = ?5",
                   {Value(std::int64_t{release_.action_state}), Value(expiry), Value(instrument.active_process),
                    Value(std::int64_t{release_.process_id}), id});
  }

  // A release whose process row is missing would be logged as done while
  // no process holds it, so it fails the unit instead.
  std::optional<StepFailure> WriteProcess() {
    // Comes after the load and user steps because the row takes load_id_ and user_id_; by now the
    // first is the new id if the load was inserted.
    if (auto failure = Execute(db_, "ESD11",
                   "UPDATE tblProcess SET ProcPDFFile = ?1, ProcKeloID = ?2, fkProcOutcome = ?3, fkProcClearing = ?4,"
                   " ProcStart = ?5, ProcEnd = ?6, ProcProgram = ?7, ProcDeviceCycleID = ?8, fkProcLoadID = ?9,"
                   " fkProcPersID = ?10, ProcCreatedTS = ?11 WHERE ProcID = ?12",
                   {Value(release_.pdf_file), Value(release_.kelo_id), Value(release_.outcome),
                    Value(release_.clearing), Value(release_.start), Value(release_.end), Value(release_.program),
                    Value(release_.cycle), Value(load_id_), Value(user_id_), Value(release_.created),
                    Value(std::int64_t{release_.process_id})})) {
      return failure;
    }
    // Changes() reports on the latest statement, so no other may run in between. SQLite counts
    // matched rows even when the new values equal the old ones, so repeating a release still
    // passes.
    if (db_.Changes() > 0) return std::nullopt;
    return StepFailure{"ESD11", {SQLITE_NOTFOUND, "Batch " + release_.kelo_id + " not released: no process with ProcID " +
                                                      release_.process_text}};
  }

  // Puts the caller's step name on a journal failure, so that a change which cannot be journalled
  // fails the release like any other step.
  std::optional<StepFailure> Journal(const char* step, const char* table, std::int64_t item, const char* action) {
    if (auto written = data::WriteJournalRow(db_, table, item, action); !written.ok()) {
      return StepFailure{step, written};
    }
    return std::nullopt;
  }

  // Borrows an SQLite result code, so that bad input from the job travels the same path as a
  // failed statement and is logged in the same way.
  static std::optional<StepFailure> NotANumber(const char* name, const std::string& text) {
    return StepFailure{"ESD9", {SQLITE_MISMATCH, std::string(name) + " is not a number: '" + text + "'"}};
  }

  // Null counts as 0, so a device without a fkRovuGertID reports 0 as its `erp_device_id`.
  static std::int64_t IntegerOf(const Value& value) {
    if (value.kind() == Value::Kind::kInteger) return value.integer();
    return value.kind() == Value::Kind::kText ? LeadingNumber(value.text()) : 0;
  }

  // References only: the context, the release and the outcome must outlive the writer.
  const ReleaseContext& context_;
  const Database& db_;
  const Release& release_;
  ReleaseOutcome& outcome_;
  // 0 until a lookup finds a row, and 0 is what gets stored when it finds none.
  std::int64_t user_id_ = 0;
  std::int64_t device_id_ = 0;
  std::int64_t erp_device_id_ = 0;
  std::int64_t load_id_ = 0;
};

// Runs before the store, so an instrument id that is not a number is dropped here, while
// WriteInstrument later fails on it. `erp_device_id` is left for StoreReleaseJob to fill in.
ReleasedProcess ReleasedProcessOf(const Release& release, const std::string& process_text) {
  ReleasedProcess released;
  released.process_id = release.process_id;
  released.process_text = process_text;
  released.pdf_file = release.pdf_file;
  released.kelo_id = release.kelo_id;
  released.outcome = release.outcome;
  released.clearing = release.clearing;
  released.user = release.user;
  released.start = release.start;
  released.end = release.end;
  released.cycle = release.cycle;
  released.created = release.created;
  for (const Instrument& instrument : release.instruments) {
    if (IsWholeNumber(instrument.id)) released.instrument_ids.push_back(LeadingNumber(instrument.id));
  }
  return released;
}

// Only the exact text "1" counts as a positive clearing; every other value, an empty one included,
// gives the second wording.
std::string ReleaseMessage(const Release& release) {
  return "Batch " + release.kelo_id + " " +
         (release.clearing == "1" ? "released" : "released with negativ result");
}

}  // namespace

ReleaseOutcome StoreReleaseJob(const ReleaseContext& context, std::u16string_view document) {
  ReleaseOutcome outcome;
  CXmlReader reader(document, JobReadMode::kJobWithData);
  if (!reader.Parse()) {
    outcome.status_bits |= kStatusJobUnreadable;
    context.log("Error parsing chargen data\n");
    return outcome;
  }
  // A readable job of another kind is not an error: the outcome comes back with no status bit and
  // nothing is logged.
  if (reader.result().GetValue("OrlanData") != "ReleaseJob") return outcome;
  const Release release = ReadRelease(reader.result(), text::Utf16ToUtf8(document));
  // Filled before the database is touched, so the caller has the release's data even without a
  // database or after a failed store; `stored` tells which it was.
  outcome.released = ReleasedProcessOf(release, ContainerOf(reader.result()).GetValue("ProcID"));
  outcome.load_id = release.load_id;
  outcome.document_path = DocumentPath(context.record_folder, release.pdf_file);
  context.log("Saving release data for Kelo charge: " + release.kelo_id + "\n");
  if (context.database) {
    ReleaseWriter writer(context, release, outcome);
    const std::optional<StepFailure> failure = writer.Write();
    // Taken before the failure is looked at, because FindDevice may have found the device although
    // a later step failed.
    outcome.released->erp_device_id = writer.erp_device_id();
    if (failure) {
      outcome.status_bits |= kStatusStatementFailed;
      context.log(failure->Line());
    } else {
      outcome.stored = true;
      // Only a committed store replaces the job's LoadID; after a failure the outcome keeps the
      // one from the job.
      outcome.load_id = writer.load_id();
      context.log(ReleaseMessage(release) + "\n");
      if (context.audit) context.audit(3, ReleaseMessage(release), release.user);
    }
  }
  // Outside the database branch on purpose of order: the request goes out whether or not the
  // release was stored.
  if (context.windows) context.windows->RequestClose(RecordFileOf(release.pdf_file));
  return outcome;
}

// Adds whole days and lets the item last to the end of the final one: durability "2" from
// 2024-02-28 gives "2024-03-01 23:59:59", as sys_days takes care of the leap day and the month's
// end.
std::string ExpiryFromDurability(std::string_view durability, std::chrono::sys_days start) {
  const std::chrono::year_month_day day{start + std::chrono::days{static_cast<std::int32_t>(LeadingNumber(durability))}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u 23:59:59", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

// "05.03.2024 10:20:30" becomes "2024-03-05 10:20:30". The parts are moved, not padded, so
// "5.3.2024" becomes "2024-3-5".
std::string DottedDateToIso(std::string_view text) {
  // Only the date's points count: a point after the blank is the time's.
  const std::size_t blank = text.find(' ');
  const std::string_view date = text.substr(0, blank);
  const std::size_t first = date.find('.');
  // No point before the blank means there is nothing to turn round: "2024-03-05 10:20:30.5" and an
  // empty text come back unchanged.
  if (first == std::string_view::npos) return std::string(text);
  const std::size_t second = date.find('.', first + 1);
  const std::size_t last = date.rfind('.');
  const std::string_view day = text.substr(0, first);
  const std::string_view month =
      second == std::string_view::npos ? date.substr(first + 1) : date.substr(first + 1, second - first - 1);
  const std::string_view year = last == std::string_view::npos ? std::string_view() : date.substr(last + 1);
  std::string iso = std::string(year) + "-" + std::string(month) + "-" + std::string(day);
  if (blank != std::string_view::npos) iso += " " + std::string(text.substr(blank + 1));
  return iso;
}

// Takes both the dotted and the year-first form and ignores whatever follows the day, so a time
// may be present or not.
std::optional<std::chrono::sys_days> DayOf(std::string_view time_stamp) {
  const std::string iso = DottedDateToIso(time_stamp);
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  if (std::sscanf(iso.c_str(), "%d-%u-%u", &year, &month, &day) != 3) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  // Refuses days the calendar does not have, such as 2024-02-30, before the conversion to sys_days
  // could roll them into the next month.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days{date};
}

// Replaces everything before <InstData> with a fixed head and keeps the rest to its end. Without
// that tag only the head is returned.
std::string StoredLoadDocument(std::string_view received) {
  std::string stored = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><ReleaseJob>";
  const std::size_t start = received.find("<InstData>");
  if (start == std::string_view::npos) return stored;
  for (const char c : received.substr(start)) {
    stored += c;
    // Doubles each backslash, so C:\a is stored as C:\\a. Going byte by byte is enough, since in
    // UTF-8 no multi-byte character contains the backslash's byte.
    if (c == '\\') stored += c;
  }
  return stored;
}

// "17.pdf" becomes "17.vsf". The comparison is case-sensitive, so "17.PDF" and names without the
// ending come back unchanged.
std::string RecordFileOf(std::string_view pdf_file) {
  std::string record(pdf_file);
  if (record.size() >= 4 && record.compare(record.size() - 4, 4, ".pdf") == 0) record.replace(record.size() - 3, 3, "vsf");
  return record;
}

// Moves the job's path under the configured folder, starting at its first "records" component:
// folder "D:\data\" and "C:\x\Records\17.pdf" give "D:\data\Records\17.pdf".
std::string DocumentPath(std::string_view record_folder, std::string_view pdf_file) {
  std::string lower(pdf_file);
  // Lowering byte by byte keeps the length, so positions found in `lower` also fit `pdf_file`,
  // whose own spelling goes into the result.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string folder(record_folder);
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  for (std::size_t at = lower.find("records"); at != std::string::npos; at = lower.find("records", at + 1)) {
    // Both sides are checked so that only a whole path component counts: "\oldrecords\" fails here
    // and "\records2\" fails at its end. A path that begins with "records" does not match either,
    // having no separator before it.
    const bool after_separator = at > 0 && (lower[at - 1] == '\\' || lower[at - 1] == '/');
    const std::size_t end = at + 7;
    const bool whole = end == lower.size() || lower[end] == '\\' || lower[end] == '/';
    // Copying from at - 1 brings the separator along, which is why the folder's own trailing ones
    // were removed above.
    if (after_separator && whole) return folder + std::string(pdf_file.substr(at - 1));
  }
  // Without such a component the configured folder is returned as given, trailing separators
  // included, and no file name is added.
  return std::string(record_folder);
}

}  // namespace kelo::controller::assign

/*
 * Saves, copies, deletes and packs instrument records in SQLite, together with their documents and
 * the links that say which instrument holds which. The entry points check that the database is
 * open and start a transaction where several statements belong together; the helpers run the SQL
 * and hand back an error text, or nothing on success. That text goes through Fail into the log and
 * the returned outcome, and leaving the scope rolls the work back. Links live in tblInstrContains,
 * while InstrHasParent and InstrHasChildren on the records repeat what the links say, so code that
 * changes a link must keep both in step.
 */
#include "programs/orlan/instruments/instrument_store.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>

namespace kelo::orlan::instruments {
namespace {

using kelo::controller::data::StepLine;
using kelo::sqlite::ColumnValue;
using kelo::sqlite::Database;
using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

// What the editor's grids may write; a column name is never taken from
// anywhere else into a statement.
constexpr std::array<std::string_view, 25> kEditorColumns = {
    "InstrName",        "fkInstrCritID",   "InstrSerial",         "InstrHasSerial",     "fkInstrPackage",
    "InstrIsContainer", "InstrScanID",     "fkInstrExtStatID",    "fkInstrStatID",      "InstrDurability",
    "InstrExpiryDate",  "InstrAutoLabel",  "InstrLabelCount",     "InstrNoSterilising", "InstrMaxProc",
    "InstrActProc",     "InstrCount",      "InstrIsTemplate",     "InstrHasChildren",   "InstrRemark",
    "InstrManufacturerID", "InstrTKZ",     "InstrVAN",            "InstrVersNr",        "InstrPicturePath"};

// Never carried over to a copy: its identity, its own history and its place.
constexpr std::array<std::string_view, 9> kNotCopied = {
    "InstrID",       "InstrSerial",    "InstrScanID",   "InstrExpiryDate", "InstrCreationTS",
    "InstrActProc",  "fkInstrParent",  "InstrHash",     "fkInstrCreationPersID"};
// Left out of the column list that CopyDocuments builds: the copy gets its own row id, and the
// person and the owning instrument are bound as new values instead.
constexpr std::array<std::string_view, 4> kDocumentNotCopied = {"InstrFileID", "InstrFileCreationTS",
                                                                "fkInstrFileCreationPersID", "fkIstrID"};

// SQL cannot bind a column name as a parameter, so CheckValues lets a name through only if it
// stands in the list, before it is joined into a statement. The comparison is exact, case
// included.
bool IsEditorColumn(const std::string& name) {
  return std::find(kEditorColumns.begin(), kEditorColumns.end(), name) != kEditorColumns.end();
}

// Expects a name without a double quote in it, since the text is wrapped as it stands.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Counts the bytes of UTF-8 text that are not continuation bytes (those of the form 10xxxxxx). An
// "é" is stored as C3 A9 and counts once, so a limit on characters is not used up faster by
// accented letters.
std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The search resumes behind the inserted text, so a replacement that contained the mark would not
// be replaced again and the loop ends. With "##" and "12", "Clamp ##/##" becomes "Clamp 12/12".
// The mark must not be empty.
std::string ReplaceAll(std::string text, std::string_view mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
  return text;
}

// A column that was not given, an empty text and exactly "0" all count as no; any other text
// counts as yes, even "00".
bool IsNonZero(const std::optional<std::string>& value) {
  return value && !value->empty() && *value != "0";
}

// Overwrites an entry that is already there instead of adding a second one, because each entry
// becomes one column of the statement and CheckValues refuses a column given twice.
void SetValue(ColumnValues& values, const std::string& column, const std::string& value) {
  for (ColumnEntry& entry : values) {
    if (entry.column == column) {
      entry.value = value;
      return;
    }
  }
  values.push_back({column, value});
}

// Outcome of one statement with its parameters, counted from 1.
Outcome Run(const Database& db, const std::string& sql, std::initializer_list<ColumnValue> parameters) {
  // Stays untouched unless the prepare fails; errors from binding or stepping are read from the
  // connection instead. One step is enough because the callers pass only INSERT, UPDATE and
  // DELETE, and any result but kError counts as success.
  Outcome failure;
  auto statement = db.Prepare(sql, failure);
  if (!statement) return failure;
  int index = 1;
  for (const ColumnValue& value : parameters) {
    if (!statement->Bind(index++, value)) return db.LastOutcome();
  }
  if (statement->Step() == Statement::StepResult::kError) return db.LastOutcome();
  return {};
}

// Reads the first column of each row into a list, so the statement is finished before the caller
// starts to change the table it came from.
std::vector<std::int64_t> Ids(const Database& db, const std::string& sql, std::int64_t parameter, Outcome& failure) {
  std::vector<std::int64_t> ids;
  auto statement = db.Prepare(sql, failure);
  if (!statement || !statement->BindInt64(1, parameter)) return ids;
  Statement::StepResult step;
  while ((step = statement->Step()) == Statement::StepResult::kRow) ids.push_back(statement->ColumnInt64(0));
  if (step == Statement::StepResult::kError) failure = db.LastOutcome();
  return ids;
}

std::vector<std::string> TableColumns(const Database& db, std::string_view table, Outcome& failure) {
  std::vector<std::string> columns;
  auto statement = db.Prepare("PRAGMA table_info(" + Quoted(table) + ")", failure);
  if (!statement) return columns;
  while (statement->Step() == Statement::StepResult::kRow) columns.push_back(statement->ColumnText(1));
  // SQLite answers table_info for an unknown table with no rows and no error. Without this line a
  // copy would go on with an empty column list.
  if (columns.empty() && failure.ok()) failure = {SQLITE_ERROR, "no such table: " + std::string(table)};
  return columns;
}

// Takes the list by value and edits that copy, which keeps the order of the remaining columns.
template <std::size_t N>
std::vector<std::string> Without(std::vector<std::string> columns, const std::array<std::string_view, N>& left_out) {
  std::erase_if(columns, [&](const std::string& column) {
    return std::find(left_out.begin(), left_out.end(), column) != left_out.end();
  });
  return columns;
}

// Puts a comma before each name, so the result can follow a fixed column directly and an empty
// list adds nothing. For "A" and "B" it gives , "A", "B".
std::string JoinQuoted(const std::vector<std::string>& columns) {
  std::string text;
  for (const std::string& column : columns) text += ", " + Quoted(column);
  return text;
}

}  // namespace

// The statements of one save or delete; rolled back unless committed.
class InstrumentStore::Unit {
 public:
  // BEGIN IMMEDIATE asks for the write lock at once, so a competing writer shows up here and not
  // halfway through the work. SQLite does not nest BEGIN, so a second Unit on the same connection
  // fails to begin while one is open.
  explicit Unit(const Database& db) : db_(db), begun_(db.Run("BEGIN IMMEDIATE")) {}
  ~Unit() {
    // Runs on every early return of the owner. If BEGIN failed there is no transaction of this
    // object to end, so nothing is rolled back.
    if (begun_.ok() && !committed_) db_.Run("ROLLBACK");
  }
  // A copy would issue a second ROLLBACK for the same transaction.
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  const Outcome& begun() const { return begun_; }
  Outcome Commit() {
    Outcome outcome = db_.Run("COMMIT");
    // A COMMIT that fails, for instance because the database is busy, leaves the flag false, so
    // the destructor still rolls back.
    committed_ = outcome.ok();
    return outcome;
  }

 private:
  const Database& db_;
  Outcome begun_;
  bool committed_ = false;
};

// Keeps "not given" (no value) apart from "given but empty" (an empty text). CheckValues and
// Change depend on this: an edit that leaves the name out is allowed, one that empties it is
// refused.
std::optional<std::string> FindValue(const ColumnValues& values, const std::string& column) {
  for (const ColumnEntry& entry : values) {
    if (entry.column == column) return entry.value;
  }
  return std::nullopt;
}

// True only for a plain create of more than one non-collective record. Create makes a single
// record of a collective instrument whatever the quantity says, so there is nothing to confirm
// then.
bool NeedsConfirmation(const SaveRequest& request) {
  return request.mode == EditorMode::kCreate && !IsNonZero(FindValue(request.values, "InstrIsTemplate")) &&
         request.quantity > 1;
}

// Returns the message for the user, or an empty text when the values pass. Save calls it before
// the transaction, and Create calls it again for each numbered record.
std::string CheckValues(const ColumnValues& values) {
  std::set<std::string> seen;
  for (const ColumnEntry& entry : values) {
    // Comes first because the names end up in the SQL text of InsertRecord and Change.
    if (!IsEditorColumn(entry.column)) return "Unknown column: " + entry.column;
    if (!seen.insert(entry.column).second) return "Column given twice: " + entry.column;
  }
  const auto name = FindValue(values, "InstrName");
  if (name && name->empty()) return "Please enter a name for this instrument!";
  // Measured in characters, not bytes, so 127 umlauts pass although they take 254 bytes.
  const auto scan = FindValue(values, "InstrScanID");
  if (scan && CodePoints(*scan) > kMaxScanIdLength) return "ScanID too long! Only 127 characters allowed!";
  if (IsNonZero(FindValue(values, "fkInstrPackage")) && IsNonZero(FindValue(values, "InstrIsTemplate"))) {
    return "A packaging cannot be a collective instrument!";
  }
  // Values are held as text, so the state number is turned into text to compare; a state that was
  // not given is unequal and passes. The rule also needs InstrIsTemplate to be among the values:
  // an edit that sends only the state is not refused here.
  if (FindValue(values, "fkInstrStatID") == std::to_string(kCollectiveState) &&
      FindValue(values, "InstrIsTemplate") && !IsNonZero(FindValue(values, "InstrIsTemplate"))) {
    return "This state is reserved for collective instruments and cannot be set manually!";
  }
  return {};
}

// Keeps the pointer and does not own the connection, which must outlive the store. A null pointer
// is allowed: the methods that need the database test for it and report it as not ready or return
// an empty result.
InstrumentStore::InstrumentStore(const Database* db, kelo::controller::data::DataLog log)
    : db_(db), log_(std::move(log)) {}

WriteOutcome InstrumentStore::NotReady(const std::string& action) const {
  if (log_) log_(kLevelShownError, "Database not ready - " + action);
  return {WriteOutcome::Status::kNotReady, "Database not ready - " + action, {}, 0};
}

// Only logs and builds the outcome; the rollback happens when the caller's Unit goes out of scope.
// Refused values do not come through here and so are not logged.
WriteOutcome InstrumentStore::Fail(const std::string& line) const {
  if (log_) log_(kLevelDatabaseError, line);
  return {WriteOutcome::Status::kFailed, line, {}, 0};
}

// Called once the change has been stored, so a save that was rolled back leaves no audit line. The
// actor's name is added after an "@".
void InstrumentStore::Audit(const std::vector<std::string>& lines, const Actor& actor) const {
  if (!log_) return;
  for (const std::string& line : lines) log_(kLevelAudit, line + "@" + actor.name);
}

WriteOutcome InstrumentStore::Save(const SaveRequest& request, const Actor& actor) {
  if (db_ == nullptr || !db_->IsOpen()) return NotReady("saving");
  // Checked before the transaction starts, so a refusal takes no write lock.
  if (std::string refusal = CheckValues(request.values); !refusal.empty()) {
    return {WriteOutcome::Status::kRefused, refusal, {}, 0};
  }
  const bool creating = request.mode == EditorMode::kCreate || request.mode == EditorMode::kCreateFromTemplate;
  if (!creating && request.mode != EditorMode::kEdit) {
    return {WriteOutcome::Status::kRefused, "This editor does not save", {}, 0};
  }
  Unit unit(*db_);
  if (!unit.begun().ok()) return Fail(StepLine(creating ? "Insert failed" : "Change failed", unit.begun()));
  // Create and Change collect their lines here instead of logging them, because the commit can
  // still fail.
  std::vector<std::string> audit;
  WriteOutcome outcome = creating ? Create(request, actor, audit) : Change(request, actor, audit);
  // Leaves with the Unit uncommitted, so the records already inserted go too: if number 4 of 5
  // fails, none of the 5 remains.
  if (!outcome.ok()) return outcome;
  if (Outcome committed = unit.Commit(); !committed.ok()) {
    return Fail(StepLine(creating ? "Insert failed" : "Change failed", committed));
  }
  Audit(audit, actor);
  return outcome;
}

WriteOutcome InstrumentStore::Create(const SaveRequest& request, const Actor& actor, std::vector<std::string>& audit) {
  const bool collective = IsNonZero(FindValue(request.values, "InstrIsTemplate"));
  const int quantity = collective ? 1 : request.quantity;
  // Also guarantees that at least one record is created, which the front() and back() calls at the
  // end rely on.
  if (quantity < 1) return {WriteOutcome::Status::kRefused, "Please enter a quantity of at least 1!", {}, 0};
  const bool clone = request.mode == EditorMode::kCreateFromTemplate && request.clone_contents &&
                     request.template_id != 0;
  WriteOutcome outcome;
  for (int k = 1; k <= quantity; ++k) {
    // Starts from the request each time, so the "##" marks are still there for the next number.
    // With quantity 3, "Clamp ##" gives "Clamp 1", "Clamp 2" and "Clamp 3".
    ColumnValues values = request.values;
    for (ColumnEntry& entry : values) {
      if (entry.column == "InstrName" || entry.column == "InstrScanID") {
        entry.value = ReplaceAll(entry.value, "##", std::to_string(k));
      }
    }
    // Each non-collective piece has a record of its own, so its count is 1 whatever the request
    // says; a collective record keeps the count it was given.
    if (!collective) SetValue(values, "InstrCount", "1");
    // The number can be longer than the mark it replaces. A scan ID of 127 characters with one
    // "##" is still 127 long at k = 10 but 128 at k = 100, and is refused only here.
    if (std::string refusal = CheckValues(values); !refusal.empty()) {
      return {WriteOutcome::Status::kRefused, refusal, {}, 0};
    }
    std::int64_t id = 0;
    if (auto failure = InsertRecord(values, actor, id)) return Fail(*failure);
    if (auto failure = InsertDocuments(id, request.documents, actor, audit)) return Fail(*failure);
    if (clone) {
      // Starts with the template itself, so a template that contains itself at some depth is
      // recognised by CloneContents.
      std::vector<std::int64_t> path{request.template_id};
      int created = 0;
      if (auto failure = CloneContents(request.template_id, id, actor, path, created)) return Fail(*failure);
      audit.push_back(std::to_string(created) + " sub instruments created");
      outcome.contents_created += created;
    }
    outcome.created.push_back(id);
  }
  // Gives the first and last id, for example "3 instruments created ID: 41-43". Copied contents
  // have ids of their own and are counted in a separate line, so with cloning the range can span
  // more ids than the quantity.
  audit.push_back(std::to_string(quantity) + " instruments created ID: " + std::to_string(outcome.created.front()) +
                  "-" + std::to_string(outcome.created.back()));
  return outcome;
}

std::optional<std::string> InstrumentStore::InsertRecord(const ColumnValues& given, const Actor& actor,
                                                         std::int64_t& id) const {
  // Works on a copy to which the derived flags are added. The caller must have run CheckValues,
  // since the column names go into the statement.
  ColumnValues values = given;
  // The flag follows the serial whenever a serial is given, replacing a flag sent along with it.
  // Without a serial among the values the flag is left as sent.
  if (const auto serial = FindValue(values, "InstrSerial")) SetValue(values, "InstrHasSerial", serial->empty() ? "0" : "1");
  if (const auto package = FindValue(values, "fkInstrPackage")) {
    SetValue(values, "InstrIsContainer", IsNonZero(package) ? "1" : "0");
  }
  std::string columns;
  std::string marks;
  for (const ColumnEntry& entry : values) {
    // Each entry ends in a comma because the creator column always closes the list. A name alone
    // gives ("InstrName", "fkInstrCreationPersID") VALUES (?, ?), and an empty list is still valid
    // SQL.
    columns += Quoted(entry.column) + ", ";
    marks += "?, ";
  }
  Outcome failure;
  auto statement = db_->Prepare(
      "INSERT INTO tblInstruments (" + columns + "\"fkInstrCreationPersID\") VALUES (" + marks + "?)", failure);
  if (!statement) return StepLine("Insert failed", failure);
  int index = 1;
  for (const ColumnEntry& entry : values) statement->BindText(index++, entry.value);
  // After the loop the index points at the last mark, the one for the creator.
  statement->BindInt64(index, actor.id);
  if (statement->Step() == Statement::StepResult::kError) return StepLine("Insert failed", db_->LastOutcome());
  // Read before any other insert on this connection, because the documents and contents that
  // follow would replace it.
  id = db_->LastInsertRowId();
  return std::nullopt;
}

std::optional<std::string> InstrumentStore::InsertDocuments(std::int64_t instrument_id,
                                                            const std::vector<DocumentEntry>& documents,
                                                            const Actor& actor,
                                                            std::vector<std::string>& audit) const {
  for (const DocumentEntry& document : documents) {
    // An entry without a file is skipped and not reported, so rows left blank in the editor do no
    // harm.
    if (document.file_name.empty() || document.file_name == kEmptyDocument) continue;
    const Outcome outcome =
        Run(*db_,
            "INSERT INTO tblInstrFiles (fkIstrID, InstrFileDesc, InstrFileName, InstrFilePath, InstrFileType, "
            "fkInstrFileCreationPersID) VALUES (?, ?, ?, ?, ?, ?)",
            {ColumnValue(instrument_id), ColumnValue(document.description), ColumnValue(document.file_name),
             ColumnValue(document.folder), ColumnValue(document.type), ColumnValue(actor.id)});
    if (!outcome.ok()) return StepLine("EFP1", outcome);
    audit.push_back("Document appended ID: " + std::to_string(db_->LastInsertRowId()));
  }
  return std::nullopt;
}

// Writes the link row only. Callers look after the counters: AddLink raises both, while
// CloneContents relies on the copy's starting value or raises the shared record itself.
std::optional<std::string> InstrumentStore::Link(std::int64_t parent, std::int64_t child) const {
  const Outcome outcome = Run(*db_, "INSERT INTO tblInstrContains (fkInstrParent, fkInstrChild) VALUES (?, ?)",
                              {ColumnValue(parent), ColumnValue(child)});
  if (!outcome.ok()) return StepLine("Error when creating contents", outcome);
  return std::nullopt;
}

std::optional<std::string> InstrumentStore::CloneContents(std::int64_t source, std::int64_t target,
                                                          const Actor& actor, std::vector<std::int64_t>& path,
                                                          int& created) const {
  // The whole list is read before anything is written, because the loop below inserts into the
  // same two tables the query reads.
  struct Content {
    std::int64_t id;
    bool collective;
    bool has_children;
  };
  std::vector<Content> contents;
  {
    // NULL flags are read as 0. Ordering by rowid makes the copy's links in the same order as the
    // source's, and an instrument linked twice appears twice and is handled twice.
    Outcome failure;
    auto statement = db_->Prepare(
        "SELECT i.InstrID, COALESCE(i.InstrIsTemplate, 0), COALESCE(i.InstrHasChildren, 0) FROM tblInstrContains c "
        "JOIN tblInstruments i ON i.InstrID = c.fkInstrChild WHERE c.fkInstrParent = ? ORDER BY c.rowid",
        failure);
    if (!statement || !statement->BindInt64(1, source)) return StepLine("Error when creating instruments", failure);
    Statement::StepResult step;
    while ((step = statement->Step()) == Statement::StepResult::kRow) {
      contents.push_back({statement->ColumnInt64(0), statement->ColumnInt64(1) != 0, statement->ColumnInt64(2) != 0});
    }
    if (step == Statement::StepResult::kError) return StepLine("Error when creating instruments", db_->LastOutcome());
  }
  int linked = 0;
  for (const Content& content : contents) {
    // The path holds the chain from the template down to the source, not everything seen so far: a
    // piece found in two branches is copied in both, but one found above itself is skipped. If
    // template 5 holds 7 and 7 holds 5, then 7 is copied with path 5, 7, and the 5 inside it is
    // left out.
    if (std::find(path.begin(), path.end(), content.id) != path.end()) {
      if (log_) {
        log_(kLevelDataWarning, "Containment cycle: instrument " + std::to_string(content.id) +
                                    " holds itself through " + std::to_string(source) + "; not cloned again");
      }
      continue;
    }
    // Stays the original id for a collective instrument; CopyRecord replaces it with the new id
    // otherwise.
    std::int64_t child = content.id;
    if (content.collective) {
      // A collective instrument is shared, so its counter of holders rises.
      const Outcome raised =
          Run(*db_, "UPDATE tblInstruments SET InstrHasParent = COALESCE(InstrHasParent, 0) + 1 WHERE InstrID = ?",
              {ColumnValue(child)});
      if (!raised.ok()) return StepLine("Error when creating contents", raised);
    } else {
      if (auto failure = CopyRecord(content.id, actor, child)) return failure;
      // Counts copies through all levels of the recursion; collective instruments that are merely
      // linked are not counted.
      ++created;
      if (auto failure = CopyDocuments(content.id, child, actor)) return failure;
    }
    if (auto failure = Link(target, child)) return failure;
    ++linked;
    // A collective instrument is the same record in both places and already has its contents, so
    // only copies need theirs cloned.
    if (!content.collective && content.has_children) {
      path.push_back(content.id);
      auto failure = CloneContents(content.id, child, actor, path, created);
      // Taken off before the failure is looked at, so the path matches this level again whichever
      // way the call ends.
      path.pop_back();
      if (failure) return failure;
    }
  }
  // CopyRecord took the flag over from the source, but skipped cycles can leave the copy without
  // links. In the case of 5 and 7 above, the copy of 7 arrives with 1 and is set to 0 here.
  const Outcome marked = Run(*db_, "UPDATE tblInstruments SET InstrHasChildren = ? WHERE InstrID = ?",
                             {ColumnValue(std::int64_t{linked > 0 ? 1 : 0}), ColumnValue(target)});
  if (!marked.ok()) return StepLine("Error when creating contents", marked);
  return std::nullopt;
}

std::optional<std::string> InstrumentStore::CopyRecord(std::int64_t source, const Actor& actor,
                                                       std::int64_t& copy) const {
  Outcome failure;
  // The columns are read from the table at run time, so a column added later is copied too unless
  // it is named in kNotCopied.
  std::vector<std::string> columns = Without(TableColumns(*db_, "tblInstruments", failure), kNotCopied);
  if (!failure.ok()) return StepLine("Error when creating instruments", failure);
  // Removed because the statement sets it to 1 itself, and a column may not be meant twice in one
  // insert.
  std::erase(columns, "InstrHasParent");
  // The same text serves the insert list and the select list, which keeps each value in its own
  // column.
  const std::string list = JoinQuoted(columns);
  // The copy is held by the one link made for it.
  const Outcome outcome =
      Run(*db_,
          "INSERT INTO tblInstruments (\"fkInstrCreationPersID\", \"InstrHasParent\"" + list + ") SELECT ?, 1" + list +
              " FROM tblInstruments WHERE InstrID = ?",
          {ColumnValue(actor.id), ColumnValue(source)});
  if (!outcome.ok()) return StepLine("Error when creating instruments", outcome);
  copy = db_->LastInsertRowId();
  return std::nullopt;
}

std::optional<std::string> InstrumentStore::CopyDocuments(std::int64_t source, std::int64_t target,
                                                          const Actor& actor) const {
  Outcome failure;
  // Only the rows are copied: the new ones carry the same file name and folder as the source's, so
  // both instruments refer to the same file.
  const std::string list = JoinQuoted(Without(TableColumns(*db_, "tblInstrFiles", failure), kDocumentNotCopied));
  if (failure.ok()) {
    failure = Run(*db_,
                  "INSERT INTO tblInstrFiles (fkIstrID, fkInstrFileCreationPersID" + list + ") SELECT ?, ?" + list +
                      " FROM tblInstrFiles WHERE fkIstrID = ? ORDER BY InstrFileID",
                  {ColumnValue(target), ColumnValue(actor.id), ColumnValue(source)});
  }
  if (!failure.ok()) {
    return "Error when creating from template " + std::to_string(failure.primary()) + ":" + failure.message;
  }
  return std::nullopt;
}

// Writes only the columns given and leaves the rest of the record alone. The quantity, the
// documents and the "##" marks of a request play no part in an edit.
WriteOutcome InstrumentStore::Change(const SaveRequest& request, const Actor&, std::vector<std::string>& audit) {
  if (request.instrument_id == 0) return {WriteOutcome::Status::kRefused, "No instrument to change", {}, 0};
  ColumnValues values = request.values;
  // Same derivation as in InsertRecord; emptying the serial therefore also sets InstrHasSerial to
  // 0.
  if (const auto serial = FindValue(values, "InstrSerial")) SetValue(values, "InstrHasSerial", serial->empty() ? "0" : "1");
  if (const auto package = FindValue(values, "fkInstrPackage")) {
    SetValue(values, "InstrIsContainer", IsNonZero(package) ? "1" : "0");
  }
  if (values.empty()) return {WriteOutcome::Status::kRefused, "Nothing to change", {}, 0};
  std::string assignments;
  for (const ColumnEntry& entry : values) assignments += (assignments.empty() ? "" : ", ") + Quoted(entry.column) + " = ?";
  Outcome failure;
  auto statement = db_->Prepare("UPDATE tblInstruments SET " + assignments + " WHERE InstrID = ?", failure);
  if (!statement) return Fail(StepLine("Change failed", failure));
  int index = 1;
  for (const ColumnEntry& entry : values) statement->BindText(index++, entry.value);
  statement->BindInt64(index, request.instrument_id);
  if (statement->Step() == Statement::StepResult::kError) return Fail(StepLine("Change failed", db_->LastOutcome()));
  // SQLite counts a matched row even when its values stay the same, so 0 means that no record has
  // this id.
  if (db_->Changes() == 0) {
    return Fail("Change failed: instrument " + std::to_string(request.instrument_id) + " not found");
  }
  audit.push_back("Instrument changed ID: " + std::to_string(request.instrument_id));
  return {};
}

WriteOutcome InstrumentStore::Delete(std::int64_t instrument_id, const Actor& actor) {
  if (db_ == nullptr || !db_->IsOpen()) return NotReady("deleting");
  Unit unit(*db_);
  if (!unit.begun().ok()) return Fail(StepLine("Deletion error", unit.begun()));
  if (auto failure = RunDelete(instrument_id)) return Fail(*failure);
  if (Outcome committed = unit.Commit(); !committed.ok()) return Fail(StepLine("Deletion error", committed));
  Audit({"Instrument deleted ID: " + std::to_string(instrument_id)}, actor);
  return {};
}

// The record itself stays and is only marked as deleted, but its links go in both directions and
// the neighbours' counters are adjusted. The two lists are read first because the statements below
// remove the links they come from.
std::optional<std::string> InstrumentStore::RunDelete(std::int64_t instrument_id) const {
  Outcome failure;
  const auto contents = Ids(*db_, "SELECT fkInstrChild FROM tblInstrContains WHERE fkInstrParent = ?", instrument_id,
                            failure);
  const auto parents = Ids(*db_, "SELECT DISTINCT fkInstrParent FROM tblInstrContains WHERE fkInstrChild = ?",
                           instrument_id, failure);
  if (!failure.ok()) return StepLine("Deletion error", failure);
  // One step down per link, so a content held twice by it loses both.
  for (const std::int64_t content : contents) {
    failure = Run(*db_, "UPDATE tblInstruments SET InstrHasParent = InstrHasParent - 1 WHERE InstrID = ? AND "
                        "InstrHasParent > 0",
                  {ColumnValue(content)});
    if (!failure.ok()) return StepLine("Deletion error", failure);
  }
  for (const char* sql : {"UPDATE tblInstruments SET InstrIsDeleted = 1 WHERE InstrID = ?",
                          "DELETE FROM tblInstrContains WHERE fkInstrParent = ?",
                          "DELETE FROM tblInstrContains WHERE fkInstrChild = ?"}) {
    failure = Run(*db_, sql, {ColumnValue(instrument_id)});
    if (!failure.ok()) return StepLine("Deletion error", failure);
  }
  // Counted after the links went, so a parent that held it twice is cleared too.
  for (const std::int64_t parent : parents) {
    failure = Run(*db_,
                  "UPDATE tblInstruments SET InstrHasChildren = 0 WHERE InstrID = ?1 AND NOT EXISTS "
                  "(SELECT 1 FROM tblInstrContains WHERE fkInstrParent = ?1)",
                  {ColumnValue(parent)});
    if (!failure.ok()) return StepLine("Deletion error", failure);
  }
  return std::nullopt;
}

// Inserts or updates by the entry's id. A single statement is its own transaction in SQLite, so no
// Unit is needed. An entry without an instrument or a file returns the default outcome and writes
// nothing.
WriteOutcome InstrumentStore::SaveDocument(std::int64_t instrument_id, DocumentEntry& entry, const Actor& actor) {
  if (instrument_id == 0 || entry.file_name.empty() || entry.file_name == kEmptyDocument) return {};
  if (db_ == nullptr || !db_->IsOpen()) return NotReady("saving");
  if (entry.id == 0) {
    std::vector<std::string> audit;
    if (auto failure = InsertDocuments(instrument_id, {entry}, actor, audit)) return Fail(*failure);
    // Handed back to the caller's entry, so that the next save of it updates this row instead of
    // adding another. The check at the top ensures that InsertDocuments did not skip the entry.
    entry.id = db_->LastInsertRowId();
    Audit(audit, actor);
    return {};
  }
  const Outcome outcome = Run(*db_,
                              "UPDATE tblInstrFiles SET InstrFileDesc = ?, InstrFileName = ?, InstrFilePath = ?, "
                              "InstrFileType = ? WHERE InstrFileID = ?",
                              {ColumnValue(entry.description), ColumnValue(entry.file_name), ColumnValue(entry.folder),
                               ColumnValue(entry.type), ColumnValue(entry.id)});
  if (!outcome.ok()) return Fail(StepLine("EFP2", outcome));
  Audit({"Document changed ID: " + std::to_string(entry.id)}, actor);
  return {};
}

WriteOutcome InstrumentStore::RemoveDocument(std::int64_t document_id, const Actor& actor) {
  // An id of 0 belongs to an entry that was never stored: the database is not touched, but the
  // audit line is still written.
  if (document_id != 0) {
    if (db_ == nullptr || !db_->IsOpen()) return NotReady("deleting");
    const Outcome outcome = Run(*db_, "DELETE FROM tblInstrFiles WHERE InstrFileID = ?", {ColumnValue(document_id)});
    if (!outcome.ok()) return Fail(StepLine("EPC1", outcome));
  }
  Audit({"Document deleted ID:" + std::to_string(document_id)}, actor);
  return {};
}

// Does not test InstrIsDeleted, so a record marked as deleted is returned as well. No value stands
// both for a database that is not open and for a failed load.
std::optional<DbRow> InstrumentStore::LoadInstrument(std::int64_t instrument_id) const {
  if (db_ == nullptr || !db_->IsOpen()) return std::nullopt;
  DbDataset dataset(log_);
  // The id is a number of the program's own, never a text from outside.
  if (!dataset.LoadRow(db_, "SELECT * FROM tblInstruments WHERE InstrID = " + std::to_string(instrument_id))) {
    return std::nullopt;
  }
  return dataset.row();
}

std::vector<DocumentEntry> InstrumentStore::LoadDocuments(std::int64_t instrument_id) const {
  std::vector<DocumentEntry> documents;
  if (db_ == nullptr || !db_->IsOpen()) return documents;
  Outcome failure;
  // The fields of DocumentEntry are filled by position, so the order of the selected columns
  // matters.
  auto statement = db_->Prepare(
      "SELECT InstrFileID, InstrFileName, InstrFilePath, InstrFileDesc, InstrFileType FROM tblInstrFiles "
      "WHERE fkIstrID = ? ORDER BY InstrFileID",
      failure);
  if (!statement || !statement->BindInt64(1, instrument_id)) {
    if (log_) log_(kLevelDatabaseError, StepLine("EFP3", failure));
    return documents;
  }
  while (statement->Step() == Statement::StepResult::kRow) {
    documents.push_back({statement->ColumnInt64(0), statement->ColumnText(1), statement->ColumnText(2),
                         statement->ColumnText(3), statement->ColumnText(4)});
  }
  return documents;
}

std::vector<DomainChoice> InstrumentStore::LoadDomain(Domain domain) const {
  struct Source {
    const char* sql;
    std::size_t limit;
  };
  // Indexed by the value of Domain, so the entries must stay in the enum's order. A limit of 0
  // means all rows. Packagings have no icon columns, and two empty texts keep the four columns the
  // loop reads.
  static constexpr Source kSources[] = {
      {"SELECT InstrCritID, InstrCritText, IconFile, ResContainer FROM tblInstrCritDomain ORDER BY InstrCritID", 0},
      {"SELECT InstrPackageID, InstrPackageText, '', '' FROM tblInstrPackageDomain ORDER BY InstrPackageID", 0},
      {"SELECT InstrStatID, InstrStatText, IconFile, ResContainer FROM tblInstrStatDomain ORDER BY InstrStatID", 0},
      {"SELECT InstrExtStatID, InstrExtStatText, IconFile, ResContainer FROM tblExtInstrStatusDomain "
       "ORDER BY InstrExtStatID",
       2}};
  std::vector<DomainChoice> choices;
  if (db_ == nullptr || !db_->IsOpen()) return choices;
  const Source& source = kSources[static_cast<int>(domain)];
  Outcome failure;
  auto statement = db_->Prepare(source.sql, failure);
  if (!statement) {
    if (log_) log_(kLevelDatabaseError, StepLine("EDO1", failure));
    return choices;
  }
  // With a limit of 2 a third row may be stepped to but is not added.
  while (statement->Step() == Statement::StepResult::kRow && (source.limit == 0 || choices.size() < source.limit)) {
    choices.push_back({statement->ColumnInt64(0), statement->ColumnText(1), statement->ColumnText(2),
                       statement->ColumnText(3)});
  }
  return choices;
}

}  // namespace kelo::orlan::instruments

namespace kelo::orlan::instruments {

// Gives one row per content, not per link, with the number of links as Anzahl and the oldest link
// as InstrContID. Instrument 7 linked under rowids 12 and 15 comes back once, with Anzahl 2 and
// InstrContID 12, which is the kind of id Unpack takes. A database that is not open yields an
// empty list, a failed query no value.
std::optional<std::vector<DbRow>> InstrumentStore::LoadContents(std::int64_t container) const {
  if (db_ == nullptr || !db_->IsOpen()) return std::vector<DbRow>{};
  DbDataset dataset(log_);
  // The id is a number of the program's own, never a text from outside.
  const std::string sql =
      "SELECT tblInstruments.*, MIN(tblInstrContains.rowid) AS InstrContID, tblInstrContains.fkInstrParent, "
      "tblInstrContains.fkInstrChild, COUNT(*) AS Anzahl FROM tblInstrContains "
      "JOIN tblInstruments ON tblInstruments.InstrID = tblInstrContains.fkInstrChild "
      "WHERE tblInstrContains.fkInstrParent = " +
      std::to_string(container) + " GROUP BY tblInstruments.InstrID ORDER BY tblInstruments.InstrName";
  if (!dataset.Load(db_, sql)) return std::nullopt;
  return dataset.rows();
}

std::optional<Holder> InstrumentStore::CurrentContainer(std::int64_t instrument) const {
  if (db_ == nullptr || !db_->IsOpen()) return std::nullopt;
  Outcome failure;
  // Takes the oldest link if there are several. The LEFT JOIN keeps the link even when the
  // container's record is missing, and the name is then empty.
  auto statement = db_->Prepare(
      "SELECT c.fkInstrParent, IFNULL(i.InstrName, '') FROM tblInstrContains c "
      "LEFT JOIN tblInstruments i ON i.InstrID = c.fkInstrParent WHERE c.fkInstrChild = ? "
      "ORDER BY c.rowid LIMIT 1",
      failure);
  if (!statement || !statement->BindInt64(1, instrument)) {
    if (log_) log_(kLevelDatabaseError, StepLine("Update Intrument-Tree-List Error", failure));
    return std::nullopt;
  }
  if (statement->Step() != Statement::StepResult::kRow) return std::nullopt;
  return Holder{statement->ColumnInt64(0), statement->ColumnText(1)};
}

// Deletes the links `where` names (by `key`) and repairs both counters of
// each: the content's holder count and the container's holding flag.
std::optional<std::string> InstrumentStore::DropLinks(const std::string& where, std::int64_t key) const {
  Outcome failure;
  // The condition becomes part of the SQL text, so callers pass fixed texts with a single "?" and
  // give the changing part as the key.
  auto statement = db_->Prepare("SELECT rowid, fkInstrParent, fkInstrChild FROM tblInstrContains WHERE " + where + " ORDER BY rowid",
                                failure);
  struct Link {
    std::int64_t id, parent, child;
  };
  std::vector<Link> links;
  if (statement && statement->BindInt64(1, key)) {
    while (statement->Step() == Statement::StepResult::kRow) {
      links.push_back({statement->ColumnInt64(0), statement->ColumnInt64(1), statement->ColumnInt64(2)});
    }
  }
  if (!failure.ok()) return StepLine("Update Intrument-Tree-List Error", failure);
  for (const Link& link : links) {
    // The order matters: the container's flag is tested after the link is gone, otherwise NOT
    // EXISTS would still find that link. With two links in one container, the first round leaves
    // the flag at 1 and the second clears it.
    for (const auto& [sql, value] : std::initializer_list<std::pair<const char*, std::int64_t>>{
             {"UPDATE tblInstruments SET InstrHasParent = InstrHasParent - 1 WHERE InstrID = ? AND InstrHasParent > 0",
              link.child},
             {"DELETE FROM tblInstrContains WHERE rowid = ?", link.id},
             {"UPDATE tblInstruments SET InstrHasChildren = 0 WHERE InstrID = ?1 AND NOT EXISTS "
              "(SELECT 1 FROM tblInstrContains WHERE fkInstrParent = ?1)",
              link.parent}}) {
      const Outcome outcome = Run(*db_, sql, {ColumnValue(value)});
      if (!outcome.ok()) return StepLine("Update Intrument-Tree-List Error", outcome);
    }
  }
  return std::nullopt;
}

// Runs the work as one transaction, committed only when it succeeded.
WriteOutcome InstrumentStore::InUnit(const char* action, const std::function<std::optional<std::string>()>& work) {
  if (db_ == nullptr || !db_->IsOpen()) return NotReady(action);
  Unit unit(*db_);
  if (!unit.begun().ok()) return Fail(StepLine("Update Intrument-Tree-List Error", unit.begun()));
  // The work must not open a Unit of its own. It reports a failure as text, and returning from
  // here undoes what it had done up to then. Unlike Save and Delete, this path writes no audit
  // line.
  if (auto failure = work()) return Fail(*failure);
  const Outcome committed = unit.Commit();
  if (!committed.ok()) return Fail(StepLine("Update Intrument-Tree-List Error", committed));
  return {};
}

// The counterpart of DropLinks: one link and both counters. It does not suit the copies made in
// CloneContents, whose InstrHasParent already starts at 1.
std::optional<std::string> InstrumentStore::AddLink(std::int64_t container, std::int64_t instrument) const {
  if (auto failure = Link(container, instrument)) return failure;
  // IFNULL is needed because NULL + 1 is NULL in SQL, so a counter never set before would stay
  // unset.
  for (const auto& [sql, value] : std::initializer_list<std::pair<const char*, std::int64_t>>{
           {"UPDATE tblInstruments SET InstrHasChildren = 1 WHERE InstrID = ?", container},
           {"UPDATE tblInstruments SET InstrHasParent = IFNULL(InstrHasParent, 0) + 1 WHERE InstrID = ?",
            instrument}}) {
    const Outcome outcome = Run(*db_, sql, {ColumnValue(value)});
    if (!outcome.ok()) return StepLine("Update Intrument-Tree-List Error", outcome);
  }
  return std::nullopt;
}

WriteOutcome InstrumentStore::Pack(std::int64_t container, std::int64_t instrument, bool move_out) {
  return InUnit("packing", [&]() -> std::optional<std::string> {
    // Moving out removes the instrument's links to all containers, not just one. It shares the
    // transaction with the new link, so if that fails the instrument stays where it was. Without
    // moving out, the new link is added to those it has.
    if (move_out) {
      if (auto failure = DropLinks("fkInstrChild = ?", instrument)) return failure;
    }
    return AddLink(container, instrument);
  });
}

WriteOutcome InstrumentStore::Unpack(std::int64_t containment_id) {
  // Removes one link by its rowid; further links of the same instrument in that container remain.
  return InUnit("removing", [&] { return DropLinks("rowid = ?", containment_id); });
}

// Brings the number of links between the two up or down to the count, going through AddLink and
// DropLinks so that the counters follow. From 1 link to a count of 3, two are added.
WriteOutcome InstrumentStore::ChangeQuantity(std::int64_t container, std::int64_t instrument, int count) {
  return InUnit("changing the quantity", [&]() -> std::optional<std::string> {
    Outcome failure;
    auto statement = db_->Prepare(
        "SELECT rowid FROM tblInstrContains WHERE fkInstrParent = ? AND fkInstrChild = ? ORDER BY rowid", failure);
    std::vector<std::int64_t> links;
    if (statement && statement->BindInt64(1, container) && statement->BindInt64(2, instrument)) {
      while (statement->Step() == Statement::StepResult::kRow) links.push_back(statement->ColumnInt64(0));
    }
    if (!failure.ok()) return StepLine("Update Intrument-Tree-List Error", failure);
    for (int have = static_cast<int>(links.size()); have < count; ++have) {
      if (auto failed = AddLink(container, instrument)) return failed;
    }
    // Clamped before the cast, because a negative count would turn into a huge unsigned number and
    // nothing would be dropped. As it is, a count below 0 removes all links, like 0.
    const std::size_t keep = static_cast<std::size_t>(std::max(count, 0));
    // Drops the oldest links first. With rowids 12, 15 and 18 and a count of 1, 12 and 15 go and
    // 18 stays. After links were added, the list still holds the old ones, fewer than the count,
    // so the loop does nothing.
    for (std::size_t drop = 0; drop + keep < links.size(); ++drop) {
      if (auto failed = DropLinks("rowid = ?", links[drop])) return failed;
    }
    return std::nullopt;
  });
}

}  // namespace kelo::orlan::instruments

// The instrument master data as the editor writes it: records, their
// containment links and their documents. The editor's grids collect the
// column/value pairs; every value reaches SQLite as a bound parameter, so
// a text is stored as the user typed it, and a column name is taken only
// when it is one the editor may write.
//
// Each save and each delete is one transaction: a failing statement rolls
// back everything it did, with its level-101 line, and no audit line is
// written for it. Audit lines go out after the commit, at level 204 as
// "<text>@<user>".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "programs/orlan/core/dataset.h"
#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan::instruments {

inline constexpr int kLevelDatabaseError = 101;
inline constexpr int kLevelDataWarning = 102;
inline constexpr int kLevelAudit = 204;
// The toolkit's error level: shown to the user.
inline constexpr int kLevelShownError = 1;

inline constexpr int kMaxScanIdLength = 127;
inline constexpr int kCollectiveState = 4;
inline constexpr char kEmptyDocument[] = "(select)";

enum class EditorMode { kView = 0, kCreate = 1, kCreateFromTemplate = 2, kEdit = 3, kDisplay = 5 };

struct ColumnEntry {
  std::string column;
  std::string value;
};
using ColumnValues = std::vector<ColumnEntry>;

// The value of the first entry of that column; none when absent.
std::optional<std::string> FindValue(const ColumnValues& values, const std::string& column);

struct Actor {
  std::string name;
  std::int64_t id = 0;
};

struct DocumentEntry {
  std::int64_t id = 0;  // 0 until the row exists
  std::string file_name;
  std::string folder;
  std::string description;
  std::string type;
};

struct SaveRequest {
  EditorMode mode = EditorMode::kCreate;
  ColumnValues values;
  int quantity = 1;
  bool clone_contents = false;
  std::int64_t template_id = 0;    // create from a template
  std::int64_t instrument_id = 0;  // edit
  // Filed for every record created; a template's own documents among them.
  std::vector<DocumentEntry> documents;
};

struct WriteOutcome {
  enum class Status { kDone, kNotReady, kRefused, kFailed };
  Status status = Status::kDone;
  // Why it was refused or failed, as the editor shows it.
  std::string message;
  std::vector<std::int64_t> created;
  int contents_created = 0;
  bool ok() const { return status == Status::kDone; }
};

// True when creating the records needs the user's yes: individual records,
// several at once, created from nothing.
bool NeedsConfirmation(const SaveRequest& request);
// The editor's checks on the collected values: an empty text when they
// pass, else the message.
std::string CheckValues(const ColumnValues& values);

struct DomainChoice {
  std::int64_t id = 0;
  std::string text;
  std::string icon_file;
  std::string archive;
};
enum class Domain { kRiskClass, kPackaging, kState, kExternalState };

// The container an instrument lies in now.
struct Holder {
  std::int64_t id = 0;
  std::string name;
};

class InstrumentStore {
 public:
  // A null database: not ready; nothing is read or written.
  InstrumentStore(const kelo::sqlite::Database* db, kelo::controller::data::DataLog log);

  WriteOutcome Save(const SaveRequest& request, const Actor& actor);
  WriteOutcome Delete(std::int64_t instrument_id, const Actor& actor);

  // Writes one document entry of a stored instrument, an insert giving the
  // entry its id; nothing for an entry without a file.
  WriteOutcome SaveDocument(std::int64_t instrument_id, DocumentEntry& entry, const Actor& actor);
  // Deletes the row of a stored entry; an entry never stored deletes no row
  // and is audited all the same.
  WriteOutcome RemoveDocument(std::int64_t document_id, const Actor& actor);

  std::optional<DbRow> LoadInstrument(std::int64_t instrument_id) const;
  std::vector<DocumentEntry> LoadDocuments(std::int64_t instrument_id) const;
  // The domain's rows in id order; the external states' first two only.
  std::vector<DomainChoice> LoadDomain(Domain domain) const;

  // Packing. What a container holds: one row per instrument, the joined
  // record and link with the number of its links as "Anzahl", by name;
  // none when the query failed (logged).
  std::optional<std::vector<DbRow>> LoadContents(std::int64_t container) const;
  // The first container holding the instrument; none when it lies loose.
  std::optional<Holder> CurrentContainer(std::int64_t instrument) const;
  // One more link of the instrument into the container with the container
  // marked as holding and the instrument's counter raised. With `move_out`
  // its other links go first, each lowering its counter (never below 0)
  // and a container left empty no longer marked as holding. One
  // transaction: on failure nothing changed.
  WriteOutcome Pack(std::int64_t container, std::int64_t instrument, bool move_out);
  // Takes out the one link of that id, with the same counter rules.
  WriteOutcome Unpack(std::int64_t containment_id);
  // Links or unlinks the instrument until the container holds it `count`
  // times; the oldest links go first. One transaction.
  WriteOutcome ChangeQuantity(std::int64_t container, std::int64_t instrument, int count);

 private:
  class Unit;

  WriteOutcome Create(const SaveRequest& request, const Actor& actor, std::vector<std::string>& audit);
  WriteOutcome Change(const SaveRequest& request, const Actor& actor, std::vector<std::string>& audit);
  std::optional<std::string> InsertRecord(const ColumnValues& values, const Actor& actor, std::int64_t& id) const;
  std::optional<std::string> InsertDocuments(std::int64_t instrument_id, const std::vector<DocumentEntry>& documents,
                                             const Actor& actor, std::vector<std::string>& audit) const;
  std::optional<std::string> CloneContents(std::int64_t source, std::int64_t target, const Actor& actor,
                                           std::vector<std::int64_t>& path, int& created) const;
  std::optional<std::string> CopyRecord(std::int64_t source, const Actor& actor, std::int64_t& copy) const;
  std::optional<std::string> CopyDocuments(std::int64_t source, std::int64_t target, const Actor& actor) const;
  std::optional<std::string> Link(std::int64_t parent, std::int64_t child) const;
  std::optional<std::string> RunDelete(std::int64_t instrument_id) const;
  std::optional<std::string> DropLinks(const std::string& where, std::int64_t key) const;
  std::optional<std::string> AddLink(std::int64_t container, std::int64_t instrument) const;
  WriteOutcome InUnit(const char* action, const std::function<std::optional<std::string>()>& work);
  WriteOutcome NotReady(const std::string& action) const;
  WriteOutcome Fail(const std::string& line) const;
  void Audit(const std::vector<std::string>& lines, const Actor& actor) const;

  const kelo::sqlite::Database* db_;
  kelo::controller::data::DataLog log_;
};

}  // namespace kelo::orlan::instruments

/*
 * Moves ERP data in and out of the controller's SQLite tables, with CKeloData lists as the carrier
 * both ways. Fetched datasets are picked out by NestedLists, read field by field and bound to one
 * of two statements; devices go the other way, row by row into lists, and their ERP ids come back
 * in lists of the same shape. Writes with values run through RunBound. Fail reads the database's
 * last outcome, so it has to be called right after the failing step. The write loops go on after a
 * failure, and the result code keeps it.
 */
#include "kits/companion/erp/erp_store.h"

#include <cctype>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kelo::controller::erp {
namespace {

using kelo::sqlite::ColumnValue;
using kelo::sqlite::Statement;

constexpr char kInsertInstrument[] =
    "INSERT INTO tblInstruments (InstrName, InstrIsContainer, fkInstrCritID, InstrSerial, InstrHasSerial, "
    "InstrIsDeleted, fkRovuInstID, fkRovuBestID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
// Uses the insert's parameter numbers, so that one value list serves both statements; ?7, the
// ERP's instrument id, picks the row and is not itself changed.
constexpr char kUpdateInstrument[] =
    "UPDATE tblInstruments SET InstrName = ?1, InstrIsContainer = ?2, fkInstrCritID = ?3, InstrSerial = ?4, "
    "InstrHasSerial = ?5, InstrIsDeleted = ?6, fkRovuBestID = ?8 WHERE fkRovuInstID = ?7";
// Same order as the columns selected in ReadDevices, since one index pairs name and value. 16
// bytes just hold the longest name, fkRovuGertInvNr, with its terminating zero.
constexpr char kDeviceColumns[][16] = {"DevID",     "DevName",      "DevSerial",       "DevType",   "DevClass",
                                       "DevVendor", "fkRovuGertID", "fkRovuGertInvNr", "DevDeleted"};

std::string Lowered(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Elements of the right name that hold text or a null list are skipped. The returned pointers own
// nothing and are valid only while the passed list keeps its elements.
std::vector<const CKeloData*> NestedLists(const CKeloData& list, const char* name) {
  std::vector<const CKeloData*> lists;
  for (std::size_t index = 0; index < list.Count(); ++index) {
    const KeloElement* element = list.At(index);
    const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&element->value);
    if (nested != nullptr && *nested && Lowered(element->name) == Lowered(name)) lists.push_back(nested->get());
  }
  return lists;
}

std::int32_t IntegerField(const CKeloData& list, std::string_view name) {
  // The text goes through a nameless element to borrow its integer conversion.
  return KeloElement{std::string(), list.GetValue(name)}.AsInteger();
}

// Runs the prepared statement with its values to its end.
bool RunBound(const kelo::sqlite::Database& database, const char* sql, const std::vector<ColumnValue>& values) {
  std::optional<Statement> statement = database.Prepare(sql);
  if (!statement) return false;
  for (std::size_t index = 0; index < values.size(); ++index) {
    if (!statement->Bind(static_cast<int>(index + 1), values[index])) return false;
  }
  return statement->Step() == Statement::StepResult::kDone;
}

KeloValue DeviceValue(const Statement& row, int column) {
  const ColumnValue value = row.Column(column);
  if (value.kind() == ColumnValue::Kind::kInteger) return static_cast<std::int32_t>(value.integer());
  if (value.kind() == ColumnValue::Kind::kText) return value.text();
  // The ids and the flag are numbers even when empty.
  return column == 0 || column == 6 || column == 8 ? KeloValue(0) : KeloValue(std::string());
}

}  // namespace

std::optional<InstrumentWrite> InstrumentWriteOf(const std::string& key) {
  // Without a colon, find gives npos and the whole key is the command; "INSTID:17" becomes
  // "instid" and so inserts or updates.
  const std::string command = Lowered(key.substr(0, key.find(':')));
  if (command == "rovusyncinst") return InstrumentWrite::kInsert;
  if (command == "instid") return InstrumentWrite::kInsertOrUpdate;
  if (command == "rovusyncinstupdate") return InstrumentWrite::kUpdate;
  return std::nullopt;
}

ErpStore::ErpStore(const kelo::sqlite::Database& database, ErpLog log) : database_(database), log_(std::move(log)) {}

void ErpStore::Fail(const char* step) const {
  const kelo::sqlite::Outcome outcome = database_.LastOutcome();
  if (log_) log_(std::string(step) + ": " + std::to_string(outcome.code) + ":" + outcome.message, ErpFault::kDatabase);
}

// Empty both when no row matches and when the read fails; only the failure is logged.
std::optional<std::int64_t> ErpStore::InstrumentOfErpId(std::int32_t erp_id) const {
  std::optional<Statement> read = database_.Prepare("SELECT InstrID FROM tblInstruments WHERE fkRovuInstID = ?1");
  if (!read || !read->BindInt64(1, erp_id)) {
    Fail("EWM1");
    return std::nullopt;
  }
  const Statement::StepResult step = read->Step();
  if (step == Statement::StepResult::kError) Fail("EWM1");
  if (step != Statement::StepResult::kRow) return std::nullopt;
  return read->ColumnInt64(0);
}

bool ErpStore::StoreInstrument(InstrumentWrite write, const CKeloData& dataset) const {
  const std::string serial = dataset.GetValue("@INSTSNR");
  const std::vector<ColumnValue> values = {
      ColumnValue(dataset.GetValue("@TEILNAME")),          ColumnValue(std::int64_t{IntegerField(dataset, "@INSTART")}),
      ColumnValue(std::int64_t{IntegerField(dataset, "@INSTRISIKO")}), ColumnValue(serial),
      ColumnValue(std::int64_t{serial.empty() ? 0 : 1}),   ColumnValue(std::int64_t{IntegerField(dataset, "@INSTSCHROTT")}),
      ColumnValue(std::int64_t{IntegerField(dataset, "@INSTID")}), ColumnValue(std::int64_t{IntegerField(dataset, "@BESTID")})};
  if (!database_.Execute("BEGIN")) {
    Fail("EWM2");
    return false;
  }
  bool update = write == InstrumentWrite::kUpdate;
  // Only the combined write needs the lookup: a row that already has this ERP id selects the
  // update, otherwise the insert runs.
  if (write == InstrumentWrite::kInsertOrUpdate) update = InstrumentOfErpId(IntegerField(dataset, "@INSTID")).has_value();
  if (!RunBound(database_, update ? kUpdateInstrument : kInsertInstrument, values)) {
    // Logged before the rollback, whose own outcome would otherwise be the one Fail reads.
    Fail("EWM2");
    static_cast<void>(database_.Execute("ROLLBACK"));
    return false;
  }
  if (database_.Execute("COMMIT")) return true;
  Fail("EWM2");
  static_cast<void>(database_.Execute("ROLLBACK"));
  return false;
}

int ErpStore::StoreInstruments(InstrumentWrite write, const CKeloData& datasets,
                               std::int64_t& highest_instrument_id) const {
  int result = 0;
  for (const CKeloData* dataset : NestedLists(datasets, "Dataset")) {
    if (log_) log_("Updating data...", ErpFault::kNone);
    if (!StoreInstrument(write, *dataset)) result = 1;
    const std::int64_t id = IntegerField(*dataset, "@INSTID");
    // The result never goes back to 0, so the first failure freezes the counter: starting at 3,
    // ids 5, 7 and 9 with 7 failing leave 5, although 9 is still written.
    if (result == 0 && id > highest_instrument_id) highest_instrument_id = id;
  }
  return result;
}

bool ErpStore::NoteInstrumentsChanged(const char* step) const {
  if (database_.Execute("INSERT INTO tblUpdateExch(UpdTableName,UpdItemID,UpdAction,UpdSource,UpdTarget)"
                        " VALUES('tblInstruments',0,'UPDATE','SERVER','ORLAN');"))
    return true;
  Fail(step);
  return false;
}

std::optional<DeviceLists> ErpStore::ReadDevices() const {
  std::optional<Statement> read = database_.Prepare(
      "SELECT DevID, DevName, DevSerial, DevType, DevClass, DevVendor, fkRovuGertID, fkRovuGertInvNr, DevDeleted "
      "FROM tblDevices;");
  if (!read) {
    Fail("EEM1");
    return std::nullopt;
  }
  DeviceLists lists;
  Statement::StepResult step = read->Step();
  for (; step == Statement::StepResult::kRow; step = read->Step()) {
    auto device = std::make_shared<CKeloData>();
    device->Append("Container", std::string());
    for (int column = 0; column < 9; ++column) device->Append(kDeviceColumns[column], DeviceValue(*read, column));
    // DeviceValue turns a null ERP id into 0, so a device without one lands in the fresh list.
    CKeloData& target = IntegerField(*device, "fkRovuGertID") != 0 ? lists.known : lists.fresh;
    target.Append("Container", std::shared_ptr<const CKeloData>(std::move(device)));
  }
  // A read that breaks off midway gives nothing rather than a partial list.
  if (step == Statement::StepResult::kError) {
    Fail("EEM1");
    return std::nullopt;
  }
  return lists;
}

int ErpStore::StoreDeviceIds(const CKeloData& created) const {
  int result = 0;
  // Takes the shape ReadDevices builds, one nested "Container" per device, and finds the row by
  // DevID; a failed device does not stop the rest.
  for (const CKeloData* device : NestedLists(created, "Container")) {
    if (RunBound(database_, "UPDATE tblDevices SET fkRovuGertID = ?1, fkRovuGertInvNr = ?2 WHERE DevID = ?3",
                 {ColumnValue(std::int64_t{IntegerField(*device, "fkRovuGertID")}),
                  ColumnValue(device->GetValue("fkRovuGertInvNr")),
                  ColumnValue(std::int64_t{IntegerField(*device, "DevID")})}))
      continue;
    Fail("EUS1");
    result = 1;
  }
  return result;
}

int ErpStore::SaveCounters(std::int64_t highest_instrument_id, std::int64_t device_counter) const {
  // Both counters are tried whatever the first gives. When both fail, 2 replaces 1, so a 2 does
  // not prove that the instrument counter was saved.
  int result = 0;
  if (!RunBound(database_, "UPDATE tblRovuInstMaxID SET MaxID = ?1", {ColumnValue(highest_instrument_id)})) {
    Fail("EMP1");
    result = 1;
  }
  if (!RunBound(database_, "UPDATE tblRovuGertMaxID SET MaxID = ?1", {ColumnValue(device_counter)})) {
    Fail("EMP2");
    result = 2;
  }
  return result;
}

// Walks the containment with a stack instead of recursion: with 1 holding 2 and 3, and 2 holding
// 4, the order is 1, 2, 4, 3. A failed status update does not stop the descent; a failed child
// query to prepare or bind skips only what that instrument holds.
int ErpStore::ResetChargeInstruments(std::int64_t instrument_id) const {
  int result = 0;
  std::set<std::int64_t> visited;
  bool cycle_logged = false;
  std::vector<std::int64_t> pending = {instrument_id};
  while (!pending.empty()) {
    const std::int64_t id = pending.back();
    pending.pop_back();
    // Also met without a cycle, when two containers hold the same instrument; its first visit has
    // already done the work.
    if (!visited.insert(id).second) {
      if (!cycle_logged && log_) log_("Instrument " + std::to_string(id) + " is contained more than once (a cycle?); its status was set once", ErpFault::kNone);
      cycle_logged = true;
      continue;
    }
    if (!RunBound(database_, "UPDATE tblInstruments SET fkInstrStatID = 1 WHERE InstrID = ?1", {ColumnValue(id)})) {
      Fail(id == instrument_id ? "EMC1" : "EMC14");
      result = 1;
    }
    std::optional<Statement> children = database_.Prepare("SELECT fkInstrChild FROM tblInstrContains WHERE fkInstrParent = ?1");
    if (!children || !children->BindInt64(1, id)) {
      Fail("EMC13");
      result = 1;
      continue;
    }
    // Rows are gathered, then pushed in reverse, because the stack gives back its last entry
    // first: rows 2, 3 go on as 3, 2.
    std::vector<std::int64_t> found;
    Statement::StepResult step = children->Step();
    for (; step == Statement::StepResult::kRow; step = children->Step()) found.push_back(children->ColumnInt64(0));
    if (step == Statement::StepResult::kError) {
      Fail("EMC13");
      result = 1;
    }
    // Depth first, in the order the rows came.
    pending.insert(pending.end(), found.rbegin(), found.rend());
  }
  // Noted even after failures, since other instruments may have been changed.
  if (!NoteInstrumentsChanged("EMC2")) result = 1;
  return result;
}

}  // namespace kelo::controller::erp

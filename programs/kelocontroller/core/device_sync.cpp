/*
 * Brings tblDevices in line with a given list of devices inside one transaction. WriteDevices
 * first flags the existing rows as deleted, then WriteDevice clears the flag on each row it
 * updates or inserts, so rows the list lacks stay flagged. A failed statement ends the run at once
 * and comes back as the database's failure text. DeviceFromContent stands apart and builds one
 * list entry from stored content.
 */
#include "programs/kelocontroller/core/device_sync.h"

#include "programs/kelocontroller/core/sync_sql.h"

namespace kelo::controller {
namespace {

// Has to run before the device statements, which set DevDeleted back to 0; run after them it would
// flag the rows just written. Rows with a DevID of 0 or below keep their flag.
constexpr char kMarkDeleted[] = "UPDATE tblDevices SET DevDeleted=1 WHERE DevID > 0;";
constexpr char kUpdateByKey[] =
    "UPDATE tblDevices SET DevDeleted=0,DevLabelPrint=?1,DevCycleCount=?2,DevSerial=?3 WHERE DevKeloID=?4;";
// One row of the name only, should two wait for a key.
constexpr char kUpdateWaiting[] =
    "UPDATE tblDevices SET DevDeleted=0,DevLabelPrint=?1,DevCycleCount=?2,DevSerial=?3,DevKeloID=?4 WHERE DevID="
    "(SELECT DevID FROM tblDevices WHERE DevKeloID='pleaseupdate' AND DevName=?5 ORDER BY DevID LIMIT 1);";
// Several classes may share one text; the ordering puts the lowest ID first, so the choice does
// not vary between runs.
constexpr char kClassId[] =
    "SELECT KeloDevClassID FROM tblKeloDeviceClassesDomain WHERE KeloDevClassTextDE=?1 ORDER BY KeloDevClassID;";
constexpr char kInsert[] =
    "INSERT INTO tblDevices(DevName,DevVendor,DevType,DevSerial,DevKeloID,DevLocation,DevKeloVersion,DevCycleCount,"
    "DevLabelPrint,fkDevClass,DevClass,DevDeleted) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,0);";
// One row stands for the whole run, with item ID 0 instead of a device's ID.
constexpr char kJournal[] =
    "INSERT INTO tblUpdateExch(UpdTableName,UpdItemID,UpdAction,UpdSource,UpdTarget)"
    " VALUES('tblDevices',0,'UPDATE','SERVER','ORLAN');";

// Whether a row took the device: the row of its key, or else one of its
// name still waiting for a key.
std::optional<bool> UpdateDevice(const kelo::sqlite::Database& database, const LinkDevice& device) {
  const kelo::sqlite::ColumnValue labels = Number(device.PrintsLabels() ? 1 : 0);
  if (!RunBound(database, kUpdateByKey, {labels, Text(device.cycle_count), Text(device.serial), Text(device.key)}))
    return std::nullopt;
  // SQLite counts the rows an UPDATE matched, even when no value differs, so an unchanged device
  // still ends here and is not inserted again.
  if (database.Changes() > 0) return true;
  // The matched row receives the key and so stops waiting: of two new devices with one name and a
  // single waiting row, the first takes it and the second is inserted.
  if (!RunBound(database, kUpdateWaiting,
                {labels, Text(device.cycle_count), Text(device.serial), Text(device.key), Text(device.name)}))
    return std::nullopt;
  return database.Changes() > 0;
}

bool InsertDevice(const kelo::sqlite::Database& database, const LinkDevice& device) {
  const std::optional<kelo::sqlite::ColumnValue> found = SelectFirst(database, kClassId, {Text(device.device_class)});
  if (!found) return false;
  // A value that is not an integer becomes -1: the device is still stored, with its class text
  // beside that ID.
  const std::int64_t class_id = found->kind() == kelo::sqlite::ColumnValue::Kind::kInteger ? found->integer() : -1;
  return RunBound(database, kInsert,
                  {Text(device.name), Text(device.vendor), Text(device.type), Text(device.serial), Text(device.key),
                   Text(device.location), Text(device.version), Text(device.cycle_count),
                   Number(device.PrintsLabels() ? 1 : 0), Number(class_id), Text(device.device_class)});
}

bool WriteDevice(const kelo::sqlite::Database& database, const LinkDevice& device) {
  const std::optional<bool> taken = UpdateDevice(database, device);
  // No value means a statement failed, which differs from false, where no row matched; only the
  // latter may lead to an insert.
  if (!taken) return false;
  return *taken || InsertDevice(database, device);
}

}  // namespace

LinkDevice DeviceFromContent(const CKeloData& content) {
  LinkDevice device;
  // The key is the name of element 0, not a property value; empty content leaves it empty.
  if (content.Count() > 0) device.key = content.At(0)->name;
  device.name = content.GetValue("4");
  device.vendor = content.GetValue("5");
  device.type = content.GetValue("6");
  device.version = content.GetValue("7");
  device.location = content.GetValue("9");
  device.serial = content.GetValue("10");
  device.cycle_count = content.GetValue("12");
  device.device_class = content.GetValue("19");
  device.label_option = content.GetValue("L4");
  return device;
}

std::optional<std::string> WriteDevices(const kelo::sqlite::Database& database,
                                        const std::vector<LinkDevice>& devices) {
  SyncTransaction transaction(database);
  // An empty list is not a special case: the rows are flagged, the journal row is written and the
  // run commits.
  if (!transaction.begun() || !database.Run(kMarkDeleted).ok()) return DatabaseFailure(database);
  for (const LinkDevice& device : devices)
    if (!WriteDevice(database, device)) return DatabaseFailure(database);
  if (!database.Run(kJournal).ok() || !transaction.Commit()) return DatabaseFailure(database);
  return std::nullopt;
}

}  // namespace kelo::controller

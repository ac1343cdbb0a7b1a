/*
 * Turns one finished record into an XML release job, an item name and the dialog's argument list.
 * A ReleaseValues is filled from an end notification or from the record's row in tblProcess, and
 * ReleaseJobDocument writes it out the same way for both. The path goes through RecordPath on both
 * routes and in ReleaseItem, so document, query and item work from one form of it.
 */
#include "programs/kelocontroller/core/release_start.h"

#include "programs/kelocontroller/core/record_sync.h"
#include "programs/kelocontroller/core/sync_sql.h"
#include "kits/companion/jobs/job_document.h"

namespace kelo::controller {
namespace {

// ifnull gives an empty text for a NULL, which also covers the device columns the LEFT JOIN leaves
// NULL for a process without a device. Several rows may share a ProcDatafile; the order puts the
// lowest ProcID first, and only that row is read.
constexpr char kProcessValues[] =
    "SELECT ProcID, ifnull((SELECT ProcStatusTextDE FROM tblProcStatusDomain WHERE ProcStatusID=fkProcStatus),''),"
    " ifnull(ProcKeloID,''), ifnull(ProcProgram,''), ifnull(ProcRemarks,''), ifnull(ProcStart,''),"
    " ifnull(ProcEnd,''), ifnull(ProcDeviceCycleID,''), ifnull(DevName,''), ifnull(DevKeloID,''),"
    " ifnull(DevSerial,'') FROM tblProcess LEFT JOIN tblDevices ON DevID=fkProcDeviceID"
    " WHERE ProcDatafile=?1 ORDER BY ProcID;";

}  // namespace

ReleaseValues ReleaseFromNotification(const CKeloData& data, std::int64_t process_id) {
  ReleaseValues values;
  values.process_id = process_id;
  values.path = RecordPath(data.GetValue("ProcDatafile"));
  values.device_name = data.GetValue("D4");
  values.device_key = data.GetValue("DevKeloID");
  values.serial = data.GetValue("D10");
  values.cycle_count = data.GetValue("D12");
  values.state = data.GetValue("7");
  values.charge = data.GetValue("8");
  values.program = data.GetValue("9");
  values.remarks = data.GetValue("10");
  values.start = data.GetValue("4");
  values.end = data.GetValue("5");
  return values;
}

std::optional<ReleaseValues> ReleaseFromTables(const kelo::sqlite::Database& database, const std::string& path) {
  ReleaseValues values;
  values.path = RecordPath(path);
  std::optional<kelo::sqlite::Statement> select = database.Prepare(kProcessValues);
  if (!select || !select->BindText(1, values.path)) return std::nullopt;
  const kelo::sqlite::Statement::StepResult step = select->Step();
  if (step == kelo::sqlite::Statement::StepResult::kError) return std::nullopt;
  // No matching row is not a failure: the caller gets the path with process_id still -1 and the
  // other texts empty.
  if (step == kelo::sqlite::Statement::StepResult::kDone) return values;
  values.process_id = select->ColumnInt64(0);
  // The order follows the select list from column 1, state, to column 10, serial; a column added
  // to the query needs its pointer at the same place here.
  std::string* const columns[] = {&values.state,       &values.charge,      &values.program, &values.remarks,
                                  &values.start,       &values.end,         &values.cycle_count,
                                  &values.device_name, &values.device_key,  &values.serial};
  int column = 1;
  for (std::string* value : columns) *value = select->ColumnText(column++);
  return values;
}

std::string ReleaseJobDocument(const ReleaseValues& values) {
  std::string document = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<OrlanData>\n<ReleaseJob>\n<Info>\n";
  const auto line = [&document](std::string_view name, std::string_view text) {
    AppendTextElement(document, name, text);
    document += "\n";
  };
  line("ProcID", std::to_string(values.process_id));
  line("ProcDataFile", values.path);
  line("MedDevice", values.device_name);
  line("DevKeloID", values.device_key);
  line("Serial", values.serial);
  line("CycleCount", values.cycle_count);
  document += "</Info>\n<ProcData>\n";
  line("State", values.state);
  line("KeloCharge", values.charge);
  line("ProgName", values.program);
  line("Result", values.remarks);
  line("ProcStart", values.start);
  line("ProcEnd", values.end);
  document += "</ProcData>\n</ReleaseJob>\n</OrlanData>\n";
  return document;
}

std::string ReleaseItem(const std::string& path) {
  const std::string lower = RecordPath(path);
  // Either separator ends the folder part, so "c:\data/run7.xml" leaves "run7.xml"; a path without
  // one is returned whole.
  const std::size_t slash = lower.find_last_of("\\/");
  return slash == std::string::npos ? lower : lower.substr(slash + 1);
}

std::vector<std::string> ReleaseDialogArguments(const std::string& item, const std::string& language_code) {
  // The comparison is exact: "de" gives "EN".
  return {item, "none", "none", "none", language_code == "DE" ? "DE" : "EN"};
}

}  // namespace kelo::controller

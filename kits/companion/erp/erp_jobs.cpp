/*
 * Runs the ERP's stored procedures through the session's connection and turns rows and output
 * parameters into nested CKeloData lists. The device jobs walk the "Container" lists, build the
 * same ten parameters for update and creation, and stop at the first call that fails for good;
 * creation hands back what it finished before that. An empty result and a failed call stay apart:
 * the first is a value, the second none or false, with the failure reported to the session first.
 */
#include "kits/companion/erp/erp_jobs.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <utility>

namespace kelo::controller::erp {
namespace {

using odbc::OdbcParameter;

constexpr char kInstrumentCall[] = "{call za.SteriINSTGet(?)}";
constexpr char kDeviceCall[] = "{call za.SteriGERTSave(?,?,?,?,?,?,?,?,?,?)}";
constexpr char kChargeCall[] = "{call za.SteriCHRSGet(?)}";
constexpr char kReleaseCall[] = "{call za.SteriProcess(?,?,?,?,?,?,?,?,?,?,?,?,?,?)}";
// The SQLSTATE of a violated integrity constraint. CreateDevice reads it as an inventory number
// already taken and tries another; a failure with a different state ends the run.
constexpr char kDuplicateKey[] = "23000";
constexpr std::int32_t kDeletedStatus = 512;

bool SameText(const std::string& text, std::string_view wanted) {
  if (text.size() != wanted.size()) return false;
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (std::tolower(static_cast<unsigned char>(text[index])) != std::tolower(static_cast<unsigned char>(wanted[index])))
      return false;
  }
  return true;
}

// The whole text must be a number: "12a", " 12" and an empty text give none, as does a value past
// 64 bits.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::int32_t IntegerOf(const std::optional<std::string>& cell) {
  const std::optional<std::int64_t> value = cell ? WholeNumber(*cell) : std::nullopt;
  return value ? static_cast<std::int32_t>(*value) : 0;
}

std::string TextOf(const std::optional<std::string>& cell) { return cell.value_or(std::string()); }

// The nested lists of a device list that stand for one device each.
std::vector<const CKeloData*> DeviceLists(const CKeloData& devices) {
  // The pointers borrow from the device list and hold only while it lives.
  std::vector<const CKeloData*> lists;
  for (std::size_t index = 0; index < devices.Count(); ++index) {
    const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&devices.At(index)->value);
    // An empty list must be passed over before its first element is read; that element's name
    // marks a device.
    if (nested == nullptr || !*nested || (*nested)->Count() == 0) continue;
    if (SameText((*nested)->At(0)->name, "Container")) lists.push_back(nested->get());
  }
  return lists;
}

std::int32_t IntegerField(const CKeloData& device, std::string_view name) {
  KeloElement element{std::string(), device.GetValue(name)};
  return element.AsInteger();
}

// One order for both uses, matching the ten markers of kDeviceCall. Creation passes no id, so the
// first parameter goes in as null and is read afterwards for the ERP's new id; an update passes
// the id it knows.
std::vector<OdbcParameter> DeviceParameters(const CKeloData& device, std::optional<std::int64_t> erp_id,
                                            const std::string& inventory_number) {
  const std::int32_t status = IntegerField(device, "DevDeleted") == 1 ? kDeletedStatus : 1;
  return {OdbcParameter::Integer(erp_id, OdbcParameter::Direction::kInOut),
          OdbcParameter::Integer(status),
          OdbcParameter::Text(inventory_number, kShortText),
          OdbcParameter::Text(device.GetValue("DevName"), kLongText),
          OdbcParameter::Text(device.GetValue("DevSerial"), kShortText),
          OdbcParameter::Text(device.GetValue("DevType"), kLongText),
          OdbcParameter::Text(device.GetValue("DevClass"), kLongText),
          OdbcParameter::Text(std::string(), kLongText),
          OdbcParameter::Text(device.GetValue("DevVendor"), kLongText),
          OdbcParameter::Integer(IntegerField(device, "DevID"))};
}

// Creates one device, moving past taken inventory numbers a bounded number
// of times; the id the ERP gave, or none once the run must stop.
std::optional<std::int64_t> CreateDevice(ErpSession& session, const CKeloData& device, std::int64_t& counter,
                                         std::string& inventory_number) {
  // With the counter at 5 the tries are KELO-6, KELO-106, KELO-206, KELO-306 and KELO-406; a fifth
  // refusal stops the run. The counter is the caller's own, so numbers used up by refused or
  // failed tries are not offered to the next device.
  for (int attempt = 1;; ++attempt) {
    inventory_number = "KELO-" + std::to_string(++counter);
    std::vector<OdbcParameter> parameters = DeviceParameters(device, std::nullopt, inventory_number);
    if (session.connection()->ExecuteCall(kDeviceCall, parameters)) return parameters[0].integer.value_or(0);
    if (session.connection()->last_state() != kDuplicateKey) {
      session.ReportCallFailure();
      return std::nullopt;
    }
    session.Log("GertInvNr already exists");
    if (attempt == kInventoryNumberTries) {
      session.Log("GertInvNr " + inventory_number + " still exists after " + std::to_string(attempt) +
                      " tries: device synchronisation stopped; free the ERP's KELO- inventory numbers",
                  ErpFault::kCall);
      return std::nullopt;
    }
    // The taken number and the 98 after it are skipped.
    counter += 99;
  }
}

}  // namespace

CKeloData DatasetsOf(const odbc::OdbcRows& rows, std::int64_t highest_instrument_id, bool take_every_row) {
  CKeloData datasets;
  for (const auto& row : rows.rows) {
    // Ten cells are read below, so a shorter row is skipped.
    if (row.size() < 10) continue;
    const std::int32_t id = IntegerOf(row[0]);
    // With 120 as the highest id, row 120 is left out and row 121 is kept.
    if (!take_every_row && id <= highest_instrument_id) continue;
    auto dataset = std::make_shared<CKeloData>();
    dataset->Append("@INSTID", id);
    dataset->Append("@BESTID", IntegerOf(row[1]));
    dataset->Append("@TEILNAME", TextOf(row[2]));
    dataset->Append("@INSTART", IntegerOf(row[3]));
    dataset->Append("@INSTRISIKO", IntegerOf(row[4]));
    dataset->Append("@INSTSNR", TextOf(row[5]));
    dataset->Append("@INSTHRST", TextOf(row[6]));
    dataset->Append("@INSTLIEF", TextOf(row[7]));
    dataset->Append("@INSTINFO", TextOf(row[8]));
    // A value of whatever kind in the tenth cell counts as 1, even "0"; null gives 0.
    dataset->Append("@INSTSCHROTT", row[9] ? 1 : 0);
    datasets.Append("Dataset", std::shared_ptr<const CKeloData>(std::move(dataset)));
  }
  return datasets;
}

std::optional<InstrumentFetch> FetchInstruments(ErpSession& session, const std::string& command,
                                                std::int64_t highest_instrument_id, std::uint64_t job_number) {
  InstrumentFetch fetch;
  // The job number keeps two fetches of the same command apart in the store: "RovuSyncInst" as job
  // 3 gets the key "RovuSyncInst:RovuCMD#3".
  fetch.key = command + ":RovuCMD#" + std::to_string(job_number);
  const bool single = command.find("INSTID::") != std::string::npos;
  const bool update = SameText(command, "RovuSyncInstUpdate");
  if (!single && !update && !SameText(command, "RovuSyncInst")) return fetch;
  if (SameText(command, "RovuSyncInst")) session.Log("Start syncing Rovu data.");
  std::optional<std::int64_t> wanted;
  // "INSTID::57" asks for 57. A tail that is no number asks for 0 rather than null, since null is
  // what the fetch of all instruments passes.
  if (single) wanted = WholeNumber(command.substr(command.rfind(':') + 1)).value_or(0);
  std::vector<OdbcParameter> parameters = {OdbcParameter::Integer(wanted)};
  const std::optional<odbc::OdbcRows> rows = session.connection()->ExecuteCall(kInstrumentCall, parameters);
  if (!rows) {
    session.ReportCallFailure();
    return std::nullopt;
  }
  // A single instrument or an update may concern ids already taken, so the filter by highest id is
  // off for both.
  fetch.datasets = DatasetsOf(*rows, highest_instrument_id, single || update);
  return fetch;
}

bool UpdateDevices(ErpSession& session, const CKeloData& devices) {
  for (const CKeloData* device : DeviceLists(devices)) {
    session.Log("Update devices to Rovu...");
    std::vector<OdbcParameter> parameters =
        DeviceParameters(*device, IntegerField(*device, "fkRovuGertID"), device->GetValue("fkRovuGertInvNr"));
    // A failure leaves the devices after it unsent; those before it have already had their call.
    if (!session.connection()->ExecuteCall(kDeviceCall, parameters)) {
      session.ReportCallFailure();
      return false;
    }
  }
  return true;
}

DeviceCreation CreateDevices(ErpSession& session, const CKeloData& devices, std::int64_t device_counter) {
  DeviceCreation creation;
  creation.device_counter = device_counter;
  for (const CKeloData* device : DeviceLists(devices)) {
    session.Log("Syncing devices to Rovu...");
    std::string inventory_number;
    const std::optional<std::int64_t> erp_id = CreateDevice(session, *device, creation.device_counter, inventory_number);
    // The flag "completed" stays false, but the devices created so far and the advanced counter
    // still go back, so that the caller can store them.
    if (!erp_id) return creation;
    auto created = std::make_shared<CKeloData>();
    created->Append("Container", std::string());
    created->Append("DevID", device->GetValue("DevID"));
    created->Append("fkRovuGertInvNr", inventory_number);
    created->Append("fkRovuGertID", static_cast<std::int32_t>(*erp_id));
    creation.created.Append("Container", std::shared_ptr<const CKeloData>(std::move(created)));
  }
  creation.completed = true;
  return creation;
}

std::optional<std::int64_t> ChargeInstrument(ErpSession& session, std::int64_t charge) {
  std::vector<OdbcParameter> parameters = {OdbcParameter::Integer(charge)};
  const std::optional<odbc::OdbcRows> rows = session.connection()->ExecuteCall(kChargeCall, parameters);
  if (!rows) {
    session.ReportCallFailure();
    return std::nullopt;
  }
  // The order matters, as each test relies on the one before it: first a row, then a cell, then a
  // value in it.
  if (rows->rows.empty() || rows->rows[0].empty() || !rows->rows[0][0]) return 0;
  return WholeNumber(*rows->rows[0][0]).value_or(0);
}

// The caller's list must follow the fourteen markers of kReleaseCall in order, as
// ReleaseReportParameters builds it.
bool WriteReleaseData(ErpSession& session, std::vector<odbc::OdbcParameter> parameters) {
  if (!session.connection()->ExecuteCall(kReleaseCall, parameters)) {
    session.ReportCallFailure();
    return false;
  }
  session.Log("Writing release data to Rovu DB");
  return true;
}

}  // namespace kelo::controller::erp

#include "programs/releasedialog/app/release_load.h"

#include <charconv>

#include "kits/companion/codes/code128.h"
#include "kits/companion/exchange/release_job_reader.h"

namespace kelo::release {
namespace {

using kelo::sqlite::Database;
using kelo::sqlite::Outcome;
using kelo::sqlite::Statement;

constexpr std::string_view kDocumentEnd = "</OrlanData>";

long Number(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The statement's rows, one call each; false with the failure when it fails.
template <typename OnRow>
bool EachRow(const Database& database, std::string_view sql, std::string_view bound, Outcome& failure,
             OnRow on_row) {
  std::optional<Statement> statement = database.Prepare(sql, failure);
  if (!statement) return false;
  if (!bound.empty() || sql.find('?') != std::string_view::npos) statement->BindText(1, bound);
  for (;;) {
    const Statement::StepResult step = statement->Step();
    if (step == Statement::StepResult::kDone) return true;
    if (step == Statement::StepResult::kError) {
      failure = database.LastOutcome();
      return false;
    }
    if (!on_row(*statement)) return true;
  }
}

bool DeviceId(const Database& database, std::string_view dev_kelo_id, long& device, Outcome& failure) {
  device = 0;
  return EachRow(database, "SELECT DevID FROM tblDevices WHERE DevKeloID = ?1 AND DevDeleted = 0;", dev_kelo_id,
                 failure, [&](const Statement& row) {
                   device = static_cast<long>(row.ColumnInt64(0));
                   return false;
                 });
}

}  // namespace

bool ReadDeviceData(const Database& database, std::string_view dev_kelo_id, DeviceData& device, Outcome& failure) {
  device = {};
  return EachRow(database,
                 "SELECT fkDevClass, DevLabelPrint FROM tblDevices WHERE DevKeloID = ?1 AND DevDeleted = 0;",
                 dev_kelo_id, failure, [&](const Statement& row) {
                   device.device_class = static_cast<long>(row.ColumnInt64(0));
                   device.label_flag = static_cast<long>(row.ColumnInt64(1));
                   return false;
                 });
}

bool HasLoadLists(long device_class, long release_instrument) {
  return device_class == 1 || device_class == 2 || device_class == 6 || (device_class == 3 && release_instrument != 0);
}

int ReadIconSet(const Database& database) {
  int icon_set = 1;
  Outcome ignored;
  EachRow(database, "SELECT SysSetValue FROM tblSystemSettings WHERE SysSetName = 'ICON_SET';", {}, ignored,
          [&](const Statement& row) {
            icon_set = static_cast<int>(Number(row.ColumnText(0)));
            return false;
          });
  return icon_set;
}

bool OfferedInstruments(const Database& database, std::vector<long>& ids, Outcome& failure) {
  ids.clear();
  return EachRow(database,
                 "SELECT InstrID, (SELECT COUNT(fkInstrParent) FROM tblInstrContains WHERE fkInstrChild = InstrID) "
                 "AS HaveParent, InstrIsTemplate, InstrName FROM tblInstruments WHERE InstrIsDeleted = 0 AND "
                 "fkInstrExtStatID = 0 AND (HaveParent = 0 OR InstrIsTemplate = 1) ORDER BY InstrName;",
                 {}, failure, [&](const Statement& row) {
                   ids.push_back(static_cast<long>(row.ColumnInt64(0)));
                   return true;
                 });
}

std::optional<std::vector<long>> PackedLoadInstruments(std::string_view document) {
  const std::size_t end = document.find(kDocumentEnd);
  if (end != std::string_view::npos) document = document.substr(0, end + kDocumentEnd.size());
  const std::optional<controller::CKeloData> list =
      label::ReadReleaseJob(document, label::ReleaseJobMode::kInstruments);
  if (!list) return std::nullopt;
  std::vector<long> ids;
  for (std::size_t index = 0; index < list->Count(); ++index) {
    const controller::KeloElement* element = list->At(index);
    const auto* instrument = std::get_if<std::shared_ptr<const controller::CKeloData>>(&element->value);
    if (element->name != "Instrument" || instrument == nullptr || *instrument == nullptr) continue;
    const long id = Number((*instrument)->GetValue("InstrID"));
    if (id > 0 && Number((*instrument)->GetValue("fkInstrParent")) == 0) ids.push_back(id);
  }
  return ids;
}

PackedLoad TakePackedLoad(const Database& database, std::string_view dev_kelo_id,
                          std::vector<LoadStepFailure>& failures) {
  PackedLoad load;
  long device = 0;
  Outcome failure;
  if (!DeviceId(database, dev_kelo_id, device, failure))
    failures.push_back({"Database error on requesting device data: 2.", "ELU1: ", failure});
  std::string document;
  failure = {};
  const bool found = EachRow(
      database, "SELECT LoadID, LoadXMLFile FROM tblLoad WHERE LoadAssignedDevice = ?1 AND fkLoadProcID = 0 AND "
                "LoadAssignedProcess = 0;",
      std::to_string(device), failure, [&](const Statement& row) {
        load.load_id = static_cast<long>(row.ColumnInt64(0));
        document = row.ColumnText(1);
        return false;
      });
  if (!found) failures.push_back({"Database error on requesting load: 1.", "ELU2: ", failure});
  if (document.empty() || load.load_id == 0) return load;
  std::optional<std::vector<long>> instruments = PackedLoadInstruments(document);
  if (!instruments) {
    load.unreadable = true;
    return load;
  }
  failure = {};
  if (!EachRow(database, "UPDATE tblLoad SET LoadAssignedProcess = -1 WHERE LoadID = ?1;",
               std::to_string(load.load_id), failure, [](const Statement&) { return false; })) {
    failures.push_back({"Database error on requesting load: 2.", "ELU3: ", failure});
    return load;
  }
  load.marked = true;
  load.instruments = std::move(*instruments);
  return load;
}

std::optional<ScannedInstrument> FindScannedInstrument(const Database& database, std::string_view text,
                                                       Outcome& failure) {
  std::optional<ScannedInstrument> found;
  EachRow(database, "SELECT InstrID, InstrIsTemplate FROM tblInstruments WHERE InstrScanID = ?1;", text, failure,
          [&](const Statement& row) {
            found = ScannedInstrument{static_cast<long>(row.ColumnInt64(0)), row.ColumnInt64(1) == 1};
            return false;
          });
  return found;
}

std::optional<ScannedLabel> ParseScannedLabel(std::string_view text) {
  controller::Code128 code;
  if (code.ParseScan(text) == controller::ScanContent::kInvalid) return std::nullopt;
  const bool once = text.starts_with("35") || text.starts_with("41");
  return ScannedLabel{static_cast<long>(code.number2()), !once};
}

}  // namespace kelo::release

// The ERP's stored procedures as the controller calls them: the instrument
// fetch, the device update and creation, the charge lookup and the release
// report. Each runs on an open session and reports its failures through it;
// none throws or waits past the session's time-out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/codes/kelo_data.h"
#include "kits/companion/erp/erp_session.h"
#include "kits/companion/odbc/odbc_connection.h"

namespace kelo::controller::erp {

// How often one device's creation is tried again with an inventory number
// 99 higher after the ERP refused the number as taken. Past it the run stops
// and the administrator reads which number was refused last.
inline constexpr int kInventoryNumberTries = 5;

// The text limits of the device procedure's parameters.
inline constexpr std::size_t kShortText = 20;
inline constexpr std::size_t kLongText = 100;

// A fetch's rows under the key that request 224 takes them by.
struct InstrumentFetch {
  std::string key;
  CKeloData datasets;  // "Dataset" lists of "@INSTID" ... "@INSTSCHROTT"
};

// "RovuSyncInst" and "RovuSyncInstUpdate" fetch all instruments (the first
// only those above the highest id taken so far), "INSTID::<n>" instrument n;
// any other command fetches nothing but still gives its empty list. None
// when the call failed.
std::optional<InstrumentFetch> FetchInstruments(ErpSession& session, const std::string& command,
                                                std::int64_t highest_instrument_id, std::uint64_t job_number);

// The rows of the instrument procedure as "Dataset" lists; rows at or below
// the highest id are left out unless every row is taken.
CKeloData DatasetsOf(const odbc::OdbcRows& rows, std::int64_t highest_instrument_id, bool take_every_row);

// Sends the known devices ("Container" lists with their ERP ids); false when
// a call failed, which ends the run.
bool UpdateDevices(ErpSession& session, const CKeloData& devices);

struct DeviceCreation {
  // One "Container" list per created device: DevID, fkRovuGertInvNr and
  // the ERP's fkRovuGertID.
  CKeloData created;
  // The last inventory number used.
  std::int64_t device_counter = 0;
  bool completed = false;
};

// Creates the new devices in the ERP with inventory numbers "KELO-<n>"
// counted on from the counter.
DeviceCreation CreateDevices(ErpSession& session, const CKeloData& devices, std::int64_t device_counter);

// The controller's instrument id of a charge, 0 when the ERP knows none;
// none when the call failed.
std::optional<std::int64_t> ChargeInstrument(ErpSession& session, std::int64_t charge);

// The release report's call with its 14 parameters; false when it failed.
bool WriteReleaseData(ErpSession& session, std::vector<odbc::OdbcParameter> parameters);

}  // namespace kelo::controller::erp

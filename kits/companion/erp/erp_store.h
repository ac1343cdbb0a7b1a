// ErpStore: the controller database's side of the ERP link: the fetched
// instruments written into tblInstruments (one transaction per dataset, so a
// failure leaves no half-written row), the devices read for the ERP and the
// ids it gave written back, the two counters, and the charge notices that
// put a charge's instrument and everything it holds back into status 1.
//
// Every value enters SQL as a bound parameter. A failed statement is one
// line "<step>: <code>:<message>" with the database fault; the next step
// still runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kits/companion/codes/kelo_data.h"
#include "kits/companion/erp/erp_session.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::erp {

enum class InstrumentWrite { kInsert, kUpdate, kInsertOrUpdate };

// The write a fetch's key asks for (its command before the first ":"), or
// none for any other command.
std::optional<InstrumentWrite> InstrumentWriteOf(const std::string& key);

struct DeviceLists {
  CKeloData known;  // devices the ERP has an id for
  CKeloData fresh;  // devices it has yet to create
};

class ErpStore {
 public:
  // The database must outlive the store.
  ErpStore(const kelo::sqlite::Database& database, ErpLog log);

  // 0, or 1 when a dataset could not be written; raises the highest ERP
  // instrument id while every write so far went.
  int StoreInstruments(InstrumentWrite write, const CKeloData& datasets, std::int64_t& highest_instrument_id) const;
  // The change journal's row that tells the clients to reload instruments.
  bool NoteInstrumentsChanged(const char* step) const;
  // None when the read failed.
  std::optional<DeviceLists> ReadDevices() const;
  // 0, or 1 when a device's ids could not be written.
  int StoreDeviceIds(const CKeloData& created) const;
  // 0, 1 (instrument counter failed) or 2 (device counter failed).
  int SaveCounters(std::int64_t highest_instrument_id, std::int64_t device_counter) const;
  // The instrument and, depth first, all it contains back in status 1, each
  // once; a containment cycle is logged once. 0, or 1 when a step failed.
  int ResetChargeInstruments(std::int64_t instrument_id) const;

 private:
  bool StoreInstrument(InstrumentWrite write, const CKeloData& dataset) const;
  std::optional<std::int64_t> InstrumentOfErpId(std::int32_t erp_id) const;
  void Fail(const char* step) const;

  const kelo::sqlite::Database& database_;
  const ErpLog log_;
};

}  // namespace kelo::controller::erp

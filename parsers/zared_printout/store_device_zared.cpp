/*
 * Chains the writers of one cycle: the process creates the record writer, that one the device
 * writer, and that one the calculated values, where the A0 writer is bound. Each of these hooks
 * fills its holder only when it is empty, so a repeated call keeps the existing writer and its
 * state.
 */
#include "parsers/zared_printout/store_device_zared.h"

#include "parsers/zared_printout/states_zared.h"
#include "parsers/zero_value/store_calculated_value_zero.h"

namespace kelo::parsers::zared {

// The device writer asks again on every use; the entry is looked for once.
bool CStoreCalculatedValuesZaredPrf::Init() {
  // Stands before bound_ is set, so a call that comes too early does not use up the single
  // attempt.
  if (!IsValid()) return false;
  if (!bound_) {
    bound_ = true;
    // A failed registration is remembered as well and not tried again.
    registered_ = RegisterZeroValueA(*this);
  }
  return registered_;
}

CStoreDeviceZaredPrf::CStoreDeviceZaredPrf() : CStoreDeviceStream(RecordSpec()) {}

bool CStoreDeviceZaredPrf::CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) {
  if (!holder) holder = std::make_unique<CStoreCalculatedValuesZaredPrf>();
  return static_cast<bool>(holder);
}

}  // namespace kelo::parsers::zared

namespace kelo::parsers::zared {

CStoreRecordZaredPrf::CStoreRecordZaredPrf() : CStoreRecordStream(RecordSpec()) {}

bool CStoreRecordZaredPrf::CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<CStoreDeviceZaredPrf>();
  return static_cast<bool>(holder);
}

CProcessZaredPrf::CProcessZaredPrf(CComParser* parser) : CProcessStream(parser, RecordSpec(), CycleSpec()) {}

bool CProcessZaredPrf::CreateRecordWriter() {
  if (!record_) record_ = std::make_unique<CStoreRecordZaredPrf>();
  return static_cast<bool>(record_);
}

}  // namespace kelo::parsers::zared

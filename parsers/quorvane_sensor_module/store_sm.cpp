/*
 * Chains the writers that lead to the A0 value: the record writer creates the device writer, which
 * creates the calculated values, each only if its holder is empty.
 */
#include "parsers/quorvane_sensor_module/store_sm.h"

#include "parsers/quorvane_sensor_module/states_sm.h"
#include "parsers/zero_value/store_calculated_value_zero.h"

namespace kelo::parsers::sm {

// The device writer asks again on every use; the entry is looked for once.
bool CStoreCalculatedValuesSm::Init() {
  if (!IsValid()) return false;
  // bound_ is set before the attempt, so a failed registration is not retried; a call made while
  // IsValid() is false leaves it unset.
  if (!bound_) {
    bound_ = true;
    registered_ = RegisterZeroValueA(*this);
  }
  return registered_;
}

CStoreDeviceSm::CStoreDeviceSm() : CStoreDeviceStream(SmRecordSpec()) {}

bool CStoreDeviceSm::CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) {
  if (!holder) holder = std::make_unique<CStoreCalculatedValuesSm>();
  return static_cast<bool>(holder);
}

CStoreRecordSm::CStoreRecordSm() : CStoreRecordStream(SmRecordSpec()) {}

bool CStoreRecordSm::CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<CStoreDeviceSm>();
  return static_cast<bool>(holder);
}

}  // namespace kelo::parsers::sm

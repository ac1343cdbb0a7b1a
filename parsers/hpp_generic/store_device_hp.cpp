#include "parsers/hpp_generic/store_device_hp.h"

#include "parsers/hpp_generic/states_hp.h"
#include "parsers/zero_value/store_calculated_value_zero.h"

namespace kelo::parsers::hpp {

using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

constexpr const char* kZeroValueEntry = "CalculatedValue01";

}  // namespace

// The device writer asks again on every use; the entry is looked for once.
bool CStoreCalculatedValuesHpl::Init() {
  if (!IsValid()) return false;
  if (!bound_) {
    bound_ = true;
    CKeloStorage entry = GetStorage(kZeroValueEntry);
    registered_ = entry.IsValid() && Add(MakeManaged<CStoreCalculatedValueZeroF>(entry).Get(), kZeroValueClassKey);
  }
  return registered_;
}

CStoreDeviceHp::CStoreDeviceHp() : CStoreDeviceStream(HpRecordSpec()) {}

bool CStoreDeviceHp::CreateCalculatedValues(std::unique_ptr<CStoreCalculatedValues>& holder) {
  if (!holder) holder = std::make_unique<CStoreCalculatedValuesHpl>();
  return static_cast<bool>(holder);
}

CStoreRecordHp::CStoreRecordHp() : CStoreRecordStream(HpRecordSpec()) {}

bool CStoreRecordHp::CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<CStoreDeviceHp>();
  return static_cast<bool>(holder);
}

}  // namespace kelo::parsers::hpp

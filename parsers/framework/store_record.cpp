#include "parsers/framework/store_record.h"

#include "record_format/device.h"
#include "parsers/framework/generic_config.h"

namespace kelo::parsers {

CStoreDevice* CStoreRecord::GetDevice() {
  if (!device_ && !CreateDeviceWriter(device_)) return nullptr;
  if (!device_) return nullptr;
  if (!device_->IsValid() && IsValid()) {
    device_->Attach(GetStorage(kelo::record_format::SectionClass(kelo::record_format::device::kSection)));
  }
  return device_.get();
}

CStoreRecordGeneric::CStoreRecordGeneric(CGenericConfig* config) : config_(config) {}
CStoreRecordGeneric::~CStoreRecordGeneric() = default;

bool CStoreRecordGeneric::CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) {
  if (!config_) return false;
  return config_->CreateStoreDevice(holder);
}

}  // namespace kelo::parsers

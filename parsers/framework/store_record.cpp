#include "parsers/framework/store_record.h"

#include "parsers/framework/generic_config.h"
#include "parsers/framework/record_layout.h"

CStoreDevice* CStoreRecord::GetDevice() {
  if (!m_device && !CreateDeviceWriter(m_device)) return nullptr;
  if (!m_device) return nullptr;
  if (!m_device->IsValid() && IsValid()) m_device->Attach(GetStorage(kelo::parsers::layout::DeviceClass()));
  return m_device.get();
}

CStoreRecordGeneric::CStoreRecordGeneric(CGenericConfig* config) : m_config(config) {}
CStoreRecordGeneric::~CStoreRecordGeneric() = default;

bool CStoreRecordGeneric::CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) {
  if (!m_config) return false;
  return m_config->CreateStoreDevice(holder);
}

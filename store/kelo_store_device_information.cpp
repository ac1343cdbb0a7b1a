#include "store/kelo_store_device_information.h"

namespace information = kelo::record_format::information;
using kelo::record_format::Read;

LPCSTR CKeloStoreDeviceInformation::GetClassId() { return kelo::record_format::SectionClass(information::kSection); }
LPCSTR CKeloStoreDeviceInformation::GetStorageName() {
  return kelo::record_format::SectionName(information::kSection);
}

CString CKeloStoreDeviceInformation::GetDeviceName() const { return Read(m_storage, information::kDeviceName); }
CString CKeloStoreDeviceInformation::GetCompany() const { return Read(m_storage, information::kCompany); }
CString CKeloStoreDeviceInformation::GetType() const { return Read(m_storage, information::kType); }
CString CKeloStoreDeviceInformation::GetObsoleteText() const { return Read(m_storage, information::kObsoleteText); }
ULONG CKeloStoreDeviceInformation::GetState() const { return Read(m_storage, information::kLinkState); }
CString CKeloStoreDeviceInformation::GetDeviceId() const { return Read(m_storage, information::kDeviceId); }

CString CKeloStoreDeviceInformation::GetCycleCounter() const {
  return kelo::record_format::DisplayText(m_storage, information::kCycleCounter.id);
}

bool CKeloStoreDeviceInformation::IsActivated() const { return Read(m_storage, information::kActivated) != 0; }
CString CKeloStoreDeviceInformation::GetDeviceMessage() const { return Read(m_storage, information::kDeviceMessage); }
ULONG CKeloStoreDeviceInformation::GetModelValue() const { return Read(m_storage, information::kModelValue); }

#include "store/kelo_store_device_information.h"

namespace kelo::store {

namespace information = kelo::record_format::information;
using kelo::record_format::Read;

LPCSTR CKeloStoreDeviceInformation::GetClassId() { return kelo::record_format::SectionClass(information::kSection); }
LPCSTR CKeloStoreDeviceInformation::GetStorageName() {
  return kelo::record_format::SectionName(information::kSection);
}

CString CKeloStoreDeviceInformation::GetDeviceName() const { return Read(storage_, information::kDeviceName); }
CString CKeloStoreDeviceInformation::GetCompany() const { return Read(storage_, information::kCompany); }
CString CKeloStoreDeviceInformation::GetType() const { return Read(storage_, information::kType); }
CString CKeloStoreDeviceInformation::GetObsoleteText() const { return Read(storage_, information::kObsoleteText); }
ULONG CKeloStoreDeviceInformation::GetState() const { return Read(storage_, information::kLinkState); }
CString CKeloStoreDeviceInformation::GetDeviceId() const { return Read(storage_, information::kDeviceId); }

CString CKeloStoreDeviceInformation::GetCycleCounter() const {
  return kelo::record_format::DisplayText(storage_, information::kCycleCounter.id);
}

bool CKeloStoreDeviceInformation::IsActivated() const { return Read(storage_, information::kActivated) != 0; }
CString CKeloStoreDeviceInformation::GetDeviceMessage() const { return Read(storage_, information::kDeviceMessage); }
bool CKeloStoreDeviceInformation::PutDeviceMessage(LPCSTR text, bool notify) {
  return storage_.IsValid() &&
         kelo::record_format::Store(storage_.GetProperty(DEVICE_MESSAGE), information::kDeviceMessage, text, notify, true);
}
ULONG CKeloStoreDeviceInformation::GetModelValue() const { return Read(storage_, information::kModelValue); }

}  // namespace kelo::store

#include "engines/devices/devices_care_taker.h"

#include <vector>

#include "platform/com/class_factory.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "engines/devices/com_engine_devices.h"
#include "engines/devices/devices_texts.h"
#include "platform/contracts/engine_dispatch.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_devices.h"

namespace kelo::devices_engine {

using kelo::corelib::CNotice;
using kelo::corelib::CNoticeContent;
using kelo::devices::IDevice;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreDevices;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceComponents;

namespace {

constexpr LONG kRequestDeviceList = 8;

}  // namespace

CKeloStorage CDevicesCareTaker::RequestDeviceList() {
  if (engine_ == nullptr) return CKeloStorage();
  CComVariant data;
  CComVariant what(CKeloStoreDevices::GetClassId());
  CComVariant how(kRequestDeviceList);
  kelo::engines::FireEngineRequest(engine_->RequestEvents(), &data, what, how);
  if (data.vt != VT_DISPATCH || data.pdispVal == nullptr) return CKeloStorage();
  CKeloStorage list(data.pdispVal);
  return CKeloStoreDevices::IsKindOf(list) ? list : CKeloStorage();
}

bool CDevicesCareTaker::Run() {
  CKeloStorage list = RequestDeviceList();
  if (!list.IsValid()) return true;
  std::vector<CKeloStorage> devices;
  CKeloStorageEnumerator children(list.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    devices.push_back(child);
  bool fine = true;
  for (const CKeloStorage& device : devices)
    if (!ProcessStorage(device)) fine = false;
  return fine;
}

bool CDevicesCareTaker::ProcessStorage(const CKeloStorage& device) {
  CManagedObjectPtr<CKeloStoreDeviceComponents> components = CKeloStoreDevice(device).GetComponents(false, false);
  GUID clsid{};
  if (!components || !components->GetModuleClassId(clsid)) return true;
  CComPtr<IDevice> module;
  kelo::com::CreateInstance(clsid, module);
  return ProcessDevice(module.Get(), device);
}

bool CDevicesCareTakerCheckUp::ProcessDevice(IDevice* module, const CKeloStorage& device) {
  return module == nullptr || SUCCEEDED(module->ResetConnection(device.GetDispatch()));
}

bool CDevicesCareTakerMaintenance::ProcessDevice(IDevice* module, const CKeloStorage& device) {
  return module == nullptr || SUCCEEDED(module->UpdateStorage(device.GetDispatch()));
}

bool CDevicesCareTakerMaintenance::Run() {
  if (notice_) {
    // As a content, so that a notice with only a notification face (the
    // frame's care-taker) shows it as well as a stream does.
    CNoticeContent content;
    content.SetText(IDS_MAINTENANCE, CNotice::kDefaultThreshold);
    notice_->WriteContent(content);
  }
  return CDevicesCareTaker::Run();
}

HRESULT RunCareTaker(CComEngineDevices& engine, const VARIANT& type, const VARIANT& argument,
                     const VARIANT& extra, const VARIANT& notice, VARIANT* result) {
  CManagedObjectPtr<CDevicesCareTaker> job;
  switch (kelo::engines::CareTakerJobOf(type)) {
    case kelo::engines::kCareTakerMaintenance: job = MakeManaged<CDevicesCareTakerMaintenance>(); break;
    case kelo::engines::kCareTakerCheckUp: job = MakeManaged<CDevicesCareTakerCheckUp>(); break;
    default: return E_NOTIMPL;
  }
  CManagedObjectPtr<CNotice> sender = kelo::engines::CareTakerNotice(notice, engine.NoticeTarget());
  job->Bind(&engine, sender.Get(), argument, extra);
  kelo::engines::PutCareTakerResult(result, job->Run());
  return S_OK;
}

}  // namespace kelo::devices_engine

#include "engines/devices/map_devices.h"

#include "platform/com/connection_point.h"

namespace kelo::devices_engine {

using kelo::devices::DIID__IDeviceEvents;
using kelo::corelib::CManagedObjectPtr;

CDevice::~CDevice() {
  Disconnect();
  Unadvise();
  module_ = nullptr;
}

bool CDevice::Advise(IUnknown* sink) {
  if (IsAdvised() || !module_ || sink == nullptr) return IsAdvised();
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(module_->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))))
    return false;
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(DIID__IDeviceEvents, &point)) || !point) return false;
  DWORD cookie = 0;
  if (FAILED(point->Advise(sink, &cookie))) return false;
  cookie_ = cookie;
  state_ |= kAdvised;
  return true;
}

bool CDevice::Unadvise() {
  if (!IsAdvised() || !module_) return !IsAdvised();
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  if (SUCCEEDED(module_->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))) &&
      SUCCEEDED(container->FindConnectionPoint(DIID__IDeviceEvents, &point)) && point &&
      SUCCEEDED(point->Unadvise(cookie_))) {
    state_ &= ~kAdvised;
    cookie_ = kNoCookie;
  }
  return !IsAdvised();
}

bool CDevice::Connect(IUnknown* sink) {
  if (IsConnected() || !module_ || !Advise(sink)) return IsConnected();
  if (FAILED(module_->Connect())) {
    Unadvise();
    return false;
  }
  state_ |= kConnected;
  return true;
}

bool CDevice::Disconnect() {
  if (IsConnected() && module_ && SUCCEEDED(module_->Disconnect())) state_ &= ~kConnected;
  if (IsConnected()) return false;
  Unadvise();
  return true;
}

CManagedObjectPtr<CDevice> CMapDevices::Lookup(const std::string& key) const {
  auto found = devices_.find(key);
  return found == devices_.end() ? nullptr : found->second;
}

void CMapDevices::Add(const std::string& key, CDevice* device) {
  if (device == nullptr) return;
  devices_.emplace(key, device);
}

CManagedObjectPtr<CDevice> CMapDevices::Remove(const std::string& key) {
  auto found = devices_.find(key);
  if (found == devices_.end()) return nullptr;
  CManagedObjectPtr<CDevice> device = found->second;
  devices_.erase(found);
  return device;
}

std::vector<CManagedObjectPtr<CDevice>> CMapDevices::TakeAll() {
  std::vector<CManagedObjectPtr<CDevice>> all;
  for (auto& [key, device] : devices_) all.push_back(device);
  devices_.clear();
  return all;
}

}  // namespace kelo::devices_engine

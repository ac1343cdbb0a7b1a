#include "engines/devices/map_devices.h"

#include "platform/com/connection_point.h"

CDevice::~CDevice() {
  Disconnect();
  Unadvise();
  m_module = nullptr;
}

bool CDevice::Advise(IUnknown* sink) {
  if (IsAdvised() || !m_module || sink == nullptr) return IsAdvised();
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(m_module->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))))
    return false;
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(DIID__IDeviceEvents, &point)) || !point) return false;
  DWORD cookie = 0;
  if (FAILED(point->Advise(sink, &cookie))) return false;
  m_cookie = cookie;
  m_state |= kAdvised;
  return true;
}

bool CDevice::Unadvise() {
  if (!IsAdvised() || !m_module) return !IsAdvised();
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  if (SUCCEEDED(m_module->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))) &&
      SUCCEEDED(container->FindConnectionPoint(DIID__IDeviceEvents, &point)) && point &&
      SUCCEEDED(point->Unadvise(m_cookie))) {
    m_state &= ~kAdvised;
    m_cookie = kNoCookie;
  }
  return !IsAdvised();
}

bool CDevice::Connect(IUnknown* sink) {
  if (IsConnected() || !m_module || !Advise(sink)) return IsConnected();
  if (FAILED(m_module->Connect())) {
    Unadvise();
    return false;
  }
  m_state |= kConnected;
  return true;
}

bool CDevice::Disconnect() {
  if (IsConnected() && m_module && SUCCEEDED(m_module->Disconnect())) m_state &= ~kConnected;
  if (IsConnected()) return false;
  Unadvise();
  return true;
}

CManagedObjectPtr<CDevice> CMapDevices::Lookup(const std::string& key) const {
  auto found = m_devices.find(key);
  return found == m_devices.end() ? nullptr : found->second;
}

void CMapDevices::Add(const std::string& key, CDevice* device) {
  if (device == nullptr) return;
  m_devices.emplace(key, device);
}

CManagedObjectPtr<CDevice> CMapDevices::Remove(const std::string& key) {
  auto found = m_devices.find(key);
  if (found == m_devices.end()) return nullptr;
  CManagedObjectPtr<CDevice> device = found->second;
  m_devices.erase(found);
  return device;
}

std::vector<CManagedObjectPtr<CDevice>> CMapDevices::TakeAll() {
  std::vector<CManagedObjectPtr<CDevice>> all;
  for (auto& [key, device] : m_devices) all.push_back(device);
  m_devices.clear();
  return all;
}

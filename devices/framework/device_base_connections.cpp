// How a model offers its transports and sets their defaults.
#include <type_traits>

#include "platform/contracts/transport_interfaces.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_ptr.h"
#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "devices/framework/device_base.h"
#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices {

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceConnection;
using kelo::storage::sofNoCreate;
using kelo::transports::ICommunication;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr DWORD kContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// The entry of "Connections" whose connection names this transport.
CKeloStorage FindEntry(const CKeloStorage& connections, const CString& transport) {
  CKeloStorageEnumerator entries(connections.GetStorageEnumerator());
  for (CKeloStorage entry = entries.GetFirst(); entry.IsValid(); entry = entries.GetNext()) {
    CKeloStorage connection = entry.GetStorage(kClassConnection);
    if (!connection.IsValid()) continue;
    if (connection.GetProperty(kPropConnectionTransport, sofNoCreate).Build().CompareNoCase(transport) == 0)
      return entry;
  }
  return CKeloStorage();
}

// Runs the hook of the first parameter section the connection holds, in
// the order socket, serial, file, Dot, FTP client.
template <class Defaults>
HRESULT ForParameters(CKeloStoreDeviceConnection* connection, Defaults&& call) {
  if (connection == nullptr || !connection->IsValid()) return S_OK;
  const CKeloStorage& storage = connection->GetStorage();
  auto open = [&](LPCSTR classId) { return storage.GetStorage(classId); };
  if (CKeloStorage s = open(CKeloStoreDeviceConnectionParametersSocket::GetClassId()); s.IsValid()) {
    CKeloStoreDeviceConnectionParametersSocket parameters(s);
    return call(parameters);
  }
  if (CKeloStorage s = open(CKeloStoreDeviceConnectionParametersSerial::GetClassId()); s.IsValid()) {
    CKeloStoreDeviceConnectionParametersSerial parameters(s);
    return call(parameters);
  }
  if (CKeloStorage s = open(CKeloStoreDeviceConnectionParametersFile::GetClassId()); s.IsValid()) {
    CKeloStoreDeviceConnectionParametersFile parameters(s);
    return call(parameters);
  }
  if (CKeloStorage s = open(CKeloStoreDeviceConnectionParametersDot::GetClassId()); s.IsValid()) {
    CKeloStoreDeviceConnectionParametersDot parameters(s);
    return call(parameters);
  }
  if (CKeloStorage s = open(CKeloStoreDeviceConnectionParametersFtpClient::GetClassId()); s.IsValid()) {
    CKeloStoreDeviceConnectionParametersFtpClient parameters(s);
    return call(parameters);
  }
  return S_OK;
}

}  // namespace

bool CDeviceBase::GetTraceClsid(GUID& clsid) { return ParseGuidText(kClsidTrace, clsid); }

HRESULT CDeviceBase::WriteConnections(const CKeloStorage& storage, const CStringArray* parameters) {
  if (parameters != nullptr && parameters->GetSize() > 0) {
    GUID transport{};
    if (!ParseGuidText(parameters->GetAt(0), transport)) return E_FAIL;
    return SUCCEEDED(CreateConnection(transport, storage, true)) ? S_OK : E_FAIL;
  }
  return WriteConnectionEntries(storage);
}

HRESULT CDeviceBase::WriteConnectionEntries(const CKeloStorage& storage) {
  CKeloStorage connections = CreateSection(storage, kNameConnections, kClassConnections);
  if (!connections.IsValid()) return E_FAIL;
  bool (CDeviceBase::*const kOffers[])(GUID&) = {
      &CDeviceBase::GetSerialClsid, &CDeviceBase::GetSocketClsid, &CDeviceBase::GetFileClsid,
      &CDeviceBase::GetDotClsid,    &CDeviceBase::GetTraceClsid,  &CDeviceBase::GetFtpClientClsid,
  };
  bool written = false;
  for (auto offer : kOffers) {
    GUID transport{};
    if (!(this->*offer)(transport)) continue;
    // A list written before keeps one entry per transport: the transport
    // writes into the entry it already has.
    CKeloStorage entry = FindEntry(connections, GuidText(transport));
    HRESULT hr = entry.IsValid() ? CreateConnection(transport, entry, true)
                                 : CreateConnection(transport, connections, false);
    written = written || SUCCEEDED(hr);
  }
  return written ? S_OK : E_FAIL;
}

HRESULT CDeviceBase::CreateConnection(const GUID& transport, const CKeloStorage& storage, bool useStorage) {
  if (!storage.IsValid()) return E_FAIL;
  CComPtr<ICommunication> communication;
  if (FAILED(kelo::com::CreateInstance(transport, communication, kContexts)) || !communication) return E_FAIL;
  CKeloStorage target = storage;
  if (!useStorage) {
    target = storage.CreateUniqueStorage();
    if (!target.IsValid()) return E_FAIL;
    if (!target.SetClass(CKeloStoreDevice::GetClassId())) {
      storage.RemoveStorage(target);
      return E_FAIL;
    }
  }
  HRESULT hr = communication->WriteParameters(target.GetDispatch());
  if (SUCCEEDED(hr)) {
    ApplyConnectionDefaultsToDevice(target);
  } else if (!useStorage) {
    storage.RemoveStorage(target);
  }
  return hr;
}

HRESULT CDeviceBase::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  if (!CKeloStoreDevice::IsKindOf(storage)) return S_OK;
  CKeloStoreDevice device(storage);
  return ApplyConnectionDefaultsToConnection(&device);
}

HRESULT CDeviceBase::ApplyConnectionDefaultsToConnection(CKeloStoreDevice* device) {
  if (device == nullptr) return S_OK;
  CManagedObjectPtr<CKeloStoreDeviceConnection> connection = device->GetConnection(false, false);
  return connection ? ApplyConnectionDefaults(connection.Get()) : S_OK;
}

HRESULT CDeviceBase::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  return ForParameters(connection, [this](auto& parameters) -> HRESULT {
    using T = std::decay_t<decltype(parameters)>;
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersSocket>) return SetSocketDefaults(parameters);
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersSerial>) return SetSerialDefaults(parameters);
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersFile>) return SetFileDefaults(parameters);
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersDot>) return SetDotDefaults(parameters);
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersFtpClient>)
      return SetFtpClientDefaults(parameters);
    return S_OK;
  });
}

HRESULT CDeviceBase::UpdateConnectionParametersOfDevice(const CKeloStorage& storage) {
  if (!CKeloStoreDevice::IsKindOf(storage)) return S_OK;
  CKeloStoreDevice device(storage);
  return UpdateConnectionParametersOfConnection(&device);
}

HRESULT CDeviceBase::UpdateConnectionParametersOfConnection(CKeloStoreDevice* device) {
  if (device == nullptr) return S_OK;
  CManagedObjectPtr<CKeloStoreDeviceConnection> connection = device->GetConnection(false, false);
  return connection ? UpdateConnectionParameters(connection.Get()) : S_OK;
}

HRESULT CDeviceBase::UpdateConnectionParameters(CKeloStoreDeviceConnection* connection) {
  return ForParameters(connection, [this](auto& parameters) -> HRESULT {
    using T = std::decay_t<decltype(parameters)>;
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersSocket>)
      return UpdateSocketParameters(parameters);
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersSerial>)
      return UpdateSerialParameters(parameters);
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersFile>) return UpdateFileParameters(parameters);
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersDot>) return UpdateDotParameters(parameters);
    if constexpr (std::is_same_v<T, CKeloStoreDeviceConnectionParametersFtpClient>)
      return UpdateFtpClientParameters(parameters);
    return S_OK;
  });
}

}  // namespace kelo::devices

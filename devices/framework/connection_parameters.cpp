#include "devices/framework/connection_parameters.h"

#include "platform/contracts/device_ids.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::storage::sofNoCreate;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::devices::kNameConnectionParameter;

namespace {

constexpr LPCSTR kClassSocket = kelo::devices::kClassSocketParameters;
constexpr LPCSTR kClassSerial = kelo::devices::kClassSerialParameters;
constexpr LPCSTR kClassFile = kelo::devices::kClassFileParameters;
constexpr LPCSTR kClassDot = kelo::devices::kClassDotParameters;
constexpr LPCSTR kClassFtpClient = kelo::devices::kClassFtpClientParameters;

}  // namespace

LPCSTR CKeloStoreDeviceConnectionParameters::GetStorageName() { return kNameConnectionParameter; }

CKeloStoreDeviceConnectionParameters::CKeloStoreDeviceConnectionParameters(const CKeloStorage& storage,
                                                                           LPCSTR classId) {
  if (IsOfClass(storage, classId)) Attach(storage);
}

CManagedObjectPtr<CKeloStoreDeviceConnection> CKeloStoreDeviceConnectionParameters::GetConnection() const {
  CKeloStorage parent = storage_.GetParent();
  if (!CKeloStoreDeviceConnection::IsKindOf(parent)) return nullptr;
  return MakeManaged<CKeloStoreDeviceConnection>(parent);
}

CKeloProperty CKeloStoreDeviceConnectionParameters::Existing(ULONG id) const {
  if (!storage_.IsValid()) return CKeloProperty();
  return storage_.GetProperty(id, sofNoCreate);
}

bool CKeloStoreDeviceConnectionParameters::SetNumber(ULONG id, ULONG value, bool notify, bool force) const {
  CKeloProperty property = Existing(id);
  return property.IsValid() && property.SetValueULong(value, notify, force);
}

bool CKeloStoreDeviceConnectionParameters::SetText(ULONG id, LPCSTR text, bool notify, bool force) const {
  if (text == nullptr) return false;
  CKeloProperty property = Existing(id);
  return property.IsValid() && property.SetValueString(text, notify, force);
}

ULONG CKeloStoreDeviceConnectionParameters::GetNumber(ULONG id) const { return Existing(id).GetValueULong(); }

CString CKeloStoreDeviceConnectionParameters::GetText(ULONG id) const {
  CKeloProperty property = Existing(id);
  return property.IsValid() ? property.Build() : CString();
}

// --- Socket ------------------------------------------------------------------

LPCSTR CKeloStoreDeviceConnectionParametersSocket::GetClassId() { return kClassSocket; }

bool CKeloStoreDeviceConnectionParametersSocket::HideAddressAndPort() {
  for (ULONG id : {4u, 5u}) {
    CKeloProperty property = Existing(id);
    if (property.IsValid()) property.SetDisplay(spdInvisible | spdDevice);
  }
  CKeloProperty text = Existing(14);
  if (text.IsValid()) text.SetDisplay(spdDevice);
  return false;
}

CComVariant CKeloStoreDeviceConnectionParametersSocket::GetOldProtocolMode() const {
  CKeloProperty property = Existing(13);
  CComVariant copy;
  if (!property.IsValid()) return copy;
  CComVariant value = property.GetValue();
  HRESULT hr = copy.Copy(&value);
  if (FAILED(hr)) {
    copy.Clear();
    copy.vt = VT_ERROR;
    copy.scode = hr;
  }
  return copy;
}

// --- Serial ------------------------------------------------------------------

LPCSTR CKeloStoreDeviceConnectionParametersSerial::GetClassId() { return kClassSerial; }

bool CKeloStoreDeviceConnectionParametersSerial::UnlockProperties(ULONG bits) {
  if (!IsValid()) return false;
  struct Line {
    ULONG bit;
    ULONG id;
    bool shown;  // also made visible
  };
  constexpr Line kLines[] = {
      {kUnlockBaudRate, 5, false},     {kUnlockDataBits, 6, false},    {kUnlockParity, 7, false},
      {kUnlockStopBits, 8, false},     {kUnlockHandShaking, 9, true},  {kUnlockControlLines, 10, true},
  };
  for (const Line& line : kLines) {
    if ((bits & line.bit) == 0) continue;
    CKeloProperty property = Existing(line.id);
    if (!property.IsValid()) continue;
    property.SetFlags(property.GetFlags() & ~static_cast<ULONG>(spfReadOnly));
    if (line.shown) property.SetDisplay(property.GetDisplay() & ~static_cast<ULONG>(spdInvisible));
  }
  return true;
}

LPCSTR CKeloStoreDeviceConnectionParametersFile::GetClassId() { return kClassFile; }
LPCSTR CKeloStoreDeviceConnectionParametersDot::GetClassId() { return kClassDot; }
LPCSTR CKeloStoreDeviceConnectionParametersFtpClient::GetClassId() { return kClassFtpClient; }

}  // namespace kelo::devices

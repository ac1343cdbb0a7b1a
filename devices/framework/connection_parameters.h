// The "Connection-Parameter" section of a device's connection, one store
// class per kind of transport. The transport writes the section with its
// defaults; a model adjusts them through these stores. Setters only ever
// change a property the transport wrote: they never create one. A store
// made over a section of another kind holds no node and accepts nothing.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {
class CKeloStoreDeviceConnection;
}

namespace kelo::devices {

class CKeloStoreDeviceConnectionParameters : public kelo::store::CKeloStore {
 public:
  static LPCSTR GetStorageName();
  // The connection store that holds this section, or none.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDeviceConnection> GetConnection() const;

 protected:
  CKeloStoreDeviceConnectionParameters(const kelo::corelib::CKeloStorage& storage, LPCSTR classId);

  // The existing property of that id, else an empty wrapper.
  kelo::corelib::CKeloProperty Existing(ULONG id) const;
  bool SetNumber(ULONG id, ULONG value, bool notify = false, bool force = true) const;
  bool SetText(ULONG id, LPCSTR text, bool notify = false, bool force = true) const;
  ULONG GetNumber(ULONG id) const;
  CString GetText(ULONG id) const;
};

#define KELO_CONNECTION_PARAMETERS_CLASS(Name)                                                      \
  Name() : Name(kelo::corelib::CKeloStorage()) {}                                                                  \
  explicit Name(const kelo::corelib::CKeloStorage& storage) : CKeloStoreDeviceConnectionParameters(storage, GetClassId()) {} \
  static LPCSTR GetClassId();                                                                       \
  static bool IsClassOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }   \
  static kelo::corelib::CManagedObjectPtr<Name> FromStorage(const kelo::corelib::CKeloStorage& storage) {                        \
    if (!IsClassOf(storage)) return nullptr;                                                        \
    return kelo::corelib::MakeManaged<Name>(storage);                                                              \
  }

class CKeloStoreDeviceConnectionParametersSocket : public CKeloStoreDeviceConnectionParameters {
 public:
  KELO_CONNECTION_PARAMETERS_CLASS(CKeloStoreDeviceConnectionParametersSocket)

  bool SetPort(LPCSTR text, bool notify, bool force) { return SetText(5, text, notify, force); }
  bool SetMode(ULONG mode, bool notify, bool force) { return SetNumber(6, mode, notify, force); }
  bool SetFlags(ULONG flags, bool notify, bool force) { return SetNumber(8, flags, notify, force); }
  ULONG GetFlags() const { return GetNumber(8); }
  bool SetQuitTelegram(LPCSTR text, bool notify, bool force) { return SetText(10, text, notify, force); }
  bool SetTrust(LPCSTR text, bool notify, bool force) { return SetText(11, text, notify, force); }
  bool SetSecondAddress(LPCSTR text, bool notify, bool force) { return SetText(14, text, notify, force); }
  // Metadata only; answers false.
  bool HideAddressAndPort();
  bool HasPassword() const { return Existing(12).IsValid(); }
  CString GetPassword() const { return GetText(12); }
  bool RemovePassword() { return storage_.RemoveProperty(12); }
  bool HasOldProtocolMode() const { return Existing(13).IsValid(); }
  CComVariant GetOldProtocolMode() const;
  bool RemoveOldProtocolMode() { return storage_.RemoveProperty(13); }
};

class CKeloStoreDeviceConnectionParametersSerial : public CKeloStoreDeviceConnectionParameters {
 public:
  KELO_CONNECTION_PARAMETERS_CLASS(CKeloStoreDeviceConnectionParametersSerial)

  enum UnlockBits : ULONG {
    kUnlockBaudRate = 1,
    kUnlockDataBits = 2,
    kUnlockParity = 4,
    kUnlockStopBits = 8,
    kUnlockHandShaking = 16,
    kUnlockControlLines = 32,
  };

  bool SetBaudRate(ULONG index, bool notify, bool force) { return SetNumber(5, index, notify, force); }
  bool SetNetworkLayer(ULONG layer, bool notify, bool force) { return SetNumber(11, layer, notify, force); }
  bool UnlockProperties(ULONG bits);
};

class CKeloStoreDeviceConnectionParametersFile : public CKeloStoreDeviceConnectionParameters {
 public:
  KELO_CONNECTION_PARAMETERS_CLASS(CKeloStoreDeviceConnectionParametersFile)

  bool SetType(ULONG v) { return SetNumber(4, v); }
  bool SetStrategy(ULONG v) { return SetNumber(5, v); }
  bool SetMainPath(LPCSTR text) { return SetText(6, text); }
  bool SetProperties(ULONG v) { return SetNumber(7, v); }
  bool SetMask(LPCSTR text) { return SetText(8, text); }
  bool SetEncryption(ULONG v) { return SetNumber(9, v); }
  bool SetSniffer(LPCSTR text) { return SetText(10, text); }
  bool SetExtras(ULONG v) { return SetNumber(11, v); }
  bool SetSatellites(LPCSTR text) { return SetText(12, text); }
  bool SetDirDepthBegin(ULONG v) { return SetNumber(15, v); }
  bool SetSubDir(LPCSTR text) { return SetText(16, text); }
  bool SetPathFilter(LPCSTR text) { return SetText(17, text); }
  bool SetPackedFiles(LPCSTR text) { return SetText(18, text); }
  ULONG GetType() const { return GetNumber(4); }
  ULONG GetStrategy() const { return GetNumber(5); }
  CString GetMainPath() const { return GetText(6); }
  ULONG GetProperties() const { return GetNumber(7); }
  CString GetMask() const { return GetText(8); }
  ULONG GetEncryption() const { return GetNumber(9); }
  CString GetSniffer() const { return GetText(10); }
  ULONG GetExtras() const { return GetNumber(11); }
  CString GetSatellites() const { return GetText(12); }
  ULONG GetDirDepthBegin() const { return GetNumber(15); }
  CString GetSubDir() const { return GetText(16); }
  CString GetPathFilter() const { return GetText(17); }
  CString GetPackedFiles() const { return GetText(18); }
};

class CKeloStoreDeviceConnectionParametersDot : public CKeloStoreDeviceConnectionParameters {
 public:
  KELO_CONNECTION_PARAMETERS_CLASS(CKeloStoreDeviceConnectionParametersDot)
};

class CKeloStoreDeviceConnectionParametersFtpClient : public CKeloStoreDeviceConnectionParameters {
 public:
  KELO_CONNECTION_PARAMETERS_CLASS(CKeloStoreDeviceConnectionParametersFtpClient)

  bool SetPort(LPCSTR text, bool notify, bool force) { return SetText(5, text, notify, force); }
  bool SetMode(ULONG mode, bool notify, bool force) { return SetNumber(6, mode, notify, force); }
  bool SetPath(LPCSTR text, bool notify, bool force) { return SetText(7, text, notify, force); }
  bool SetMask(LPCSTR text, bool notify, bool force) { return SetText(8, text, notify, force); }
  bool SetExtras(ULONG extras, bool notify, bool force) { return SetNumber(9, extras, notify, force); }
};

#undef KELO_CONNECTION_PARAMETERS_CLASS

}  // namespace kelo::devices

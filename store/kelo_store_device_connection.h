// Which components serve a configured device: its device module
// ("Components"), its transport and protocol ("0200.Connection") and what
// the protocol needs to log on to the device ("Protocol-Parameter").
#pragma once

#include <optional>
#include <string>

#include "platform/contracts/device_ids.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreDeviceConnectionProtocolParameters;

// Nodes that the device framework and the transports write themselves.
inline constexpr const char* kConnectionsClass = kelo::devices::kClassConnections;
inline constexpr const char* kConnectionParameterClass = "{C53DAAF7-ED20-4995-9A7F-C033E733D387}";
inline constexpr const char* kConnectionParameterProtocolClass = "{EA0D83CF-4072-4D31-AAAB-585F62F68493}";

// Seals the protocol secrets that a device storage of older days still holds
// in clear (see CKeloStoreDeviceConnectionProtocolParameters::SealSecrets).
// As far as it can: a secret that cannot be sealed now (no key at hand)
// stays as it is, readable, for a later write to seal; nothing is lost.
void SealProtocolSecrets(const kelo::corelib::CKeloStorage& device);

class CKeloStoreDeviceComponents : public CKeloStore {
 public:
  CKeloStoreDeviceComponents() = default;
  explicit CKeloStoreDeviceComponents(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // The device module's class identifier, as text.
  CString GetText() const;
  bool SetText(LPCSTR text, bool notify);
  // False for a text that is no class identifier.
  bool GetModuleClassId(GUID& clsid) const;
};

class CKeloStoreDeviceConnection : public CKeloStore {
 public:
  enum Flags : ULONG { TRACING = 0x1 };

  CKeloStoreDeviceConnection() = default;
  explicit CKeloStoreDeviceConnection(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // The connection type as users see it ("TCP/IP"), or its string id.
  bool SetType(LPCSTR text);
  bool SetType(WORD stringId) { return SetType(kelo::store::TextId(stringId)); }
  bool SetProtocolClassId(const GUID& clsid);
  bool SetProtocolClassIdText(LPCOLESTR text);
  CString GetTypeText() const;
  CString GetTransportClassId() const;
  ULONG GetFlags() const;

  // The parameter section, made with create when missing; every call with
  // flags describes it again (see CKeloStoreDeviceConnectionProtocolParameters::Describe).
  kelo::corelib::CManagedObjectPtr<CKeloStoreDeviceConnectionProtocolParameters> GetProtocolParameters(ULONG flags, bool create,
                                                                                        bool force);
};

class CKeloStoreDeviceConnectionProtocolParameters : public CKeloStore {
 public:
  // The values that Describe makes, by flag.
  enum Flags : ULONG {
    LANGUAGE = 0x1,
    MODE = 0x4,
    USER_NAME = 0x8,
    PASSWORD = 0x10,
    DEVICE_NAME = 0x20,
    DEVICE_PIN = 0x40,
    SESSION = 0x80,
    LAST_CYCLE = 0x100,
    START_DATE = 0x200,
    INITIAL_REQUEST = 0x400,
    TOKEN = 0x1000,
  };

  CKeloStoreDeviceConnectionProtocolParameters() = default;
  explicit CKeloStoreDeviceConnectionProtocolParameters(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage);

  // Creates (or opens) the caption and the property of every flag and sets
  // their names and attributes; with force the language is reset to the
  // module's own. The initial request is set true on every call.
  bool Describe(ULONG flags, bool force);

  // These setters pass force through: without it a present value stays.
  bool SetText(LPCSTR text, bool notify, bool force);
  bool SetUserName(LPCSTR text, bool notify, bool force);
  bool SetPassword(LPCSTR text, bool notify, bool force);

  // The passwords (5 and 9), the device PIN (20), the token (21) and the
  // session token (30) are secrets: kept sealed and marked secure (see
  // store/secret_property.h). Whoever reads or writes one goes through
  // these, never through the property's value.
  static bool IsSecret(ULONG id);
  // The clear value (the empty text when absent); nullopt for an id that is
  // no secret and when the stored value does not open here.
  std::optional<std::string> GetSecret(ULONG id) const;
  // False for an id that is no secret, or when the seal cannot be made.
  bool SetSecret(ULONG id, LPCSTR text, bool notify, bool force);
  // Seals every secret that a store of older days still holds in clear.
  bool SealSecrets();
  bool SetMode(ULONG mode, bool notify, bool force);
  // What the parser keeps between runs so that the protocol neither fetches
  // a cycle twice nor skips one: the last cycle recorded (40, as the device
  // names it), the day from which cycles are asked for (41) and whether the
  // next run asks for everything the device holds (50).
  bool SetLastCycle(LPCSTR text, bool notify, bool force);
  bool SetStartDate(const COleDateTime& date, bool notify, bool force);
  bool SetInitialRequest(bool initial, bool notify, bool force);
  CString GetLastCycle() const;
  bool SetModeValue(const VARIANT& mode, bool notify, bool force);
  bool SetValue60(ULONG value, bool notify, bool force);
  bool HasValue6Name() const;
  ULONG GetValue6() const;
  bool RemoveValue6();

 private:
  bool SetTextOf(ULONG id, LPCSTR text, bool notify, bool force);
};

}  // namespace kelo::store

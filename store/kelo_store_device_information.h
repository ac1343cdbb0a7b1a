// What the device framework knows of a device: name, maker, type, state,
// read by the record format's ids.
#pragma once

#include "record_format/device_information.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreDeviceInformation : public CKeloStore {
 public:
  enum Property : ULONG {
    DEVICE_NAME = kelo::record_format::information::kDeviceName.id,
    COMPANY = kelo::record_format::information::kCompany.id,
    TYPE = kelo::record_format::information::kType.id,
    OBSOLETE_TEXT = kelo::record_format::information::kObsoleteText.id,
    STATE = kelo::record_format::information::kLinkState.id,
    DEVICE_ID = kelo::record_format::information::kDeviceId.id,
    CYCLE_COUNTER = kelo::record_format::information::kCycleCounter.id,
    ACTIVATED = kelo::record_format::information::kActivated.id,
    DEVICE_MESSAGE = kelo::record_format::information::kDeviceMessage.id,
    MODEL_VALUE = kelo::record_format::information::kModelValue.id,
  };
  enum State : ULONG {
    STATE_NOT_INITIALISED = kelo::record_format::information::kNotInitialised,
    STATE_INITIALISED = kelo::record_format::information::kInitialised,
    STATE_CONNECTING = kelo::record_format::information::kConnecting,
    STATE_READY = kelo::record_format::information::kReady,
    STATE_CONNECTED = kelo::record_format::information::kConnected,
    STATE_RECORDING = kelo::record_format::information::kRecording,
    STATE_ERROR = kelo::record_format::information::kError,
    STATE_UNKNOWN = kelo::record_format::information::kUnknown,
  };

  CKeloStoreDeviceInformation() = default;
  explicit CKeloStoreDeviceInformation(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  CString GetDeviceName() const;
  CString GetCompany() const;
  CString GetType() const;
  CString GetObsoleteText() const;
  // STATE_ERROR when the device has no state.
  ULONG GetState() const;
  bool SetState(ULONG state, bool notify) { return SetPropertyNumber(STATE, state, notify); }
  bool IsRecording() const { return GetState() == STATE_RECORDING; }
  CString GetDeviceId() const;
  // The display text of the cycle counter.
  CString GetCycleCounter() const;
  bool IsActivated() const;
  // The transport's message about the link.
  CString GetDeviceMessage() const;
  bool SetDeviceMessage(LPCSTR text, bool notify) { return SetPropertyText(DEVICE_MESSAGE, text, notify); }
  // The same, making the property where the device module made none: a
  // protocol may speak before any parser wrote the message.
  bool PutDeviceMessage(LPCSTR text, bool notify);
  // Bit 0: the running cycle ends when the transport stops.
  ULONG GetModelValue() const;
};

}  // namespace kelo::store

// What the device framework knows of a device: name, maker, type, state.
#pragma once

#include "store/kelo_store.h"

class CKeloStoreDeviceInformation : public CKeloStore {
 public:
  enum Property : ULONG {
    DEVICE_NAME = 4,
    COMPANY = 5,
    TYPE = 6,
    TEXT_7 = 7,
    STATE = 8,
    DEVICE_ID = 10,
    CYCLE_COUNTER = 12,
    ACTIVATED = 13,
    TEXT_16 = 16,
    VALUE_17 = 17,
  };
  enum State : ULONG {
    STATE_NOT_INITIALISED = 0,
    STATE_INITIALISED = 1,
    STATE_CONNECTING = 2,
    STATE_READY = 3,
    STATE_CONNECTED = 4,
    STATE_RECORDING = 5,
    STATE_ERROR = 6,
    STATE_UNKNOWN = 7,
  };

  CKeloStoreDeviceInformation() = default;
  explicit CKeloStoreDeviceInformation(const CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  CString GetDeviceName() const { return GetPropertyText(DEVICE_NAME); }
  CString GetCompany() const { return GetPropertyText(COMPANY); }
  CString GetType() const { return GetPropertyText(TYPE); }
  CString GetText7() const { return GetPropertyText(TEXT_7); }
  ULONG GetState() const { return GetPropertyNumber(STATE); }
  bool SetState(ULONG state, bool notify) { return SetPropertyNumber(STATE, state, notify); }
  bool IsRecording() const { return GetState() == STATE_RECORDING; }
  CString GetDeviceId() const { return GetPropertyText(DEVICE_ID); }
  CString GetCycleCounter() const { return GetPropertyText(CYCLE_COUNTER); }
  bool IsActivated() const { return GetPropertyNumber(ACTIVATED) != 0; }
  CString GetText16() const { return GetPropertyText(TEXT_16); }
  bool SetText16(LPCSTR text, bool notify) { return SetPropertyText(TEXT_16, text, notify); }
  ULONG GetValue17() const { return GetPropertyNumber(VALUE_17); }
};

// The signer's certificate: its validation state and the certificate bytes
// in the section's data stream, as the security engine wrote them.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreCertificate : public CKeloStore {
 public:
  enum Property : ULONG { CAPTION = 3, STATE = 4, TEXT_5 = 5, TEXT_6 = 6 };
  enum State : ULONG {
    STATE_UNKNOWN = 0,
    STATE_VALID = 1,
    STATE_INVALID = 2,
    STATE_NOT_YET_VALID = 3,
    STATE_EXPIRED = 4,
    STATE_SERIAL_INVALID = 5,
    STATE_SIGNATURE_INVALID = 6,
    STATE_RENEWAL_RECOMMENDED = 7,
    STATE_NAME_INVALID = 8,
    STATE_NOT_PRESENT = 9,
    STATE_UNKNOWN_10 = 10,
  };

  CKeloStoreCertificate() = default;
  explicit CKeloStoreCertificate(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  ULONG GetState() const { return GetPropertyNumber(STATE); }
  bool SetState(ULONG state, bool notify) { return SetPropertyNumber(STATE, state, notify); }
  bool IsValid() const { return GetState() == STATE_VALID; }
  void ShowState();
  CString GetText5() const { return GetPropertyText(TEXT_5); }
  bool SetText5(LPCSTR text, bool notify) { return SetPropertyText(TEXT_5, text, notify); }
  CString GetText6() const { return GetPropertyText(TEXT_6); }
  bool SetText6(LPCSTR text, bool notify) { return SetPropertyText(TEXT_6, text, notify); }
  // The stream named like the section, read through its own clone.
  kelo::corelib::CManagedObjectPtr<CKeloStoreStream> GetStream(bool create, bool notify);
};

}  // namespace kelo::store

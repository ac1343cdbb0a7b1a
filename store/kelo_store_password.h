// Security material and rules of the user file: a group's password policy,
// the temporary form through which a password is asked for, the strong room
// of a company or user with its key, and the signed surveillance period.
// No password is kept in the user file: it exists only in the form while a
// request is answered.
#pragma once

#include "store/kelo_store.h"
#include "store/kelo_store_file.h"

namespace kelo::corelib {
class CNotice;
}

namespace kelo::store {

class CKeloStoreCertificate;
class CKeloStoreSignature;

class CKeloStorePasswordPolicies : public CKeloStore {
 public:
  enum Property : ULONG { CAPTION = 3, VALID_DAYS = 4, MIN_LENGTH = 5, UPPER_CASE = 6, LOWER_CASE = 7, DIGITS = 8 };

  CKeloStorePasswordPolicies() = default;
  explicit CKeloStorePasswordPolicies(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // Values are written only where none is present; the group type decides
  // the values and which of them are read-only.
  bool SetDefaults(ULONG groupType);
  bool Maintain(kelo::corelib::CNotice* notice);

  ULONG GetValidDays() const { return GetPropertyNumber(VALID_DAYS); }
  ULONG GetMinLength() const { return GetPropertyNumber(MIN_LENGTH); }
  bool GetUpperCaseRequired() const { return GetProperty(UPPER_CASE).GetValueBool(); }
  bool GetLowerCaseRequired() const { return GetProperty(LOWER_CASE).GetValueBool(); }
  bool GetDigitsRequired() const { return GetProperty(DIGITS).GetValueBool(); }
};

class CKeloStoreFilePassWord : public CKeloStoreFile {
 public:
  enum FormType : LONG { FORM_SET_TEMPORARY = 1, FORM_ENTER = 2, FORM_CHANGE = 3 };
  enum Property : ULONG {
    CAPTION = 3,
    USER_NAME = 4,
    PASSWORD = 5,
    NEW_PASSWORD = 6,
    REPETITION = 7,
    DELAY = 8,
    TEMPORARY_PASSWORD_CAPTION = 9,  // caption key of 6 in the temporary form
  };

  // Failed log-ons from which on the confirmation is delayed.
  static constexpr ULONG kFirstDelayedFailure = 5;
  // The delay never grows beyond this (2 to the power 31 seconds).
  static constexpr ULONG kMaxDelaySeconds = 0x80000000u;

  explicit CKeloStoreFilePassWord(LONG formType = 0) : form_type_(formType) {}
  explicit CKeloStoreFilePassWord(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }
  // Seconds the confirmation stays disabled after that many failures.
  static ULONG DelayForFailures(ULONG failures);

  LONG GetFormType() const { return form_type_; }
  bool InitNewFile() override;
  bool SetDefaults(LONG formType);
  bool SetDefaults();

  bool SetUserName(LPCSTR name);
  // A text or a string resource id.
  bool SetHint(LPCSTR hint);
  CString GetPassword() const { return GetPropertyText(PASSWORD); }
  CString GetNewPassword() const { return GetPropertyText(NEW_PASSWORD); }
  CString GetRepetition() const { return GetPropertyText(REPETITION); }
  bool SetPassword(LPCSTR password);
  ULONG GetDelay() const { return GetPropertyNumber(DELAY); }
  bool SetDelay(ULONG seconds) { return SetPropertyNumber(DELAY, seconds, false); }
  bool SetDelayFromUser(const kelo::corelib::CKeloStorage& user);

 private:
  LONG form_type_ = 0;
};

class CKeloStoreKey : public CKeloStore {
 public:
  enum Property : ULONG { DATE = 4, STATE = 5 };
  enum State : ULONG { STATE_MIGRATED = 1 };

  CKeloStoreKey() = default;
  explicit CKeloStoreKey(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  COleDateTime GetDate() const { return GetPropertyDate(DATE); }
  bool SetDate(const COleDateTime& date, bool notify) { return SetPropertyDate(DATE, date, notify); }
  ULONG GetState() const { return GetPropertyNumber(STATE); }
  bool SetState(ULONG state, bool notify) { return SetPropertyNumber(STATE, state, notify); }
  // The key bytes' stream, named like the node; read through its own clone.
  kelo::corelib::CManagedObjectPtr<CKeloStoreStream> GetStream(bool create, bool notify);
};

class CKeloStoreStrongRoom : public CKeloStore {
 public:
  CKeloStoreStrongRoom() = default;
  explicit CKeloStoreStrongRoom(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static LPCSTR GetVersionedStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }
  kelo::corelib::CManagedObjectPtr<CKeloStoreCertificate> GetCertificate(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreKey> GetKey(bool create, bool notify);
  // Moves the certificate and key streams of the older layout from the
  // parent into this strong room's children.
  bool Migrate(kelo::corelib::CNotice* notice);
};

class CKeloStoreSurveillance : public CKeloStore {
 public:
  enum Property : ULONG { START = 4, END = 5 };

  CKeloStoreSurveillance() = default;
  explicit CKeloStoreSurveillance(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();
  CString GetStart() const { return GetPropertyText(START); }
  CString GetEnd() const { return GetPropertyText(END); }
  kelo::corelib::CManagedObjectPtr<CKeloStoreSignature> GetSignature(bool create, bool notify);
};

}  // namespace kelo::store

#include "store/kelo_store_password.h"

#include "store/kelo_store_certificate.h"
#include "store/kelo_store_manager.h"
#include "store/kelo_store_signature.h"
#include "store/list_helpers.h"
#include "store/store_attributes.h"

namespace kelo::store {

using kelo::corelib::CNotice;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spcBox;
using kelo::storage::spcEdit;
using kelo::storage::spcStatic;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::spfReadOnly;
using kelo::storage::sptBoolean;
using kelo::storage::sptNumber;
using kelo::storage::sptPassword;
using kelo::storage::sptText;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kPolicyClass[] = "{357F44BA-0281-492D-84EE-2F39BB6045E3}";
constexpr char kFormClass[] = "{C24A6A93-CA9D-4165-AA3D-4601D3209B94}";
constexpr char kStrongRoomClass[] = "{FAEC04AA-41D1-47FA-8F50-720D72EE3191}";
constexpr char kKeyClass[] = "{1B50882A-5CCC-4D91-9A3A-5C7598A5F858}";
constexpr char kSurveillanceClass[] = "{05C35C35-D783-4189-84B6-E2FA4974F9CF}";
// The class of a user node, whose failed log-ons set the lock-out delay.
constexpr char kUserClass[] = "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}";

constexpr ULONG kCaptionDisplay = spdTitle | spdRecord | spdPrint | spdUser;
constexpr ULONG kValueDisplay = spdRecord | spdPrint | spdUser;

bool PolicyIsStrict(ULONG groupType) { return groupType == 1 || groupType == 5; }
bool PolicyIsReadOnly(ULONG groupType) {
  return groupType == 1 || groupType == 2 || groupType == 4 || groupType == 5;
}

CKeloProperty PasswordField(const CKeloStorage& storage, ULONG id, ULONG captionId) {
  CKeloProperty field = storage.CreateProperty(id, sofNone);
  if (!field.IsValid()) return field;
  field.SetName(TextId(FindModuleStringId(kFormClass, static_cast<LONG>(captionId), STORE_TEXT_CAPTION)));
  SetLook(field, kValueDisplay, spcEdit, sptPassword);
  return field;
}

}  // namespace

// Password policy.

CKeloStorePasswordPolicies::CKeloStorePasswordPolicies(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStorePasswordPolicies::GetClassId() { return kPolicyClass; }
LPCSTR CKeloStorePasswordPolicies::GetStorageName() { return "PwdPolicies"; }

bool CKeloStorePasswordPolicies::SetDefaults(ULONG groupType) {
  if (!HasNode()) return false;
  const bool strict = PolicyIsStrict(groupType);
  const bool readOnly = PolicyIsReadOnly(groupType);
  SetCaption(storage_, CAPTION, kPolicyClass, kCaptionDisplay);

  for (ULONG id : {VALID_DAYS, MIN_LENGTH}) {
    CKeloProperty number = NamedProperty(storage_, kPolicyClass, id);
    if (!number.IsValid()) continue;
    number.SetValueULong(id == MIN_LENGTH && strict ? 6 : 0, false, false);
    if (readOnly) number.SetFlags(spfReadOnly);
    SetLook(number, kValueDisplay, spcEdit, sptNumber);
    SetManagerMaskAndFormat(number, kPolicyClass, id);
  }
  for (ULONG id : {UPPER_CASE, LOWER_CASE, DIGITS}) {
    CKeloProperty flag = NamedProperty(storage_, kPolicyClass, id);
    if (!flag.IsValid()) continue;
    flag.SetValueBool(strict, false, false);
    if (readOnly) flag.SetFlags(spfReadOnly);
    SetLook(flag, kValueDisplay, spcBox, sptBoolean);
  }
  return true;
}

bool CKeloStorePasswordPolicies::Maintain(CNotice*) {
  if (!ManagerDescribes(kPolicyClass, CAPTION)) return true;
  return SetDefaults(0);
}

// Password form.

CKeloStoreFilePassWord::CKeloStoreFilePassWord(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreFilePassWord::GetClassId() { return kFormClass; }

ULONG CKeloStoreFilePassWord::DelayForFailures(ULONG failures) {
  if (failures < kFirstDelayedFailure) return 0;
  // A 32-bit shift by 32 or more is undefined; the delay saturates instead.
  if (failures >= 31) return kMaxDelaySeconds;
  return 1u << failures;
}

bool CKeloStoreFilePassWord::InitNewFile() { return storage_.SetClass(kFormClass); }

bool CKeloStoreFilePassWord::SetDefaults(LONG formType) {
  if (!HasNode()) return false;
  SetCaption(storage_, CAPTION, kFormClass, kCaptionDisplay);
  CKeloProperty user = NamedProperty(storage_, kFormClass, USER_NAME);
  if (user.IsValid()) {
    user.SetDisplay(kValueDisplay);
    user.SetControl(spcStatic);
  }
  if (formType != FORM_SET_TEMPORARY) {
    PasswordField(storage_, PASSWORD, PASSWORD);
    CKeloProperty delay = storage_.CreateProperty(DELAY, sofNone);
    if (delay.IsValid()) delay.SetValueULong(0, false, true);
  }
  if (formType == FORM_CHANGE || formType == FORM_SET_TEMPORARY) {
    PasswordField(storage_, NEW_PASSWORD, formType == FORM_SET_TEMPORARY ? TEMPORARY_PASSWORD_CAPTION : NEW_PASSWORD);
    PasswordField(storage_, REPETITION, REPETITION);
  }
  return true;
}

bool CKeloStoreFilePassWord::SetDefaults() { return form_type_ != 0 && SetDefaults(form_type_); }

bool CKeloStoreFilePassWord::SetUserName(LPCSTR name) { return SetPropertyText(USER_NAME, name, false); }

bool CKeloStoreFilePassWord::SetHint(LPCSTR hint) {
  if (hint == nullptr || !HasNode()) return false;
  CKeloProperty caption = storage_.CreateProperty(CAPTION, sofNone);
  return caption.IsValid() && caption.SetInfo(hint);
}

bool CKeloStoreFilePassWord::SetPassword(LPCSTR password) { return SetPropertyText(PASSWORD, password, false); }

bool CKeloStoreFilePassWord::SetDelayFromUser(const CKeloStorage& user) {
  if (!CKeloStore::IsOfClass(user, kUserClass)) return false;
  const ULONG failures = user.GetProperty(10, sofNoCreate).GetValueULong();
  return SetDelay(DelayForFailures(failures));
}

// Key.

CKeloStoreKey::CKeloStoreKey(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreKey::GetClassId() { return kKeyClass; }
LPCSTR CKeloStoreKey::GetStorageName() { return "Key"; }

bool CKeloStoreKey::SetDefaults() {
  if (!HasNode()) return false;
  CKeloProperty date = storage_.CreateProperty(DATE, sofNone);
  return date.IsValid() && date.SetValueDate(COleDateTime::GetCurrentTime(), false, true);
}

CManagedObjectPtr<CKeloStoreStream> CKeloStoreKey::GetStream(bool create, bool notify) {
  if (!HasNode()) return nullptr;
  const CString name = GetName();
  if (name.IsEmpty()) return nullptr;
  CKeloStream stream = storage_.GetStream(name, sofNone);
  if (!stream.IsValid() && create) {
    stream = storage_.CreateStream(name, sofNone);
    if (stream.IsValid() && notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, stream);
  }
  if (!stream.IsValid()) return nullptr;
  CKeloStream clone = stream.Clone();
  if (!clone.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreStream>(clone);
}

// Strong room.

CKeloStoreStrongRoom::CKeloStoreStrongRoom(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreStrongRoom::GetClassId() { return kStrongRoomClass; }
LPCSTR CKeloStoreStrongRoom::GetStorageName() { return "StrongRoom"; }
LPCSTR CKeloStoreStrongRoom::GetVersionedStorageName() { return "StrongRoom.1"; }

CManagedObjectPtr<CKeloStoreCertificate> CKeloStoreStrongRoom::GetCertificate(bool create, bool notify) {
  const bool existed = OpenChildStorage(CKeloStoreCertificate::GetClassId(), nullptr, false, false).IsValid();
  CManagedObjectPtr<CKeloStoreCertificate> certificate = GetChildStore<CKeloStoreCertificate>(create, notify);
  if (certificate && !existed) certificate->SetDefaults();
  return certificate;
}

CManagedObjectPtr<CKeloStoreKey> CKeloStoreStrongRoom::GetKey(bool create, bool notify) {
  return OpenChildStore<CKeloStoreKey>(create, notify);
}

bool CKeloStoreStrongRoom::Migrate(CNotice*) {
  if (!ManagerDescribes(kStrongRoomClass, 3)) return true;
  const CKeloStorage parent = storage_.GetParent();
  if (!parent.IsValid()) return true;
  const CKeloStream oldCertificate = parent.GetStream(CKeloStoreCertificate::GetStorageName(), sofNone);
  const CKeloStream oldKey = parent.GetStream(CKeloStoreKey::GetStorageName(), sofNone);
  if (!oldCertificate.IsValid() || !oldKey.IsValid()) return true;

  CKeloStorage certificateNode =
      OpenChildStorage(CKeloStoreCertificate::GetClassId(), CKeloStoreCertificate::GetStorageName(), true, false);
  CKeloStorage keyNode = OpenChildStorage(kKeyClass, CKeloStoreKey::GetStorageName(), true, false);
  if (!certificateNode.IsValid() || !keyNode.IsValid()) return false;
  CKeloStoreCertificate certificate(certificateNode);
  certificate.SetDefaults();
  CKeloStoreKey key(keyNode);
  key.SetDefaults();
  CManagedObjectPtr<CKeloStoreStream> certificateStream = certificate.GetStream(true, false);
  CManagedObjectPtr<CKeloStoreStream> keyStream = key.GetStream(true, false);
  if (!certificateStream || !keyStream) return false;
  if (!certificateStream->CopyFrom(oldCertificate) || !keyStream->CopyFrom(oldKey)) return false;
  // The older streams go only once both copies exist.
  if (!parent.RemoveStream(oldCertificate) || !parent.RemoveStream(oldKey)) return false;
  // A new key node has no state yet: the mark of a taken-over key is made.
  CKeloProperty state = keyNode.CreateProperty(CKeloStoreKey::STATE, sofNone);
  if (state.IsValid()) state.SetValueULong(CKeloStoreKey::STATE_MIGRATED, false, true);
  return true;
}

// Surveillance period.

CKeloStoreSurveillance::CKeloStoreSurveillance(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreSurveillance::GetClassId() { return kSurveillanceClass; }
LPCSTR CKeloStoreSurveillance::GetStorageName() { return "Surveillance"; }

bool CKeloStoreSurveillance::SetDefaults() {
  if (!HasNode()) return false;
  for (ULONG id : {START, END}) {
    CKeloProperty day = storage_.CreateProperty(id, sofNone);
    if (day.IsValid()) day.SetType(sptText);
  }
  return true;
}

CManagedObjectPtr<CKeloStoreSignature> CKeloStoreSurveillance::GetSignature(bool create, bool notify) {
  return GetChildStore<CKeloStoreSignature>(create, notify);
}

}  // namespace kelo::store

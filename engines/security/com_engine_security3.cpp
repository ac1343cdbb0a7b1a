// The members of CComEngineSecurity that IEngineSecurity3 adds: describing
// a certificate into a storage, creating and showing with explicit
// arguments, and the password change that answers its failure text.
#include "engines/security/com_engine_security.h"

#include "platform/atl/ccombstr.h"
#include "platform/com/error_info.h"
#include "platform/com/guard.h"
#include "platform/text/code_page.h"
#include "engines/security/certificate_shelf.h"
#include "engines/security/security_ids.h"
#include "engines/security/strong_room_keys.h"

namespace kelo::security {

using kelo::store::CKeloStoreCompany;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

using kelo::com::Guard;
using kelo::crypto::CCertificate;

namespace {

// The storage a VARIANT holds, by value or by reference; empty otherwise.
CKeloStorage HeldStorage(const VARIANT* value) {
  if (value == nullptr) return CKeloStorage();
  if (value->vt == VT_DISPATCH && value->pdispVal != nullptr) return CKeloStorage(value->pdispVal);
  if (value->vt == (VT_BYREF | VT_DISPATCH) && value->ppdispVal != nullptr && *value->ppdispVal != nullptr)
    return CKeloStorage(*value->ppdispVal);
  return CKeloStorage();
}

bool IsObject(const VARIANT& value) { return value.vt == VT_DISPATCH && value.pdispVal != nullptr; }

// The owner window of a display: a 32-bit integer, else none.
LONG OwnerWindow(const VARIANT& value) {
  switch (value.vt) {
    case VT_I4:
    case VT_INT: return value.lVal;
    case VT_UI4:
    case VT_UINT: return static_cast<LONG>(value.ulVal);
    default: return 0;
  }
}

// The reason the failed call left as error information; empty without one.
CString LastErrorText() {
  CComPtr<IErrorInfo> info;
  CComBSTR reason;
  const bool given = GetErrorInfo(0, &info) == S_OK && info && SUCCEEDED(info->GetDescription(&reason));
  return given && reason.m_str != nullptr ? CString(reason.m_str) : CString();
}

void SetText(VARIANT* target, const CString& text) {
  if (target == nullptr || text.IsEmpty()) return;
  VariantClear(target);
  target->vt = VT_BSTR;
  target->bstrVal = text.AllocSysString();
}

}  // namespace

std::optional<CCertificate> CComEngineSecurity::CertificateToDescribe(const VARIANT& certificate) {
  // Without its key: a description needs none.
  if (const CCertificate* built_in = IssuerNamed(certificate)) return CCertificate(built_in->GetCertContext());
  const CKeloStorage storage = HeldStorage(&certificate);
  if (CKeloStoreCompany::IsKindOf(storage)) return CompanyCertificate(storage);
  if (!CKeloStoreUser::IsKindOf(storage)) return std::nullopt;
  CKeloStoreUser user(storage);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
  return CStrongRoomKeys::ReadCertificate(room.Get());
}

HRESULT CComEngineSecurity::Get(VARIANT Certificate, ULONG, ULONG, VARIANT* Target) {
  const CKeloStorage target = HeldStorage(Target);
  if (!target.IsValid()) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const std::optional<CCertificate> certificate = CertificateToDescribe(Certificate);
    if (!certificate) return E_FAIL;
    return CCertificateShelf::Write(*certificate, target) ? S_OK : E_FAIL;
  });
}

HRESULT CComEngineSecurity::Certificate(ULONG Operation, VARIANT Parent, VARIANT Child, VARIANT WndHandle, ULONG,
                                        VARIANT* Message) {
  if (!IsObject(Child)) return E_FAIL;
  if (Operation == cycoDisplay) {
    // A user is rated against the company the caller names, not only the
    // one above it in its file.
    const CKeloStorage company = IsObject(Parent) ? CKeloStorage(Parent.pdispVal) : CKeloStorage();
    const LONG owner = OwnerWindow(WndHandle);
    return Guard([&] { return DisplayCertificateOf(CKeloStorage(Child.pdispVal), company, owner); });
  }
  if (Operation != cycoCreate) return E_FAIL;
  kelo::RecursiveMutexLock hold(lock_);
  CString failure;
  failure_text_ = &failure;
  // Only a reason this call leaves may reach the message.
  SetErrorInfo(0, nullptr);
  const HRESULT hr = CreateCertificate(Parent, Child.pdispVal);
  failure_text_ = nullptr;
  if (FAILED(hr) && failure.IsEmpty()) failure = LastErrorText();
  if (FAILED(hr)) SetText(Message, failure);
  return hr;
}

HRESULT CComEngineSecurity::ChangePasswordEx(VARIANT User, VARIANT* Message) {
  if (Message == nullptr) return IsObject(User) ? ChangePassword(User.pdispVal) : E_FAIL;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStorage storage = HeldStorage(&User);
    if (!CKeloStoreUser::IsKindOf(storage)) return E_FAIL;
    CKeloStoreUser user(storage);
    CString failure;
    const HRESULT hr = ChangeUserPassword(user, &failure);
    if (FAILED(hr)) SetText(Message, failure);
    return hr;
  });
}

}  // namespace kelo::security

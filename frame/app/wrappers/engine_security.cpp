/*
 * Runs certificate operations on storages through the security engine, which is attached at the
 * start of each operation and then held in engine_ or third_. Where the third interface answers,
 * creating, displaying and changing a password go through it and a refusal comes back as text in a
 * VARIANT; otherwise the second interface is used and the reason is read from the thread's COM
 * error object. Creating, importing and renewing a single certificate end with a validation, so
 * their success means the result validated, not just that the engine accepted the call. The
 * company that serves as parent is fetched through CEngineUser from the same engines.
 */
#include "frame/app/wrappers/engine_security.h"

#include "platform/com/error_info.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "frame/app/wrappers/engine_attach.h"
#include "frame/app/wrappers/engine_user.h"

namespace kelo::app {

using kelo::security::IEngineSecurity;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

// This is wider than the test in Validate, which accepts state 1 alone: state 3 makes Validate
// return false but is usable here, while 0, 2 and 5 are not.
bool CEngineSecurity::IsUsable(ULONG state) {
  switch (state) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8: return true;
    default: return false;
  }
}

// A null engines_ leaves only an empty pointer to attach from. Callers test the result before they
// use engine_ or evaluate *engines_, and the order in their && and || conditions keeps it so.
bool CEngineSecurity::Attach() {
  return AttachAs(engine_, engines_ ? engines_->Security() : CComPtr<IEngineSecurity>());
}

bool CEngineSecurity::AttachThird() {
  return AttachAs(third_, engines_ ? engines_->Security() : CComPtr<IEngineSecurity>());
}

namespace {

// The text of the error information the engine's last call left; empty
// without one.
CString EngineReason() {
  CComPtr<IErrorInfo> info;
  // GetErrorInfo hands the error object over and clears it for the thread, so the reason can be
  // read once for each failed call.
  if (GetErrorInfo(0, &info) != S_OK || !info) return CString();
  BSTR text = nullptr;
  info->GetDescription(&text);
  const CString reason(text);
  SysFreeString(text);
  return reason;
}

// The text a VARIANT holds; empty for anything else.
CString TextOf(const VARIANT& value) { return value.vt == VT_BSTR ? CString(value.bstrVal) : CString(); }

// The call's return code is not looked at: result starts as VT_EMPTY, so an engine that leaves no
// VT_UI4 there yields false and state 0. The hint is taken only because the call wants a place for
// it.
bool ValidateWith(IEngineSecurity* engine, const CKeloStorage& storage, const VARIANT& parent, ULONG* state) {
  if (state) *state = 0;
  CComVariant result;
  CComVariant hint;
  engine->Validate(storage.GetDispatch(), parent, &result, &hint);
  if (result.vt != VT_UI4) return false;
  if (state) *state = result.ulVal;
  return result.ulVal == CEngineSecurity::kStateValid;
}

}  // namespace

bool CEngineSecurity::Validate(const CKeloStorage& storage, ULONG* state) {
  // Zeroed here as well as in ValidateWith, because a failed Attach skips that call and the caller
  // still reads the state.
  if (state) *state = 0;
  return Attach() && ValidateWith(engine_.Get(), storage, CComVariant(), state);
}

// Differs from Validate in the parent alone: the company of the user file instead of an empty
// VARIANT.
bool CEngineSecurity::ValidateUnderCompany(const CKeloStorage& storage, ULONG* state) {
  if (state) *state = 0;
  return Attach() && ValidateWith(engine_.Get(), storage, CEngineUser(*engines_).GetCompanyVariant(), state);
}

bool CEngineSecurity::ValidateCompany() {
  CKeloStorage company;
  if (!Attach() || !CEngineUser(*engines_).GetCompany(company)) return false;
  return Validate(company, nullptr);
}

// False can mean two things: the engine refused, and message holds its reason, or the new
// certificate did not validate as state 1, and message is left as it was.
bool CEngineSecurity::CreateCertificate(const CKeloStorage& storage, CString& message) {
  if (!Attach()) return false;
  const CComVariant company = CEngineUser(*engines_).GetCompanyVariant();
  if (AttachThird()) {
    CComVariant reason;
    if (FAILED(third_->Certificate(kelo::security::cycoCreate, company, StorageVariant(storage), CComVariant(),
                                   kelo::security::cycfNone, &reason))) {
      message = TextOf(reason);
      return false;
    }
  } else if (FAILED(engine_->CreateCertificate(company, storage.GetDispatch()))) {
    message = EngineReason();
    return false;
  }
  return ValidateUnderCompany(storage, nullptr);
}

bool CEngineSecurity::ImportCertificate(const CKeloStorage& company, std::span<const BYTE> pfx, CString& message) {
  CComVariant bytes;
  // An empty file is turned away before any call. The bytes travel as one VARIANT in the place
  // where CreateCertificate above passes the parent company.
  if (!Attach() || pfx.empty() || !CComSafeArrayExt::FromBytes(&bytes, pfx.data(), static_cast<ULONG>(pfx.size())))
    return false;
  if (FAILED(engine_->CreateCertificate(bytes, company.GetDispatch()))) {
    message = EngineReason();
    return false;
  }
  // The storage is the company itself, so it is validated without a parent.
  return Validate(company, nullptr);
}

bool CEngineSecurity::RenewCertificate(const VARIANT& parent, const CKeloStorage& storage) {
  if (!Attach() || FAILED(engine_->RenewCertificate(parent, storage.GetDispatch()))) return false;
  // The check is made under the company of the user file, whichever parent the caller passed for
  // the renewal.
  return ValidateUnderCompany(storage, nullptr);
}

bool CEngineSecurity::RenewCertificateUnderCompany(const CKeloStorage& storage) {
  return Attach() && RenewCertificate(CEngineUser(*engines_).GetCompanyVariant(), storage);
}

bool CEngineSecurity::RenewUserCertificates() {
  // Without an engine or a user list there is nothing to renew, which counts as success.
  if (!Attach()) return true;
  CKeloStorage users;
  CEngineUser user_engine(*engines_);
  if (!user_engine.GetUsers(users)) return true;
  const CComVariant company = user_engine.GetCompanyVariant();
  CKeloStorageEnumerator children(users.GetStorageEnumerator());
  // The company is fetched once before the loop and serves every user. The walk ends at the first
  // invalid storage the enumerator returns, and the result of one renewal does not stop the next.
  for (CKeloStorage user = children.GetFirst(); user.IsValid(); user = children.GetNext())
    engine_->RenewCertificate(company, user.GetDispatch());
  return true;
}

void CEngineSecurity::DisplayCertificate(const CKeloStorage& storage, LONG owner_window) {
  if (Attach()) engine_->DisplayCertificate(storage.GetDispatch(), owner_window);
}

bool CEngineSecurity::DisplayCertificateUnderCompany(const CKeloStorage& storage, LONG owner_window) {
  if (!Attach()) return false;
  // Without the third interface no parent can be passed along, so the engine gets the storage
  // alone.
  if (!AttachThird()) return SUCCEEDED(engine_->DisplayCertificate(storage.GetDispatch(), owner_window));
  CComVariant reason;
  return SUCCEEDED(third_->Certificate(kelo::security::cycoDisplay, CEngineUser(*engines_).GetCompanyVariant(),
                                       StorageVariant(storage), CComVariant(owner_window), kelo::security::cycfNone,
                                       &reason));
}

bool CEngineSecurity::ChangeCertificatePassword(const CKeloStorage& storage) {
  return Attach() && SUCCEEDED(engine_->ChangePassword(storage.GetDispatch()));
}

bool CEngineSecurity::ChangeCertificatePassword(const CKeloStorage& storage, CString& message) {
  if (!AttachThird()) {
    // Only what the engine reports for this call is its reason.
    SetErrorInfo(0, nullptr);
    const bool changed = ChangeCertificatePassword(storage);
    if (!changed) message = EngineReason();
    return changed;
  }
  // Here the reason arrives in the call's own VARIANT, so the thread's error object is not
  // consulted.
  CComVariant reason;
  if (SUCCEEDED(third_->ChangePasswordEx(StorageVariant(storage), &reason))) return true;
  message = TextOf(reason);
  return false;
}

bool CEngineSecurity::AddCertificateData(const CKeloStorage& owner, const CKeloStorage& target) {
  if (!owner.IsValid() || !target.IsValid() || !AttachThird()) return false;
  // The VARIANT goes in already holding the target, so that the engine writes into that storage.
  CComVariant held = StorageVariant(target);
  return SUCCEEDED(third_->Get(StorageVariant(owner), kelo::security::cegtDefault, kelo::security::cefStorage, &held));
}

CString CEngineSecurity::GetCertificateAttribute(const VARIANT& certificate, ULONG attribute) {
  if (!Attach()) return CString();
  BSTR text = nullptr;
  CString answer;
  if (SUCCEEDED(engine_->GetCertificateAttribute(certificate, attribute, &text)) && text) answer = CString(text);
  // Freed on each path: SysFreeString accepts null, and a failed call may still have left a
  // string.
  SysFreeString(text);
  return answer;
}

bool CEngineSecurity::CheckCertificate(const CKeloStorage& storage, CString& message, bool create) {
  ULONG state = 0;
  // Three ways to pass, tried in order: valid, usable, or not to be created. With create set,
  // state 3 passes untouched, while state 2, or 0 when none came, leads to CreateCertificate.
  if (Validate(storage, &state) || IsUsable(state) || !create) return true;
  return CreateCertificate(storage, message);
}

}  // namespace kelo::app

#include "engines/security/com_security_session.h"

#include <vector>

#include "platform/com/guard.h"
#include "platform/crypto/certificate/variant_bytes.h"
#include "corelib/variants/com_safe_array_ext.h"
#include "engines/security/record_signature.h"
#include "store/kelo_store_record.h"

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;
using kelo::crypto::CCertificate;

void CComSecuritySession::Fill(std::optional<CCertificate> company, std::optional<CCertificate> signer,
                               const CKeloStorage& person) {
  std::lock_guard hold(lock_);
  company_ = std::move(company);
  signer_ = std::move(signer);
  person_ = person;
}

const CCertificate* CComSecuritySession::Signer() const {
  if (signer_) return &*signer_;
  return company_ ? &*company_ : nullptr;
}

HRESULT CComSecuritySession::SignBytes(std::span<const BYTE> bytes, VARIANT* signature) {
  const CCertificate* signer = Signer();
  if (signer == nullptr || bytes.empty()) return E_FAIL;
  const std::vector<BYTE> made = signer->Sign(signer->ComputeHash(bytes));
  if (made.empty()) return E_FAIL;
  VariantClear(signature);
  return CComSafeArrayExt::FromBytes(signature, made.data(), static_cast<ULONG>(made.size())) ? S_OK : E_FAIL;
}

HRESULT CComSecuritySession::GetCertificates(VARIANT*) { return E_NOTIMPL; }

HRESULT CComSecuritySession::Clearing(VARIANT) { return E_NOTIMPL; }

HRESULT CComSecuritySession::Sign(VARIANT Subject, VARIANT* Signature) {
  std::lock_guard hold(lock_);
  return Guard([&] {
    if (Subject.vt == VT_DISPATCH) {
      const CKeloStorage record = Subject.pdispVal != nullptr ? CKeloStorage(Subject.pdispVal) : CKeloStorage();
      const CCertificate* signer = Signer();
      if (signer == nullptr || !CKeloStoreRecord::IsKindOf(record)) return E_FAIL;
      // A signature the user saw made is kept: the record is committed.
      return kelo::security::SignRecord(record, *signer) && record.Commit() ? S_OK : E_FAIL;
    }
    const std::optional<std::vector<BYTE>> bytes = kelo::crypto::BytesOfVariant(Subject);
    if (!bytes || Signature == nullptr) return E_FAIL;
    return SignBytes(*bytes, Signature);
  });
}

HRESULT CComSecuritySession::GetKeyBlockLength(ULONG* KeyBlockLength) {
  if (KeyBlockLength == nullptr) return E_INVALIDARG;
  std::lock_guard hold(lock_);
  return Guard([&] {
    const CCertificate* signer = Signer();
    if (signer == nullptr) return E_FAIL;
    *KeyBlockLength = static_cast<ULONG>(signer->GetPublicKeyLengthBytes());
    return S_OK;
  });
}

HRESULT CComSecuritySession::GetName(BSTR* Name) {
  if (Name == nullptr) return E_INVALIDARG;
  std::lock_guard hold(lock_);
  return Guard([&] {
    std::string name;
    if (signer_) {
      name = signer_->GetCommonName();
    } else if (company_) {
      name = company_->GetOrganizationName();
    } else {
      return E_FAIL;
    }
    *Name = CString(name).AllocSysString();
    return S_OK;
  });
}

HRESULT CComSecuritySession::GetObject(ULONG, ULONG, VARIANT* Object) {
  if (Object == nullptr) return E_INVALIDARG;
  return E_NOTIMPL;
}

HRESULT CComSecuritySession::GetLogOnStorage(IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  std::lock_guard hold(lock_);
  return Guard([&] {
    if (!signer_ || !person_.IsValid()) return E_FAIL;
    *Storage = person_.GetDispatch();
    (*Storage)->AddRef();
    return S_OK;
  });
}

HRESULT CComSecuritySession::SignChallenge(VARIANT Challenge, VARIANT* Signature) {
  if (Signature == nullptr) return E_INVALIDARG;
  std::lock_guard hold(lock_);
  return Guard([&] {
    // Only the key a password opened answers: the company slot alone
    // proves nobody's log-on.
    const std::optional<std::vector<BYTE>> bytes = kelo::crypto::BytesOfVariant(Challenge);
    if (!signer_ || !bytes) return E_FAIL;
    return SignBytes(*bytes, Signature);
  });
}

HRESULT CComSecuritySession::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<ISecuritySession, ISecuritySession2>(riid);
}

std::span<const DispatchMember<CComSecuritySession>> CComSecuritySession::DispatchMembers() {
  using S = CComSecuritySession;
  using namespace kelo::security;
  constexpr VARTYPE kRef = VT_BYREF | VT_VARIANT;
  static const DispatchMember<S> members[] = {
      {u"GetCertificates", DISPID_SESSION_GET_CERTIFICATES, DISPATCH_METHOD, {kRef},
       [](S& s, DispatchCall& c) { return s.GetCertificates(c[0].pvarVal); }},
      {u"Clearing", DISPID_SESSION_CLEARING, DISPATCH_METHOD, {VT_VARIANT},
       [](S& s, DispatchCall& c) { return s.Clearing(c[0]); }},
      {u"Sign", DISPID_SESSION_SIGN, DISPATCH_METHOD, {VT_VARIANT, kRef},
       [](S& s, DispatchCall& c) { return s.Sign(c[0], c[1].pvarVal); }},
      {u"GetKeyBlockLength", DISPID_SESSION_GET_KEY_BLOCK_LENGTH, DISPATCH_METHOD, {VT_BYREF | VT_UI4},
       [](S& s, DispatchCall& c) { return s.GetKeyBlockLength(c[0].pulVal); }},
      {u"GetName", DISPID_SESSION_GET_NAME, DISPATCH_METHOD, {VT_BYREF | VT_BSTR},
       [](S& s, DispatchCall& c) { return s.GetName(c[0].pbstrVal); }},
      {u"GetObject", DISPID_SESSION_GET_OBJECT, DISPATCH_METHOD, {VT_UI4, VT_UI4, kRef},
       [](S& s, DispatchCall& c) { return s.GetObject(c[0].ulVal, c[1].ulVal, c[2].pvarVal); }},
  };
  return members;
}

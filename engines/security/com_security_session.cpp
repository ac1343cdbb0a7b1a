/*
 * Signs records, byte data and challenges with the session's certificates, and makes hash and
 * message objects bound to the same signer. Fill sets the guarded fields; after that the
 * operations take lock_ inside Guard and call Signer, SignBytes and Name, which expect the lock to
 * be held already. Results returned in a VARIANT replace its old content only after the fallible
 * work before it has succeeded, so the caller must pass an initialised variant.
 */
#include "engines/security/com_security_session.h"

#include <vector>

#include "platform/com/guard.h"
#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "engines/security/com_security_hash.h"
#include "engines/security/com_security_message.h"
#include "engines/security/record_release.h"
#include "engines/security/record_signature.h"
#include "store/kelo_store_record.h"

namespace kelo::security {

using kelo::store::CKeloStoreRecord;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantList;
using kelo::corelib::CKeloStorage;

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;
using kelo::crypto::CCertificate;

void CComSecuritySession::Fill(std::optional<CCertificate> company, std::optional<CCertificate> signer,
                               const CKeloStorage& person, std::vector<kelo::crypto::CertPtr> issuers) {
  // All four fields change under one lock, so no call can see the signer of one filling beside the
  // issuers of another.
  kelo::MutexLock hold(lock_);
  company_ = std::move(company);
  signer_ = std::move(signer);
  person_ = person;
  issuers_ = std::move(issuers);
}

// The pointer leads into the optional the session holds. It is good only while lock_ is held and
// must not be kept after the call, since another Fill would replace the certificate behind it.
const CCertificate* CComSecuritySession::Signer() const {
  if (signer_) return &*signer_;
  return company_ ? &*company_ : nullptr;
}

// Signs the hash of the bytes, not the bytes themselves. Empty input is refused, and an empty
// result from Sign counts as failure. The variant is cleared only once a signature exists; it is
// not tested for null here, so callers must have done that.
HRESULT CComSecuritySession::SignBytes(std::span<const BYTE> bytes, VARIANT* signature) {
  const CCertificate* signer = Signer();
  if (signer == nullptr || bytes.empty()) return E_FAIL;
  const std::vector<BYTE> made = signer->Sign(signer->ComputeHash(bytes));
  if (made.empty()) return E_FAIL;
  VariantClear(signature);
  return CComSafeArrayExt::FromBytes(signature, made.data(), static_cast<ULONG>(made.size())) ? S_OK : E_FAIL;
}

namespace {

// Adds the certificate's encoded bytes to the list as one byte array. On a null certificate or a
// failed conversion nothing is added and the answer is false, so the caller can give up instead of
// returning a chain with a gap.
bool AppendEncoded(CComVariantList& list, const kelo::crypto::CertPtr& certificate) {
  if (!certificate) return false;
  CComVariant element;
  const auto encoded = certificate->encoded();
  if (!CComSafeArrayExt::FromBytes(&element, encoded.data(), static_cast<ULONG>(encoded.size()))) return false;
  list.Add(element);
  return true;
}

}  // namespace

// The order of the array is signer, company, then the issuers as stored. With both certificates
// and four issuers it has 6 elements, without a signer 5, and for a self-issued company just the
// signer's 1.
HRESULT CComSecuritySession::GetCertificates(VARIANT* Certificates) {
  if (Certificates == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::MutexLock hold(lock_);
    CComVariantList list;
    if (company_ && company_->IsSelfIssued()) {
      // A company that is its own issuer has no chain to show.
      if (!signer_ || !AppendEncoded(list, signer_->GetCertContext())) return E_FAIL;
    } else {
      if (signer_ && !AppendEncoded(list, signer_->GetCertContext())) return E_FAIL;
      if (company_ && !AppendEncoded(list, company_->GetCertContext())) return E_FAIL;
      // The chain is returned whole or not at all: a company without trusted issuers arrives here
      // with 0 of the 4 and fails, and so does an empty session.
      if (list.IsEmpty() || issuers_.size() != kIssuersInChain) return E_FAIL;
      for (const kelo::crypto::CertPtr& issuer : issuers_)
        if (!AppendEncoded(list, issuer)) return E_FAIL;
    }
    VariantClear(Certificates);
    return CComSafeArrayExt::FromVariantArray(list, Certificates) ? S_OK : E_FAIL;
  });
}

// The two slots answer with different parts of the subject: the signing slot with the common name,
// the company slot with the organisation.
std::string CComSecuritySession::Name() const {
  if (signer_) return signer_->GetCommonName();
  return company_ ? company_->GetOrganizationName() : std::string();
}

HRESULT CComSecuritySession::Clearing(VARIANT Subject) {
  return Guard([&] {
    kelo::MutexLock hold(lock_);
    if (Subject.vt != VT_DISPATCH || Subject.pdispVal == nullptr) return E_FAIL;
    // Name is the helper for use under lock_; GetName takes the lock itself and must not be called
    // from here.
    const std::string name = Name();
    return kelo::security::Release(CKeloStorage(Subject.pdispVal), CString(name.c_str()),
                                   COleDateTime::GetCurrentTime())
               ? S_OK
               : E_FAIL;
  });
}

// The type of Subject selects the path. A dispatch pointer is a store record, which is signed in
// place and committed; Signature is then neither read nor written and may be null. Any other type
// must convert to bytes, and the signature comes back in Signature, which is then required.
HRESULT CComSecuritySession::Sign(VARIANT Subject, VARIANT* Signature) {
  return Guard([&] {
    kelo::MutexLock hold(lock_);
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
  return Guard([&] {
    kelo::MutexLock hold(lock_);
    const CCertificate* signer = Signer();
    if (signer == nullptr) return E_FAIL;
    *KeyBlockLength = static_cast<ULONG>(signer->GetPublicKeyLengthBytes());
    return S_OK;
  });
}

HRESULT CComSecuritySession::GetName(BSTR* Name) {
  if (Name == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::MutexLock hold(lock_);
    // Tested first because Name would answer an empty session with an empty text, not an error.
    // The parameter hides the method of the same name, hence this-> below. AllocSysString makes a
    // new string that the caller must free.
    if (!signer_ && !company_) return E_FAIL;
    *Name = CString(this->Name().c_str()).AllocSysString();
    return S_OK;
  });
}

// Type selects the object; the second argument is accepted but not used.
HRESULT CComSecuritySession::GetObject(ULONG Type, ULONG, VARIANT* Object) {
  if (Object == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::MutexLock hold(lock_);
    const CCertificate* signer = Signer();
    if (signer == nullptr) return E_FAIL;
    // Holds the reference to the new object until it is handed over, so an early return or an
    // exception releases it.
    CComPtr<IDispatch> made;
    if (Type == cesotHash) {
      CComPtr<CComSecurityHash> hash = MakeComObject<CComSecurityHash>();
      hash->Bind(*signer);
      made = static_cast<ISecurityHash*>(hash.Get());
    } else if (Type == cesotMessage) {
      // The message carries the whole chain: the company's certificate,
      // its trusted issuers and the signer's certificate.
      kelo::crypto::security::CCertificateStore store;
      // Issuers are stored from the company's own issuer upwards, so walking backwards adds the
      // topmost first. For issuers 0 to 3 the order of adding is 3, 2, 1, 0, company, signer.
      for (auto issuer = issuers_.rbegin(); issuer != issuers_.rend(); ++issuer) store.Add(*issuer);
      if (company_) store.Add(company_->GetCertContext());
      store.Add(signer->GetCertContext());
      CComPtr<CComSecurityMessage> message = MakeComObject<CComSecurityMessage>();
      message->Bind(*signer, store);
      made = static_cast<ISecurityMessage*>(message.Get());
    } else {
      return E_FAIL;
    }
    VariantClear(Object);
    Object->vt = VT_DISPATCH;
    // Detach passes the reference on to the caller. With a plain copy of the pointer, made would
    // release the object on return and leave the caller a dangling one.
    Object->pdispVal = made.Detach();
    return S_OK;
  });
}

HRESULT CComSecuritySession::GetLogOnStorage(IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::MutexLock hold(lock_);
    // The company slot does not count here, as it names no person. The session keeps its own
    // reference to the storage; the AddRef below gives the caller one to release.
    if (!signer_ || !person_.IsValid()) return E_FAIL;
    *Storage = person_.GetDispatch();
    (*Storage)->AddRef();
    return S_OK;
  });
}

HRESULT CComSecuritySession::SignChallenge(VARIANT Challenge, VARIANT* Signature) {
  if (Signature == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::MutexLock hold(lock_);
    // Only the key a password opened answers: the company slot alone
    // proves nobody's log-on.
    const std::optional<std::vector<BYTE>> bytes = kelo::crypto::BytesOfVariant(Challenge);
    // With signer_ known to be set, Signer inside SignBytes cannot fall back to the company slot.
    if (!signer_ || !bytes) return E_FAIL;
    return SignBytes(*bytes, Signature);
  });
}

HRESULT CComSecuritySession::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<ISecuritySession, ISecuritySession2>(riid);
}

std::span<const DispatchMember<CComSecuritySession>> CComSecuritySession::DispatchMembers() {
  using S = CComSecuritySession;
  constexpr VARTYPE kRef = VT_BYREF | VT_VARIANT;
  // The types listed for a member must agree with the variant field its lambda reads, such as
  // VT_BYREF | VT_UI4 with pulVal. GetLogOnStorage and SignChallenge have no entry, so this table
  // does not offer them to callers through IDispatch.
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

}  // namespace kelo::security

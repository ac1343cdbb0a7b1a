// CComSecuritySession: the signing context of one company and one signer,
// handed out by the security engine once the signer's key was opened with
// that person's password. It holds the company's certificate (the company
// slot) and the signer's certificate with its key (the signing slot: a
// user's, or the company's when the company itself signs); wherever a
// signer is needed the signing slot serves, else the company slot.
//
// It also serves the user engine as the proof of that log-on (IUserLogOn):
// it names the person whose password opened the key and signs challenges
// with that key.
//
// Filled once by Fill before it is handed out, never changed afterwards;
// lock_ serialises the calls on one session (the cryptographic objects are
// not shared between threads). A session made by the class factory is
// empty: every operation that needs a certificate answers E_FAIL.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"

namespace kelo::security {

class CComSecuritySession
    : public ComObject<kelo::com::DispatchImpl<CComSecuritySession, ISecuritySession2>, ISupportErrorInfo,
                       kelo::user::IUserLogOn> {
 public:
  CComSecuritySession() = default;

  // The trusted issuers above the company's certificate, each the issuer
  // of the one before; a self-issued root repeats.
  static constexpr std::size_t kIssuersInChain = 4;

  // `person` is the user or company storage whose password opened the
  // signer's key (invalid when there is no signer); `issuers` the chain of
  // trusted issuers above the company's certificate (kIssuersInChain of
  // them, or none when it has no trusted issuer).
  void Fill(std::optional<kelo::crypto::CCertificate> company, std::optional<kelo::crypto::CCertificate> signer,
            const kelo::corelib::CKeloStorage& person, std::vector<kelo::crypto::CertPtr> issuers);

  static std::span<const kelo::com::DispatchMember<CComSecuritySession>> DispatchMembers();

  // ISecuritySession
  HRESULT GetCertificates(VARIANT* Certificates) override;
  HRESULT Clearing(VARIANT Subject) override;
  HRESULT Sign(VARIANT Subject, VARIANT* Signature) override;
  HRESULT GetKeyBlockLength(ULONG* KeyBlockLength) override;
  HRESULT GetName(BSTR* Name) override;
  // ISecuritySession2
  HRESULT GetObject(ULONG Type, ULONG Format, VARIANT* Object) override;
  // IUserLogOn
  HRESULT GetLogOnStorage(IDispatch** Storage) override;
  HRESULT SignChallenge(VARIANT Challenge, VARIANT* Signature) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  // The signing slot, else the company slot; none for an empty session.
  const kelo::crypto::CCertificate* Signer() const KELO_REQUIRES(lock_);
  // The signature of the bytes (hashed with the signer's hash) as a byte
  // array; E_FAIL without a signer key.
  HRESULT SignBytes(std::span<const BYTE> bytes, VARIANT* signature) KELO_REQUIRES(lock_);
  // GetName's text; empty for an empty session.
  std::string Name() const KELO_REQUIRES(lock_);

  kelo::Mutex lock_;
  std::optional<kelo::crypto::CCertificate> company_ KELO_GUARDED_BY(lock_);
  std::optional<kelo::crypto::CCertificate> signer_ KELO_GUARDED_BY(lock_);
  kelo::corelib::CKeloStorage person_ KELO_GUARDED_BY(lock_);
  std::vector<kelo::crypto::CertPtr> issuers_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::security

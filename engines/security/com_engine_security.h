// CComEngineSecurity: the security engine. It owns everything about the
// certificates, keys and electronic signatures of the system: the
// certificates of the company and of each user, the signing sessions
// through which records are released and signed, the validation of a
// record's signature and users' password changes.
//
// It keeps no owner's certificate, key or storage between calls: every method
// loads what it needs from the storages it is given and lets go of it
// before returning. Between calls it holds only the locale, the host's
// notification object, its event connections and the trusted issuers
// (read-only certificates that company certificates chain to).
//
// Company certificates are issued by the issuer a caller names when its
// key is at hand, else by the installation's issuer
// (installation_issuer.h), which is made when a company certificate is
// first made on an installation that keeps none. The installation's issuer
// is trusted beside the built-in ones (or those a test put in their place)
// for every chain and validation; it is read again at every call, so that
// one made or replaced by another process counts at once.
//
// CreateCertificate of a company also takes, as its Parent, the bytes of a
// PFX file of a site that runs its own authority (a byte array): its
// password is asked through a form, then an authority with its key becomes
// the installation's issuer and the company's certificate is made under
// it, or the company's own certificate with its key is kept in the
// company's strong room and its issuer from the file is trusted as the
// installation's.
//
// Why an operation failed goes to the host's notification object, except
// for the calls of the third interface that take a Message: there it goes
// to the caller alone. No failure text ever holds a password.
//
// One lock (lock_) serialises every operation, including the events it
// raises to the host (a password form, a request of its jobs); it is
// recursive because a host that answers may call back on the same thread.
// Only the certificate viewer is shown without it, once the certificate
// and its state are read: a dialog that stays open as long as the user
// likes must not hold up the engine's other callers.
#pragma once

#include <span>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/corelib/notices/notice.h"
#include "platform/contracts/security_interfaces.h"
#include "engines/security/password_policies.h"
#include "engines/security/trusted_issuers.h"
#include "store/kelo_store_users.h"

namespace kelo::security {

class CComEngineSecurity
    : public ComObject<kelo::com::DispatchImpl<CComEngineSecurity, IEngineSecurity3>, ISupportErrorInfo,
                       kelo::engines::IKeloCareTaker, kelo::com::ConnectionPointContainerImpl> {
 public:
  CComEngineSecurity();
  ~CComEngineSecurity() override;

  static std::span<const kelo::com::DispatchMember<CComEngineSecurity>> DispatchMembers();

  // IEngine
  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  // IEngineSecurity
  HRESULT Validate(IDispatch* Storage, VARIANT Parent, VARIANT* Result, VARIANT* Hint) override;
  HRESULT GetPossibleOperations(IDispatch* Storage, ULONG* PossibleOperations) override;
  HRESULT CreateCertificate(VARIANT Parent, IDispatch* Child) override;
  HRESULT DisplayCertificate(IDispatch* Storage, LONG WndHandle) override;
  HRESULT RenewCertificate(VARIANT Parent, IDispatch* Child) override;
  HRESULT GetSession(IDispatch* Company, IDispatch* User, IDispatch** Session) override;
  HRESULT ChangePassword(IDispatch* CompanyOrUser) override;
  HRESULT GetCertificateAttribute(VARIANT Base, ULONG Type, BSTR* DisplayName) override;
  HRESULT Pack(IDispatch* StorageOrStream, IDispatch* Stream, BSTR SessionId) override;
  HRESULT Verify(IDispatch* StorageOrStream, IDispatch* Stream, BSTR SessionId) override;
  // IEngineSecurity2
  HRESULT DisplayCertificateExt(VARIANT Certificate, LONG WndHandle) override;
  // IEngineSecurity3
  HRESULT Get(VARIANT Certificate, ULONG Type, ULONG Format, VARIANT* Target) override;
  HRESULT Certificate(ULONG Operation, VARIANT Parent, VARIANT Child, VARIANT WndHandle, ULONG Flags,
                      VARIANT* Message) override;
  HRESULT ChangePasswordEx(VARIANT User, VARIANT* Message) override;

  // IKeloCareTaker: Maintenance and CheckUp run their jobs through it.
  HRESULT Run(VARIANT Type, VARIANT Argument, VARIANT Extra, VARIANT Notice, VARIANT* Result) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // For the jobs, which run under the engine's lock.
  const kelo::com::ConnectionPoint& RequestEvents() const { return engine_events_; }
  // The issuers company certificates must chain to, the installation's
  // included; valid until the next call. Takes the engine's lock, which the
  // jobs already hold.
  const kelo::security::CTrustedIssuers& Issuers();

  // The issuers beside the installation's: the built-in ones unless
  // replaced here (a test's own authority).
  void TrustIssuers(kelo::security::CTrustedIssuers issuers);

 private:
  // The company's certificate without its key; none for a storage that is
  // no company or a certificate that does not load.
  static std::optional<kelo::crypto::CCertificate> CompanyCertificate(const kelo::corelib::CKeloStorage& storage);
  // The company's certificate with its key, after the company password.
  std::optional<kelo::crypto::CCertificate> OpenCompanyKey(kelo::store::CKeloStoreCompany& company);
  // The user's certificate with its key, after the user's password. Every
  // wrong password counts as a failed log-on, committed at once; the right
  // one sets the count back to 0.
  std::optional<kelo::crypto::CCertificate> OpenUserKey(kelo::store::CKeloStoreUser& user);
  // Counts a failed opening of the user's key, or clears the count after
  // a good one, committed at once; false when that cannot be kept.
  bool CountLogOn(kelo::store::CKeloStoreUser& user, bool succeeded);
  // Asks for the current and a new password (checked against the user's
  // policies) and seals the user's key under the new one; the failure text
  // goes to `failure`.
  HRESULT ChangeUserPassword(kelo::store::CKeloStoreUser& user, CString* failure);
  // Asks for a first password (the new password and its repetition) and
  // checks it against the policies; none when refused, with the reason in
  // `failure`.
  std::optional<CString> AskNewPassword(const CString& name, const kelo::security::CPasswordPolicies& policies,
                                        CString* failure);
  // The trusted issuer a text names by its identifier; null for others.
  const kelo::crypto::CCertificate* IssuerNamed(const VARIANT& identifier);
  // The issuer with its key that company certificates are made under: the
  // named one when it holds its key, else the installation's, made first
  // when the installation keeps none. None with the reason as error
  // information in *failure.
  std::optional<kelo::crypto::CCertificate> IssuingAuthority(const VARIANT& issuer_name, HRESULT* failure);
  HRESULT CreateCompanyCertificate(const VARIANT& issuer_name, kelo::store::CKeloStoreCompany& company);
  // Asks for the company password, then keeps the certificate with its key
  // in the company's strong room.
  HRESULT InstallCompanyCertificate(const kelo::crypto::CCertificate& certificate, kelo::store::CKeloStoreCompany& company);
  HRESULT ImportSitePfx(std::span<const BYTE> pfx, kelo::store::CKeloStoreCompany& company);
  HRESULT CreateUserCertificate(const kelo::corelib::CKeloStorage& parent, kelo::store::CKeloStoreUser& user);
  // Issued again by the same issuer for the owner's current name.
  HRESULT RenewCompanyCertificate(const VARIANT& issuer_name, kelo::store::CKeloStoreCompany& company);
  HRESULT RenewUserCertificate(const kelo::corelib::CKeloStorage& parent, kelo::store::CKeloStoreUser& user);
  // Shows the certificate of a company, a user (issued by `company`, else
  // by the company of its user file) or a record's signer in the viewer,
  // with the state computed for it now; nothing is stored. The engine's
  // lock is held while the certificate is read, not while the user looks
  // at it, so that other callers are not held up by an open dialog.
  HRESULT DisplayCertificateOf(const kelo::corelib::CKeloStorage& storage, const kelo::corelib::CKeloStorage& company, LONG owner);
  std::optional<kelo::crypto::CCertificate> CertificateToShow(const kelo::corelib::CKeloStorage& storage,
                                                              const kelo::corelib::CKeloStorage& company,
                                                              kelo::security::CertificateState* state);
  // E_NOTIMPL with its reason without a viewer; S_OK once the user closed it.
  static HRESULT ShowInViewer(const kelo::crypto::CCertificate& certificate, kelo::security::CertificateState state,
                              LONG owner);
  // E_FAIL, E_NOTIMPL with their reasons as error information.
  static HRESULT Failure(UINT text);
  static HRESULT NoIssuerKey();
  static HRESULT NoViewer();
  // The trusted issuers above the company's certificate for a session;
  // none when it has no trusted issuer.
  std::vector<kelo::crypto::CertPtr> IssuerChain(const kelo::crypto::CCertificate& company);
  // The certificate Get describes: a built-in one a text names, else the
  // one of the company or the user.
  std::optional<kelo::crypto::CCertificate> CertificateToDescribe(const VARIANT& certificate);
  // Sends the text to the host's notification object, or to the caller's
  // text while a call that answers its failure text runs; an empty text
  // sends nothing.
  void Notify(const CString& text);

  // While Certificate creates: where the failure texts go instead of the
  // host. Set and cleared under the lock by that call alone.
  CString* failure_text_ KELO_GUARDED_BY(lock_) = nullptr;

  kelo::RecursiveMutex lock_;
  kelo::security::CTrustedIssuers issuers_ KELO_GUARDED_BY(lock_) = kelo::security::CTrustedIssuers::BuiltIn();
  // issuers_ and the installation's, as Issuers() last read them.
  kelo::security::CTrustedIssuers trusted_ KELO_GUARDED_BY(lock_);
  ULONG locale_ KELO_GUARDED_BY(lock_) = kelo::engines::kDefaultEngineLocale;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice_ KELO_GUARDED_BY(lock_);
  kelo::com::ConnectionPoint security_events_{this, kelo::security::DIID__IEngineSecurityEvents};
  kelo::com::ConnectionPoint engine_events_{this, kelo::engines::DIID__IEngineEvents};
};

}  // namespace kelo::security

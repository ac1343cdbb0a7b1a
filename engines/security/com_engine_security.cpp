/*
 * Implements the security engine's COM interface: it creates, renews, validates and describes
 * certificates of companies and users, changes passwords, opens sessions and packs stream digests.
 * Calls take the recursive lock, wrap the storage they were given in its store class and branch on
 * its kind. Private keys lie sealed in the owner's strong room, and the password that opens or
 * seals one is asked from the host through FireRequestData with a form. Trusted issuers are put
 * together anew on each use from the configured ones and the installation's own. Changes to a
 * company or user are committed as the last step.
 */
#include "engines/security/com_engine_security.h"

#include <optional>
#include <vector>

#include "platform/com/guard.h"
#include "platform/com/module_resources.h"
#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/crypto/hash.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"
#include "platform/ui/crypt_dlg_view_certificate.h"
#include "platform/contracts/engine_dispatch.h"
#include "engines/security/certificate_states.h"
#include "engines/security/com_security_session.h"
#include "engines/security/installation_issuer.h"
#include "engines/security/owner_subjects.h"
#include "engines/security/password_policies.h"
#include "engines/security/password_request.h"
#include "engines/security/record_signature.h"
#include "engines/security/security_care_taker.h"
#include "engines/security/security_ids.h"
#include "engines/security/security_texts.h"
#include "engines/security/site_pfx.h"
#include "engines/security/strong_room_keys.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_record.h"

namespace kelo::security {

using kelo::corelib::CNotice;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreRecord;

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUsers;

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;
using kelo::crypto::CCertificate;

namespace {

constexpr ULONG kErrorLevel = 2;
// The state the last validation stored in a certificate store.
constexpr ULONG kStoredStateProperty = 4;

// The view borrows the characters of the CString, which must outlive it.
std::string_view View(const CString& text) { return std::string_view(text.GetString(), text.GetLength()); }

}  // namespace

// Both event sources have to be registered here for a host to find them and connect. The password
// forms go out through security_events_, so without a listener there the key operations get no
// password.
CComEngineSecurity::CComEngineSecurity() {
  AddConnectionPoint(&security_events_);
  AddConnectionPoint(&engine_events_);
}

CComEngineSecurity::~CComEngineSecurity() = default;

HRESULT CComEngineSecurity::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineSecurity, IEngineSecurity2, IEngineSecurity3>(riid);
}

// Takes an empty text without effect, so callers can pass on their failure string without testing
// it first.
void CComEngineSecurity::Notify(const CString& text) {
  kelo::RecursiveMutexLock hold(lock_);
  if (text.IsEmpty()) return;
  // While failure_text_ is set, texts are collected there instead of going to the host's notice
  // object. The first text is kept and later ones are dropped, so the original cause is what gets
  // reported.
  if (failure_text_ != nullptr) {
    if (failure_text_->IsEmpty()) *failure_text_ = text;
    return;
  }
  if (notice_) notice_->Write(text, kErrorLevel);
}

// --- the engine contract ------------------------------------------------------

HRESULT CComEngineSecurity::put_LocaleID(ULONG LocaleID) {
  kelo::RecursiveMutexLock hold(lock_);
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineSecurity::get_LocaleID(ULONG* LocaleID) {
  if (LocaleID == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineSecurity::SetNoticeObject(IDispatch* NoticeObject) {
  if (NoticeObject == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    // One target: a host that sends its object again replaces it, so no
    // notice is sent twice.
    notice_ = MakeManaged<CNotice>(NoticeObject, CNotice::kDefaultThreshold);
    return S_OK;
  });
}

HRESULT CComEngineSecurity::BootUp() { return S_OK; }

HRESULT CComEngineSecurity::ShutDown() {
  kelo::RecursiveMutexLock hold(lock_);
  // The host's object is let go, so that the engine keeps the frame alive
  // no longer than the program runs.
  notice_ = nullptr;
  return S_OK;
}

// Maintenance and CheckUp are Run with a fixed type. The empty variants stand for arguments that
// these two do not have, and Maintenance passes no place for a result.
HRESULT CComEngineSecurity::Maintenance() {
  const CComVariant type(static_cast<LONG>(kelo::engines::kCareTakerMaintenance));
  return Run(type, CComVariant(), CComVariant(), CComVariant(), nullptr);
}

HRESULT CComEngineSecurity::CheckUp(VARIANT* Result) {
  const CComVariant type(static_cast<LONG>(kelo::engines::kCareTakerCheckUp));
  return Run(type, CComVariant(), CComVariant(), CComVariant(), Result);
}

HRESULT CComEngineSecurity::Run(VARIANT Type, VARIANT Argument, VARIANT Extra, VARIANT Notice, VARIANT* Result) {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    // Without a host object the care taker gets a null target, which happens before
    // SetNoticeObject and after ShutDown.
    const CComPtr<IUnknown> target = notice_ ? notice_->GetTarget() : CComPtr<IUnknown>();
    return RunSecurityCareTaker(*this, target, Type, Argument, Extra, Notice, Result);
  });
}

// --- certificates and signatures ------------------------------------------------

namespace {

// The old content is cleared before the new value is set, since overwriting a variant that holds a
// string or an object would leak it. A caller that wants no result may pass null.
void SetResult(VARIANT* result, ULONG value) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_UI4;
  result->ulVal = value;
}

// Anything but a non-null dispatch pointer gives an empty storage. The callers test the kind of
// storage next and so need no type check of their own.
CKeloStorage StorageOf(const VARIANT& value) {
  return value.vt == VT_DISPATCH && value.pdispVal != nullptr ? CKeloStorage(value.pdispVal) : CKeloStorage();
}

}  // namespace

void CComEngineSecurity::TrustIssuers(CTrustedIssuers issuers) {
  kelo::RecursiveMutexLock hold(lock_);
  issuers_ = std::move(issuers);
}

// The installation's issuer is loaded again on each call, so one that was just made or imported
// counts at once. The result lives in trusted_, and the next call replaces it: a reference or a
// certificate pointer taken from it must not be used after another call of Issuers. The lock is
// released on return, so callers hold it themselves while they use the result.
const CTrustedIssuers& CComEngineSecurity::Issuers() {
  kelo::RecursiveMutexLock hold(lock_);
  trusted_ = issuers_.With(CInstallationIssuer::Load());
  return trusted_;
}

// Gives none for a storage that is not a company, which lets callers pass whatever came in as the
// parent. The certificate is read without its key, so no password is needed.
std::optional<CCertificate> CComEngineSecurity::CompanyCertificate(const CKeloStorage& storage) {
  if (!CKeloStoreCompany::IsKindOf(storage)) return std::nullopt;
  CKeloStoreCompany company(storage);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  return CStrongRoomKeys::ReadCertificate(room.Get());
}

// What comes back depends on the kind of storage. Companies and users have their state computed,
// stored and put into Result. A record answers through the return value alone, S_OK or E_FAIL, and
// Result stays csUnknown.
HRESULT CComEngineSecurity::Validate(IDispatch* Storage, VARIANT Parent, VARIANT* Result, VARIANT*) {
  if (Storage == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  SetResult(Result, csUnknown);
  return Guard([&] {
    const CKeloStorage storage(Storage);
    if (CKeloStoreCompany::IsKindOf(storage)) {
      CKeloStoreCompany company(storage);
      // A company is rated against the trusted issuers, so Parent plays no part here.
      SetResult(Result, CCertificateStates::UpdateCompany(company, Issuers()));
      return S_OK;
    }
    if (CKeloStoreRecord::IsKindOf(storage)) {
      // The signer must be the company or hold a certificate the company
      // issued: without the company nothing can be trusted.
      const std::optional<CCertificate> company = CompanyCertificate(StorageOf(Parent));
      if (!company) return E_FAIL;
      return CheckRecordSignature(storage, *company, Issuers()).valid ? S_OK : E_FAIL;
    }
    const bool is_list = CKeloStoreUsers::IsKindOf(storage);
    if (!is_list && !CKeloStoreUser::IsKindOf(storage)) return E_FAIL;
    const std::optional<CCertificate> company = CompanyCertificate(StorageOf(Parent));
    // Without a company certificate the users cannot be rated. That is no error: the call succeeds
    // with csUnknown, and the states stored earlier stay as they are.
    if (!company) return S_OK;
    ULONG last = csUnknown;
    if (is_list) {
      CKeloStoreUsers users(storage);
      // Every user in the list is rated and stored, but Result can hold one value: the state of
      // the last user. For the others, read the stored state. An empty list gives csUnknown.
      for (CManagedObjectPtr<CKeloStoreUser> user = users.GetFirst(); user; user = users.GetNext())
        last = CCertificateStates::UpdateUser(*user, *company);
    } else {
      CKeloStoreUser user(storage);
      last = CCertificateStates::UpdateUser(user, *company);
    }
    SetResult(Result, last);
    return S_OK;
  });
}

namespace {

// What the stored state of a certificate allows, the viewer aside.
ULONG OperationsForState(ULONG state) {
  // States that a fresh certificate must cure lead to creation, those that a new issue for the
  // same key can cure lead to renewal. The remaining ones, such as csValidated and csNotYetValid,
  // offer neither.
  switch (state) {
    case csUnknown:
    case csNonExistent:
    case csInvalidated:
    case csSerialNumberInvalidated:
      return gceoCertificateCreate;
    case csExpired:
    case csRenewalRecommended:
    case csNameInvalidated:
      return gceoCertificateRenew;
    default:
      return gceoNone;
  }
}

// Reads what the last validation wrote and computes nothing, so the answer is as old as that
// validation. No value means that there is no certificate store, which GetPossibleOperations
// treats differently from a stored csUnknown.
template <class Owner>
std::optional<ULONG> StoredState(Owner& owner) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = owner.GetStrongRoom(true, false);
  CManagedObjectPtr<CKeloStoreCertificate> store = room ? room->GetCertificate(true, false) : nullptr;
  if (!store || !store->HasNode()) return std::nullopt;
  return store->GetStorage().GetProperty(kStoredStateProperty, sofNoCreate).GetValueULong();
}

}  // namespace

// Combines the stored state with what the owner and the viewer allow. For example, a user at
// csValidated gets no creation or renewal but a password change, plus display if a viewer is
// available; a user at csNonExistent gets creation alone.
HRESULT CComEngineSecurity::GetPossibleOperations(IDispatch* Storage, ULONG* PossibleOperations) {
  if (PossibleOperations == nullptr) return E_INVALIDARG;
  *PossibleOperations = gceoNone;
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStorage storage(Storage);
    std::optional<ULONG> state;
    if (CKeloStoreCompany::IsKindOf(storage)) {
      CKeloStoreCompany company(storage);
      state = StoredState(company);
    } else if (CKeloStoreUser::IsKindOf(storage)) {
      CKeloStoreUser user(storage);
      state = StoredState(user);
    } else {
      return E_FAIL;
    }
    // An owner without a certificate store is offered renewal. For a company,
    // RenewCompanyCertificate turns that into creation when there is no certificate to renew.
    ULONG operations = state ? OperationsForState(*state) : ULONG{gceoCertificateRenew};
    // Display is offered only where a viewer can show it.
    if (state && *state != csUnknown && *state != csNonExistent && kelo::ui::IsCertificateViewerAvailable())
      operations |= gceoCertificateDisplay;
    // A password change seals an existing key again, so it is not offered to a user who is first
    // to get a new certificate. Companies are left out because ChangePassword accepts users only.
    if (CKeloStoreUser::IsKindOf(storage) && (operations & gceoCertificateCreate) == 0)
      operations |= gceoPasswordChange;
    *PossibleOperations = operations;
    return S_OK;
  });
}

// Shows the form for a first password and returns the one entered if the policies accept it. No
// value with an empty failure text means that the request was not fulfilled, and then there is
// nothing to report; the other refusals are meant to be passed to Notify.
std::optional<CString> CComEngineSecurity::AskNewPassword(const CString& name, const CPasswordPolicies& policies,
                                                          CString* failure) {
  CKeloStoreFilePassWord form;
  const CString hint = policies.Describe();
  if (!PreparePasswordForm(form, CKeloStoreFilePassWord::FORM_SET_TEMPORARY, name) ||
      (!hint.IsEmpty() && !form.SetHint(hint))) {
    *failure = SecurityText(IDS_NO_PASSWORD_FORM);
    return std::nullopt;
  }
  if (!FireRequestData(security_events_, form)) return std::nullopt;
  // No extra rule is passed, since there is no old password to compare with. ChangeUserPassword
  // passes kMustDifferFromOld at this point.
  if (!policies.Check(form, 0, failure)) return std::nullopt;
  return form.GetNewPassword();
}

// Finds a trusted issuer by the identifier in a string variant; ImportSitePfx passes the serial
// number from property 0. Any other variant type gives null. The pointer leads into trusted_ and
// holds until the next call of Issuers.
const CCertificate* CComEngineSecurity::IssuerNamed(const VARIANT& identifier) {
  if (identifier.vt != VT_BSTR || identifier.bstrVal == nullptr) return nullptr;
  // The temporary CString lives to the end of the full expression, so the view on it stays valid
  // throughout Find.
  return Issuers().Find(View(CString(identifier.bstrVal)));
}

// Attaches a readable text to E_FAIL through the COM error information, so the caller can show the
// reason. Notify is separate and informs the host's notice object; some paths use both.
HRESULT CComEngineSecurity::Failure(UINT text) {
  return kelo::com::SetErrorText(E_FAIL, IID_IEngineSecurity, kErrorSource, kelo::com::LoadString(text));
}

HRESULT CComEngineSecurity::NoIssuerKey() { return Failure(IDS_NO_ISSUER_KEY); }

// Picks the issuer that signs a company certificate: the named one if its private key is at hand,
// then the installation's own, and last a newly made one. A name that is unknown or has no key
// here falls through to the installation's issuer without an error. On return without a value,
// failure holds the code to hand back.
std::optional<CCertificate> CComEngineSecurity::IssuingAuthority(const VARIANT& issuer_name, HRESULT* failure) {
  if (const CCertificate* named = IssuerNamed(issuer_name); named != nullptr && named->GetPrivateKey())
    return CTrustedIssuers::Copy(*named);
  // Open gives the issuer with its key and Load tells whether one is kept at all. The difference
  // between the two decides below whether a new one may be made.
  std::optional<CCertificate> own = CInstallationIssuer::Open();
  if (own) return own;
  // An issuer kept here whose key does not open (or stays with the site)
  // is never replaced behind the operator's back: the certificates it
  // issued would no longer be trusted.
  if (CInstallationIssuer::Load()) {
    *failure = NoIssuerKey();
    return std::nullopt;
  }
  own = CInstallationIssuer::Make();
  // Another process may have made it meanwhile.
  if (!own) own = CInstallationIssuer::Open();
  if (!own) *failure = Failure(IDS_ISSUER_NOT_MADE);
  return own;
}

// Last step of both creating and importing a company certificate. The key in the certificate is
// sealed under a new company password, and the strong room is made if it is missing.
HRESULT CComEngineSecurity::InstallCompanyCertificate(const CCertificate& certificate, CKeloStoreCompany& company) {
  // The company password seals the key; nothing is written before it was
  // given.
  CString failure;
  // The default policies are used: Load is called for users, and a company has no user record to
  // load them from.
  const std::optional<CString> password = AskNewPassword(company.GetName(), CPasswordPolicies(), &failure);
  Notify(failure);
  if (!password) return E_FAIL;
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(true, false);
  if (!CStrongRoomKeys::Install(room.Get(), certificate, View(*password))) return E_FAIL;
  // Install has changed the storage by now, and the commit is what makes the change last. If it
  // fails, the call must fail too, or the caller would rely on a certificate that is not kept.
  return company.GetStorage().Commit() ? S_OK : E_FAIL;
}

HRESULT CComEngineSecurity::CreateCompanyCertificate(const VARIANT& issuer_name, CKeloStoreCompany& company) {
  // The subject is checked before the issuer is sought, because IssuingAuthority may make an
  // installation issuer, and that must not happen for a company that cannot get a certificate
  // anyway.
  const std::string subject = CompanySubject(company);
  if (subject.empty()) return E_FAIL;
  HRESULT failure = E_FAIL;
  // IssuingAuthority returns its own copy, so the issuer stays valid through the signing even if
  // trusted_ is built again.
  const std::optional<CCertificate> issuer = IssuingAuthority(issuer_name, &failure);
  if (!issuer) return failure;
  CCertificate made;
  if (!made.Create(subject, 0, &*issuer, true)) return E_FAIL;
  return InstallCompanyCertificate(made, company);
}

// Takes a certificate with its key from a PFX file, whose password is asked first. If the file
// holds an authority, it becomes the installation's issuer and signs a new company certificate.
// Otherwise the file's certificate is installed as the company's own, provided its issuer is
// trusted here or comes along in the file. The user may thus see two forms: one for the file's
// password and one for the new company password.
HRESULT CComEngineSecurity::ImportSitePfx(std::span<const BYTE> pfx, CKeloStoreCompany& company) {
  CKeloStoreFilePassWord form;
  if (!PreparePasswordForm(form, CKeloStoreFilePassWord::FORM_ENTER, SecurityText(IDS_PFX_FILE))) {
    Notify(SecurityText(IDS_NO_PASSWORD_FORM));
    return E_FAIL;
  }
  if (!FireRequestData(security_events_, form)) return E_FAIL;
  UINT reason = 0;
  // ReadSitePfx also gets the company's name and sets reason to the string id of the refusal,
  // which serves both the notice and the error text below.
  std::optional<SitePfx> site = ReadSitePfx(pfx, View(form.GetPassword()), View(company.GetName()), &reason);
  if (!site) {
    Notify(SecurityText(reason));
    return Failure(reason);
  }
  if (site->kind == SitePfx::Kind::kAuthority) {
    // The order matters: once the authority is kept, Issuers includes it, so
    // CreateCompanyCertificate can find it by the serial number passed to it.
    if (!CInstallationIssuer::Keep(site->keyed)) return Failure(IDS_ISSUER_NOT_MADE);
    return CreateCompanyCertificate(CComVariant(site->keyed.GetProperty(0).c_str()), company);
  }
  // The company's own certificate must chain to an issuer trusted here:
  // the one in the file becomes the installation's, without its key.
  if (site->issuer) {
    if (!CInstallationIssuer::Keep(*site->issuer)) return Failure(IDS_ISSUER_NOT_MADE);
  } else if (Issuers().IssuerOf(site->keyed) == nullptr) {
    // Installing this certificate would give a company whose next validation finds no trusted
    // issuer, so the import stops before the new password is asked.
    Notify(SecurityText(IDS_PFX_ISSUER_MISSING));
    return Failure(IDS_PFX_ISSUER_MISSING);
  }
  return InstallCompanyCertificate(site->keyed, company);
}

// A user certificate is signed with the company's key, so two passwords are asked in turn: the
// company's to open its key, then the new one of the user. Nothing is written to the user before
// both were given and the certificate was made.
HRESULT CComEngineSecurity::CreateUserCertificate(const CKeloStorage& parent, CKeloStoreUser& user) {
  if (!CKeloStoreCompany::IsKindOf(parent)) return E_FAIL;
  const std::string subject = UserSubject(user);
  if (subject.empty()) return E_FAIL;
  CKeloStoreCompany company(parent);
  const std::optional<CCertificate> issuer = OpenCompanyKey(company);
  if (!issuer) return E_FAIL;
  CPasswordPolicies policies;
  // The policies are loaded for this user before the form is shown, since AskNewPassword both
  // describes them as a hint and checks the entry against them.
  policies.Load(&user);
  CString failure;
  const std::optional<CString> password = AskNewPassword(user.GetFullName(true), policies, &failure);
  Notify(failure);
  if (!password) return E_FAIL;
  CCertificate made;
  if (!made.Create(subject, 0, &*issuer, false)) return E_FAIL;
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(true, false);
  if (!CStrongRoomKeys::Install(room.Get(), made, View(*password))) return E_FAIL;
  return user.GetStorage().Commit() ? S_OK : E_FAIL;
}

// Parent means different things by the kind of Child. For a company it holds either the bytes of a
// PFX file or the identifier of an issuer; for a user it is the storage of the company that signs.
HRESULT CComEngineSecurity::CreateCertificate(VARIANT Parent, IDispatch* Child) {
  if (Child == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStorage child(Child);
    if (CKeloStoreCompany::IsKindOf(child)) {
      CKeloStoreCompany company(child);
      // Bytes are tried first. A variant that holds none is taken as the issuer's identifier,
      // whereas a byte array of length zero is an invalid argument and does not fall back to
      // creation.
      if (const std::optional<std::vector<BYTE>> pfx = kelo::crypto::BytesOfVariant(Parent))
        return pfx->empty() ? E_INVALIDARG : ImportSitePfx(*pfx, company);
      return CreateCompanyCertificate(Parent, company);
    }
    if (CKeloStoreUser::IsKindOf(child)) {
      CKeloStoreUser user(child);
      return CreateUserCertificate(StorageOf(Parent), user);
    }
    return E_FAIL;
  });
}

// Issues the company's certificate again for the same key pair. Only the certificate is stored, so
// the company password is not asked and stays as it was. The issuer is chosen as for a new
// certificate and need not be the one that signed before.
HRESULT CComEngineSecurity::RenewCompanyCertificate(const VARIANT& issuer_name, CKeloStoreCompany& company) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  std::optional<CCertificate> current = CStrongRoomKeys::ReadCertificate(room.Get());
  // A self-made certificate has nothing worth keeping: the company gets a
  // new one under the trusted issuer.
  if (!current || current->IsSelfIssued()) return CreateCompanyCertificate(issuer_name, company);
  const std::string subject = CompanySubject(company);
  if (subject.empty()) return E_FAIL;
  HRESULT failure = E_FAIL;
  const std::optional<CCertificate> issuer = IssuingAuthority(issuer_name, &failure);
  if (!issuer) return failure;
  // The key pair stays: the sealed key still belongs to the certificate.
  if (!current->Renew(subject, 0, &*issuer, nullptr, nullptr) ||
      !CStrongRoomKeys::StoreCertificate(room.Get(), *current))
    return E_FAIL;
  return company.GetStorage().Commit() ? S_OK : E_FAIL;
}

// Needs the company password to sign, but not the user's, whose sealed key is left alone. Unlike a
// company, a user without a readable certificate is refused here and has to go through
// CreateCertificate.
HRESULT CComEngineSecurity::RenewUserCertificate(const CKeloStorage& parent, CKeloStoreUser& user) {
  if (!CKeloStoreCompany::IsKindOf(parent)) return E_FAIL;
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
  std::optional<CCertificate> current = CStrongRoomKeys::ReadCertificate(room.Get());
  if (!current) return E_FAIL;
  CKeloStoreCompany company(parent);
  const std::optional<CCertificate> issuer = OpenCompanyKey(company);
  if (!issuer) return E_FAIL;
  if (!current->Renew(UserSubject(user), 0, &*issuer, nullptr, nullptr)) {
    // A name the certificate cannot carry: the old subject stays.
    current = CStrongRoomKeys::ReadCertificate(room.Get());
    // The certificate was read afresh, so the second attempt starts from the stored one and not
    // from what the failed attempt left. The empty subject asks Renew to keep the existing one.
    if (!current || !current->Renew("", 0, &*issuer, nullptr, nullptr)) return E_FAIL;
  }
  if (!CStrongRoomKeys::StoreCertificate(room.Get(), *current)) return E_FAIL;
  return user.GetStorage().Commit() ? S_OK : E_FAIL;
}

// Parent is read as in CreateCertificate, except that a company's renewal takes an issuer
// identifier and no PFX bytes.
HRESULT CComEngineSecurity::RenewCertificate(VARIANT Parent, IDispatch* Child) {
  if (Child == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStorage child(Child);
    if (CKeloStoreCompany::IsKindOf(child)) {
      CKeloStoreCompany company(child);
      return RenewCompanyCertificate(Parent, company);
    }
    if (CKeloStoreUser::IsKindOf(child)) {
      CKeloStoreUser user(child);
      return RenewUserCertificate(StorageOf(Parent), user);
    }
    return E_FAIL;
  });
}

// Returns the company's certificate together with its opened private key, or none after the reason
// was passed to Notify. If there is no sealed key or the request was not fulfilled, none is
// returned without a notice.
std::optional<CCertificate> CComEngineSecurity::OpenCompanyKey(CKeloStoreCompany& company) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  // A room without a sealed key is left before the form appears, as no password could open it.
  if (!room || !CStrongRoomKeys::ReadKeyBlob(room.Get())) return std::nullopt;
  CKeloStoreFilePassWord form;
  if (!PreparePasswordForm(form, CKeloStoreFilePassWord::FORM_ENTER, company.GetName())) {
    Notify(SecurityText(IDS_NO_PASSWORD_FORM));
    return std::nullopt;
  }
  if (!FireRequestData(security_events_, form)) return std::nullopt;
  std::optional<CCertificate> opened = CStrongRoomKeys::OpenCertificate(room.Get(), View(form.GetPassword()));
  if (!opened) Notify(SecurityText(IDS_PASSWORD_ERROR));
  return opened;
}

// Updates the user's count of failed attempts: with 2 failures stored, a wrong password writes 3
// and a right one writes 0. False means that the count could not be kept, and the callers then
// refuse even a right password.
bool CComEngineSecurity::CountLogOn(CKeloStoreUser& user, bool succeeded) {
  const ULONG failures = user.GetFailedLogons();
  const ULONG counted = succeeded ? 0 : failures + 1;
  // A right password after no failures changes nothing, so the common logon writes and commits
  // nothing.
  if (counted == failures) return true;
  // The count is what delays the next attempt: it must survive whatever
  // happens after this call.
  return user.SetFailedLogons(counted, false) && user.GetStorage().Commit();
}

// The counterpart of OpenCompanyKey for users. It differs in two ways: the form gets a delay taken
// from the user's storage, and each attempt is counted.
std::optional<CCertificate> CComEngineSecurity::OpenUserKey(CKeloStoreUser& user) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
  if (!room || !CStrongRoomKeys::ReadKeyBlob(room.Get())) return std::nullopt;
  CKeloStoreFilePassWord form;
  if (!PreparePasswordForm(form, CKeloStoreFilePassWord::FORM_ENTER, user.GetFullName(true)) ||
      !form.SetDelayFromUser(user.GetStorage())) {
    Notify(SecurityText(IDS_NO_PASSWORD_FORM));
    return std::nullopt;
  }
  if (!FireRequestData(security_events_, form)) return std::nullopt;
  std::optional<CCertificate> opened = CStrongRoomKeys::OpenCertificate(room.Get(), View(form.GetPassword()));
  // Dropping the opened key when the count cannot be stored keeps attempts from going uncounted.
  // The user then sees the same text as for a wrong password.
  if (!CountLogOn(user, opened.has_value())) opened.reset();
  if (!opened) Notify(SecurityText(IDS_PASSWORD_ERROR));
  return opened;
}

// One form brings both the old and the new password. The old one opens the key, which is then
// sealed under the new one. The reason for a refusal goes into failure, and the callers decide how
// to show it; an unfulfilled request leaves it empty.
HRESULT CComEngineSecurity::ChangeUserPassword(CKeloStoreUser& user, CString* failure) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
  if (!room || !CStrongRoomKeys::ReadKeyBlob(room.Get())) return E_FAIL;
  CPasswordPolicies policies;
  policies.Load(&user);
  CKeloStoreFilePassWord form;
  const CString hint = policies.Describe();
  if (!PreparePasswordForm(form, CKeloStoreFilePassWord::FORM_CHANGE, user.GetFullName(true)) ||
      !form.SetDelayFromUser(user.GetStorage()) || (!hint.IsEmpty() && !form.SetHint(hint))) {
    *failure = SecurityText(IDS_NO_PASSWORD_FORM);
    return E_FAIL;
  }
  if (!FireRequestData(security_events_, form)) return E_FAIL;
  // The new password is checked before the old one is tried, so an entry that breaks the policies
  // does not count as a failed logon.
  if (!policies.Check(form, CPasswordPolicies::kMustDifferFromOld, failure)) return E_FAIL;
  std::optional<CCertificate> opened = CStrongRoomKeys::OpenCertificate(room.Get(), View(form.GetPassword()));
  // CountLogOn has to stand first: with the operands swapped, a wrong password would end the
  // condition before it was counted.
  if (!CountLogOn(user, opened.has_value()) || !opened) {
    *failure = SecurityText(IDS_PASSWORD_ERROR);
    return E_FAIL;
  }
  // The views that show the user's flag are told, so that none of them
  // writes back the flag as it was.
  if (!CStrongRoomKeys::StoreKey(room.Get(), *opened, View(form.GetNewPassword())) ||
      !user.SetMustChangePassword(false, true) || !user.GetStorage().Commit())
    return E_FAIL;
  return S_OK;
}

// Collects the issuers above the company, nearest first. The result has exactly kIssuersInChain
// entries or is empty; a chain that breaks off early is not handed out in part.
std::vector<kelo::crypto::CertPtr> CComEngineSecurity::IssuerChain(const CCertificate& company) {
  std::vector<kelo::crypto::CertPtr> chain;
  // Issuers is called once, ahead of the loop. Calling it again inside would replace the
  // certificates that current points to.
  const CTrustedIssuers& issuers = Issuers();
  const CCertificate* current = &company;
  while (chain.size() < CComSecuritySession::kIssuersInChain) {
    current = issuers.IssuerOf(*current);
    if (current == nullptr) return {};
    chain.push_back(current->GetCertContext());
  }
  return chain;
}

// Opens a session for one of three cases. A company passed as User signs for itself after its
// password was given, and Company is not looked at. A user signs with their own key beside the
// company's certificate. If User is neither, the session has the company's certificate but no
// signer, and no password is asked.
HRESULT CComEngineSecurity::GetSession(IDispatch* Company, IDispatch* User, IDispatch** Session) {
  if (Session == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStorage company_storage = Company != nullptr ? CKeloStorage(Company) : CKeloStorage();
    const CKeloStorage user_storage = User != nullptr ? CKeloStorage(User) : CKeloStorage();
    // This pointer holds a reference of its own and releases it at the end of the block, also on
    // the early returns. The caller's reference is therefore added separately once the session is
    // filled.
    CComPtr<CComSecuritySession> session = MakeComObject<CComSecuritySession>();
    if (CKeloStoreCompany::IsKindOf(user_storage)) {
      CKeloStoreCompany company(user_storage);
      std::optional<CCertificate> signer = OpenCompanyKey(company);
      if (!signer) return E_FAIL;
      // The chain is built in its own statement because the next one moves signer away, and the
      // order in which arguments are evaluated is not fixed.
      std::vector<kelo::crypto::CertPtr> chain = IssuerChain(*signer);
      session->Fill(std::nullopt, std::move(signer), user_storage, std::move(chain));
    } else {
      if (!CKeloStoreCompany::IsKindOf(company_storage)) return E_FAIL;
      CKeloStoreCompany company(company_storage);
      CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
      std::optional<CCertificate> company_certificate = CStrongRoomKeys::ReadCertificate(room.Get());
      if (!company_certificate) return E_FAIL;
      std::optional<CCertificate> signer;
      if (CKeloStoreUser::IsKindOf(user_storage)) {
        CKeloStoreUser user(user_storage);
        CPasswordPolicies policies;
        policies.Load(&user);
        // A due change comes before the logon, and without it there is no session. OpenUserKey
        // then asks again, so after a change the user logs on with the new password.
        if (policies.IsChangeDue(user, COleDateTime::GetCurrentTime())) {
          CString failure;
          const HRESULT changed = ChangeUserPassword(user, &failure);
          Notify(failure);
          if (FAILED(changed)) return E_FAIL;
        }
        signer = OpenUserKey(user);
        if (!signer) return E_FAIL;
      }
      // The chain starts at the company's certificate, not the user's, and has to be built before
      // that certificate is moved into the session.
      std::vector<kelo::crypto::CertPtr> chain = IssuerChain(*company_certificate);
      session->Fill(std::move(company_certificate), std::move(signer),
                    CKeloStoreUser::IsKindOf(user_storage) ? user_storage : CKeloStorage(), std::move(chain));
    }
    *Session = static_cast<ISecuritySession2*>(session.Get());
    (*Session)->AddRef();
    return S_OK;
  });
}

// Users are the only owners accepted; a company storage gives E_FAIL before any form is shown.
HRESULT CComEngineSecurity::ChangePassword(IDispatch* CompanyOrUser) {
  if (CompanyOrUser == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStorage storage(CompanyOrUser);
    if (!CKeloStoreUser::IsKindOf(storage)) return E_FAIL;
    CKeloStoreUser user(storage);
    CString failure;
    const HRESULT hr = ChangeUserPassword(user, &failure);
    // The reason goes to the host's notice object here and is attached to the error below. With an
    // empty text, as when the request was not fulfilled, the plain error code is returned.
    Notify(failure);
    // The caller that asked for the change shows why it was refused.
    if (FAILED(hr) && !failure.IsEmpty())
      return kelo::com::SetErrorText(hr, IID_IEngineSecurity, kErrorSource, kelo::text::ToUtf16(failure.GetString()));
    return hr;
  });
}

// Base is either the identifier of a trusted issuer or a storage, which may be a certificate store
// or a company. The text is returned as a newly allocated BSTR that the caller must free.
HRESULT CComEngineSecurity::GetCertificateAttribute(VARIANT Base, ULONG Type, BSTR* DisplayName) {
  if (DisplayName == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    std::string text;
    if (const CCertificate* built_in = IssuerNamed(Base)) {
      // For an issuer given by its identifier, the display name is the one attribute served;
      // asking for its dates fails.
      if (Type != tcaDisplayName) return E_FAIL;
      text = built_in->GetFriendlyName();
    } else {
      const CKeloStorage storage = StorageOf(Base);
      std::optional<CCertificate> certificate;
      if (CKeloStoreCertificate::IsKindOf(storage)) {
        CKeloStoreCertificate store(storage);
        certificate = CStrongRoomKeys::ReadCertificate(store);
      } else {
        certificate = CompanyCertificate(storage);
      }
      if (!certificate) return E_FAIL;
      // The dates are written in the format of the engine's string table, the same entry that the
      // certificate viewer gets.
      const CString format = SecurityText(IDS_DATE_FORMAT);
      switch (Type) {
        case tcaDisplayName:
          text = certificate->GetFriendlyName();
          break;
        case tcaNotBefore:
          text = certificate->GetValidFromText(format.GetString());
          break;
        case tcaNotAfter:
          text = certificate->GetValidToText(format.GetString());
          break;
        default:
          return E_FAIL;
      }
    }
    *DisplayName = CString(text.c_str()).AllocSysString();
    return S_OK;
  });
}

namespace {

// The SHA-1 digest of the whole stream; none when it cannot be read.
std::optional<std::vector<BYTE>> StreamDigest(const CKeloStream& stream) {
  // An empty stream is valid and gives the digest of no bytes, while an invalid stream or a short
  // read gives none. The whole content is held in memory, so the memory needed grows with the
  // stream.
  if (!stream.IsValid()) return std::nullopt;
  const ULONG size = stream.GetSize();
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  if (size != 0 && (!stream.Read(bytes.data(), size, 0, &read) || read != size)) return std::nullopt;
  kelo::crypto::Hash hash(kelo::crypto::Algorithm::kSha1);
  if (!hash.Update(bytes)) return std::nullopt;
  return hash.Final();
}

}  // namespace

// Pack writes the digest of the first stream as the whole content of the
// second, and Verify checks exactly that: the two agree, and nothing of an
// earlier, longer content stays behind.
HRESULT CComEngineSecurity::Pack(IDispatch* StorageOrStream, IDispatch* Stream, BSTR) {
  if (StorageOrStream == nullptr || Stream == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStream source(StorageOrStream);
    const CKeloStream target(Stream);
    // The digest is taken before the target is touched, so an unreadable source leaves the
    // target's content as it was.
    const std::optional<std::vector<BYTE>> digest = StreamDigest(source);
    if (!digest || !target.IsValid()) return E_FAIL;
    // Emptying the target first removes a longer earlier content. The size test after writing then
    // confirms that the digest alone is in it: 20 bytes for SHA-1.
    target.SetSize(0);
    if (!target.SeekToBegin() || !target.Write(digest->data(), static_cast<ULONG>(digest->size())) ||
        target.GetSize() != digest->size())
      return E_FAIL;
    return S_OK;
  });
}

// S_OK means that the packed digest matches. A difference and a stream that cannot be read both
// give E_FAIL, so the caller cannot tell them apart.
HRESULT CComEngineSecurity::Verify(IDispatch* StorageOrStream, IDispatch* Stream, BSTR) {
  if (StorageOrStream == nullptr || Stream == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStream source(StorageOrStream);
    const CKeloStream packed(Stream);
    const std::optional<std::vector<BYTE>> digest = StreamDigest(source);
    // The size must match exactly: a packed stream with 21 bytes is refused even if its first 20
    // are the right digest.
    if (!digest || !packed.IsValid() || packed.GetSize() != digest->size()) return E_FAIL;
    std::vector<BYTE> stored(digest->size());
    ULONG read = 0;
    if (!packed.Read(stored.data(), static_cast<ULONG>(stored.size()), 0, &read) || read != stored.size())
      return E_FAIL;
    return stored == *digest ? S_OK : E_FAIL;
  });
}

// --- the dispatch face --------------------------------------------------------

std::span<const DispatchMember<CComEngineSecurity>> CComEngineSecurity::DispatchMembers() {
  using E = CComEngineSecurity;
  constexpr VARTYPE kRef = VT_BYREF | VT_VARIANT;
  // The table is static because the returned span points into it; it is built on the first call
  // and shared by all engines of this class. In each entry, the type list gives the parameters in
  // the order in which the lambda reads them as c[0], c[1] and so on. A changed method signature
  // needs both changed together, since the variant field read must fit the declared type.
  static const auto members = kelo::engines::WithEngineMembers<E>({
      {u"Validate", DISPID_SECURITY_VALIDATE, DISPATCH_METHOD, {VT_DISPATCH, VT_VARIANT, kRef, kRef},
       [](E& e, DispatchCall& c) { return e.Validate(c[0].pdispVal, c[1], c[2].pvarVal, c[3].pvarVal); }},
      {u"GetPossibleOperations", DISPID_SECURITY_GET_POSSIBLE_OPERATIONS, DISPATCH_METHOD,
       {VT_DISPATCH, VT_BYREF | VT_UI4},
       [](E& e, DispatchCall& c) { return e.GetPossibleOperations(c[0].pdispVal, c[1].pulVal); }},
      {u"CreateCertificate", DISPID_SECURITY_CREATE_CERTIFICATE, DISPATCH_METHOD, {VT_VARIANT, VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.CreateCertificate(c[0], c[1].pdispVal); }},
      {u"DisplayCertificate", DISPID_SECURITY_DISPLAY_CERTIFICATE, DISPATCH_METHOD, {VT_DISPATCH, VT_I4},
       [](E& e, DispatchCall& c) { return e.DisplayCertificate(c[0].pdispVal, c[1].lVal); }},
      {u"RenewCertificate", DISPID_SECURITY_RENEW_CERTIFICATE, DISPATCH_METHOD, {VT_VARIANT, VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.RenewCertificate(c[0], c[1].pdispVal); }},
      {u"GetSession", DISPID_SECURITY_GET_SESSION, DISPATCH_METHOD,
       {VT_DISPATCH, VT_DISPATCH, VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetSession(c[0].pdispVal, c[1].pdispVal, c[2].ppdispVal); }},
      {u"ChangePassword", DISPID_SECURITY_CHANGE_PASSWORD, DISPATCH_METHOD, {VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.ChangePassword(c[0].pdispVal); }},
      {u"GetCertificateAttribute", DISPID_SECURITY_GET_CERTIFICATE_ATTRIBUTE, DISPATCH_METHOD,
       {VT_VARIANT, VT_UI4, VT_BYREF | VT_BSTR},
       [](E& e, DispatchCall& c) { return e.GetCertificateAttribute(c[0], c[1].ulVal, c[2].pbstrVal); }},
      {u"Pack", DISPID_SECURITY_PACK, DISPATCH_METHOD, {VT_DISPATCH, VT_DISPATCH, VT_BSTR},
       [](E& e, DispatchCall& c) { return e.Pack(c[0].pdispVal, c[1].pdispVal, c[2].bstrVal); }},
      {u"Verify", DISPID_SECURITY_VERIFY, DISPATCH_METHOD, {VT_DISPATCH, VT_DISPATCH, VT_BSTR},
       [](E& e, DispatchCall& c) { return e.Verify(c[0].pdispVal, c[1].pdispVal, c[2].bstrVal); }},
      {u"DisplayCertificateExt", DISPID_SECURITY_DISPLAY_CERTIFICATE_EXT, DISPATCH_METHOD, {VT_VARIANT, VT_I4},
       [](E& e, DispatchCall& c) { return e.DisplayCertificateExt(c[0], c[1].lVal); }},
      {u"Get", DISPID_SECURITY_GET, DISPATCH_METHOD, {VT_VARIANT, VT_UI4, VT_UI4, kRef},
       [](E& e, DispatchCall& c) { return e.Get(c[0], c[1].ulVal, c[2].ulVal, c[3].pvarVal); }},
      {u"Certificate", DISPID_SECURITY_CERTIFICATE, DISPATCH_METHOD,
       {VT_UI4, VT_VARIANT, VT_VARIANT, VT_VARIANT, VT_UI4, kRef},
       [](E& e, DispatchCall& c) { return e.Certificate(c[0].ulVal, c[1], c[2], c[3], c[4].ulVal, c[5].pvarVal); }},
      {u"ChangePasswordEx", DISPID_SECURITY_CHANGE_PASSWORD_EX, DISPATCH_METHOD, {VT_VARIANT, kRef},
       [](E& e, DispatchCall& c) { return e.ChangePasswordEx(c[0], c[1].pvarVal); }},
  });
  return members;
}

}  // namespace kelo::security

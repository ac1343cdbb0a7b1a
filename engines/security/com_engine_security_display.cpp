// CComEngineSecurity: showing certificates in the viewer.
#include <optional>

#include "platform/com/guard.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "platform/ui/crypt_dlg_view_certificate.h"
#include "engines/security/certificate_states.h"
#include "engines/security/certificate_view.h"
#include "engines/security/com_engine_security.h"
#include "engines/security/record_signature.h"
#include "engines/security/security_ids.h"
#include "engines/security/strong_room_keys.h"
#include "store/kelo_store_record.h"

namespace kelo::security {

using kelo::store::CKeloStoreRecord;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

using kelo::com::Guard;
using kelo::crypto::CCertificate;

namespace {

// The view points into the text's own buffer, so it must not outlive it. The callers below pass
// temporaries such as GetName() straight into a call, where the temporary lives until the full
// expression ends; keeping the view in a variable would leave it dangling.
std::string_view View(const CString& text) { return std::string_view(text.GetString(), text.GetLength()); }

// The company of the user file a user belongs to: the company child of the
// user's list's parent.
CKeloStorage CompanyAbove(const CKeloStorage& user) {
  const CKeloStorage root = user.GetParent().GetParent();
  // An empty storage stands for "no company found". CertificateToShow then gets no issuer
  // certificate from it, and the user is rated with a null issuer instead of the display failing.
  if (!root.IsValid()) return {};
  const CKeloStorage company = root.GetStorage(CKeloStoreCompany::GetStorageName(), sofNone);
  return CKeloStoreCompany::IsKindOf(company) ? company : CKeloStorage();
}

}  // namespace

std::optional<CCertificate> CComEngineSecurity::CertificateToShow(const CKeloStorage& storage,
                                                                  const CKeloStorage& company,
                                                                  CertificateState* state) {
  // Issuers() takes this lock again below, which works because it is recursive. The certificate is
  // returned by value, so the caller can go on using it after the lock is released.
  kelo::RecursiveMutexLock hold(lock_);
  *state = csUnknown;
  if (CKeloStoreCompany::IsKindOf(storage)) {
    std::optional<CCertificate> certificate = CompanyCertificate(storage);
    if (certificate)
      *state = CCertificateStates::OfCompany(*certificate, View(CKeloStoreCompany(storage).GetName()), Issuers());
    return certificate;
  }
  if (CKeloStoreUser::IsKindOf(storage)) {
    CKeloStoreUser user(storage);
    CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
    std::optional<CCertificate> certificate = CStrongRoomKeys::ReadCertificate(room.Get());
    if (!certificate) return certificate;
    // The company the caller names wins. An empty storage, as DisplayCertificate passes, or one of
    // another kind falls back to the company of the user's own file.
    const std::optional<CCertificate> issuer =
        CompanyCertificate(CKeloStoreCompany::IsKindOf(company) ? company : CompanyAbove(storage));
    *state = CCertificateStates::OfUser(*certificate, View(user.GetFullName(false)), issuer ? &*issuer : nullptr);
    return certificate;
  }
  if (CKeloStoreRecord::IsKindOf(storage)) {
    std::optional<CCertificate> certificate = ReadSignatoryCertificate(storage);
    // Only a signer that a trusted issuer made can be rated here; a user's
    // issuer, the company, is not at hand, so its state stays unknown.
    if (certificate && Issuers().IssuerOf(*certificate))
      *state = CCertificateStates::RateAgainst(*certificate, Issuers());
    return certificate;
  }
  return std::nullopt;
}

HRESULT CComEngineSecurity::NoViewer() {
  return kelo::com::SetErrorText(E_NOTIMPL, IID_IEngineSecurity, kErrorSource,
                                 kelo::com::LoadString(IDS_NO_CERTIFICATE_VIEWER));
}

// Takes no lock itself and must be called without lock_ held, since it returns only when the user
// has closed the dialog.
HRESULT CComEngineSecurity::ShowInViewer(const CCertificate& certificate, CertificateState state, LONG owner) {
  if (!kelo::ui::IsCertificateViewerAvailable()) return NoViewer();
  return kelo::ui::ShowCertificate(certificate, CertificateStateWords(state), CertificateViewTexts(), owner)
             ? S_OK
             : E_FAIL;
}

HRESULT CComEngineSecurity::DisplayCertificateOf(const CKeloStorage& storage, const CKeloStorage& company,
                                                 LONG owner) {
  CertificateState state = csUnknown;
  // Reading comes before the check for a viewer, so on a machine without a display a storage with
  // no certificate answers E_FAIL, and one with a certificate answers E_NOTIMPL.
  const std::optional<CCertificate> certificate = CertificateToShow(storage, company, &state);
  return certificate ? ShowInViewer(*certificate, state, owner) : E_FAIL;
}

// Without a viewer (no display) the arguments are checked as the viewer
// needs them, and a certificate there is to show answers E_NOTIMPL with
// the reason as error information.
HRESULT CComEngineSecurity::DisplayCertificate(IDispatch* Storage, LONG WndHandle) {
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] { return DisplayCertificateOf(CKeloStorage(Storage), CKeloStorage(), WndHandle); });
}

HRESULT CComEngineSecurity::DisplayCertificateExt(VARIANT Certificate, LONG WndHandle) {
  // A null object also takes this path and answers E_INVALIDARG there. Other variant types are
  // looked up as the identifier of a trusted issuer.
  if (Certificate.vt == VT_DISPATCH) return DisplayCertificate(Certificate.pdispVal, WndHandle);
  return Guard([&] {
    std::optional<CCertificate> issuer;
    {
      kelo::RecursiveMutexLock hold(lock_);
      // IssuerNamed returns a pointer to a certificate the engine holds, which a later call may
      // replace. The copy is made under the lock so that it stays usable once this block releases
      // it, before the dialog opens.
      if (const CCertificate* named = IssuerNamed(Certificate)) issuer = CTrustedIssuers::Copy(*named);
    }
    if (!issuer) return E_FAIL;
    return ShowInViewer(*issuer, CCertificateStates::OfTrustedIssuer(*issuer), WndHandle);
  });
}

}  // namespace kelo::security

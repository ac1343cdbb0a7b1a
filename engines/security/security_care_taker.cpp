/*
 * Runs a check-up or a maintenance job on storages that the host hands over on request.
 * RunSecurityCareTaker chooses the job and binds the engine and the notice to it before Run. The
 * check-up looks at the company, the users, the devices and the links, reports findings as notices
 * and joins the partial results into one; it also updates certificate states on the way.
 * Maintenance works on the user file: it moves old sections to the backups, fills in certificate
 * texts and commits at the end.
 */
#include "engines/security/security_care_taker.h"

#include <cmath>
#include <string>

#include "platform/contracts/engine_dispatch.h"
#include "engines/security/certificate_states.h"
#include "engines/security/com_engine_security.h"
#include "engines/security/password_policies.h"
#include "engines/security/security_ids.h"
#include "engines/security/security_texts.h"
#include "engines/security/strong_room_keys.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_password.h"

namespace kelo::security {

using kelo::corelib::CNotice;
using kelo::corelib::CNoticeContent;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreKey;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUsers;

using kelo::store::CKeloStore;

using kelo::store::CKeloStoreBackups;
using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreStrongRoom;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
namespace {

constexpr LONG kRequestStorage = 8;
constexpr LONG kNoticeLevel = 2;
constexpr ULONG kMaintainedAuditLevel = 2;
// Days before the company certificate expires from which on it is reported.
constexpr int kCompanyDaysWarned = 14;
// Days before a password expires from which on it is reported.
constexpr int kPasswordDaysWarned = 7;

// Sections that maintenance moves to the backups: the first from the user file, the second from
// the company's storage.
constexpr char kLegacyUsers[] = "Users.1";
constexpr char kLegacyStrongRoom[] = "StrongRoom.1";

CString WithInserts(UINT id, const CString& first, const CString& second) {
  CString text = SecurityText(id);
  text.Replace("%1", first.GetString());
  text.Replace("%2", second.GetString());
  return text;
}

CString Number(long value) { return CString(std::to_string(value).c_str()); }

}  // namespace

CKeloStorage CSecurityCareTaker::RequestStorage(LPCSTR class_id) const {
  if (engine_ == nullptr) return CKeloStorage();
  CComVariant data;
  const CComVariant what(class_id);
  const CComVariant how(kRequestStorage);
  // A failed request, a result of another type and a null pointer give the same empty storage, so
  // callers need just one IsKindOf test on what they get.
  if (FAILED(kelo::engines::FireEngineRequest(engine_->RequestEvents(), &data, what, how)) ||
      data.vt != VT_DISPATCH || data.pdispVal == nullptr)
    return CKeloStorage();
  return CKeloStorage(data.pdispVal);
}

void CSecurityCareTaker::SendNotice(const CString& text, LPCSTR field1, LPCSTR field2, const CString& field3) const {
  // Without a bound notice the message is dropped. One with neither a text nor a first field would
  // be blank and is not sent.
  if (!notice_ || (text.IsEmpty() && field1 == nullptr)) return;
  CNoticeContent content(kNoticeLevel);
  if (!text.IsEmpty()) content.SetText(text.GetString(), kNoticeLevel);
  if (field1 != nullptr) content.SetValue1(CComVariant(field1));
  if (field2 != nullptr) content.SetValue2(CComVariant(field2));
  if (!field3.IsEmpty()) content.SetValue3(CComVariant(field3.GetString()));
  notice_->WriteContent(content);
}

// --- check-up -------------------------------------------------------------------

bool CSecurityCareTakerCheckUp::CheckCompany(CKeloStoreCompany* company) const {
  // The text stays empty for a missing company or a certificate that is not validated, and the
  // general message is filled in below. Without a company, second stays null and the notice
  // carries no certificate class.
  CString text;
  LPCSTR second = nullptr;
  if (company != nullptr) {
    const CertificateState state = CCertificateStates::UpdateCompany(*company, engine_->Issuers());
    second = CKeloStoreCertificate::GetClassId();
    if (state == csValidated) {
      CManagedObjectPtr<CKeloStoreStrongRoom> room = company->GetStrongRoom(false, false);
      const std::optional<kelo::crypto::CCertificate> certificate = CStrongRoomKeys::ReadCertificate(room.Get());
      // Rounded down to whole days: 14.2 becomes 14 and passes, 13.9 becomes 13 and is reported. A
      // certificate that cannot be read counts as 0 days and is reported too.
      const long days = certificate ? static_cast<long>(std::floor(certificate->GetDaysToExpiry())) : 0;
      if (days >= kCompanyDaysWarned) return true;
      // Set after UpdateCompany has returned csValidated, so that the store shows the recommended
      // renewal.
      room->GetCertificate(false, false)->SetState(csRenewalRecommended, false);
      text = SecurityText(IDS_COMPANY_CERTIFICATE_EXPIRES);
      text.Replace("%li", Number(days).GetString());
    }
  }
  if (text.IsEmpty()) text = SecurityText(IDS_CHECK_COMPANY_CERTIFICATE);
  SendNotice(text, CKeloStoreCompany::GetClassId(), second, CString());
  return false;
}

bool CSecurityCareTakerCheckUp::CheckUsers(CKeloStoreFileUsers* file) const {
  CManagedObjectPtr<CKeloStoreUsers> users = file ? file->GetUsers(false, false) : nullptr;
  if (!users || !users->HasUsers()) {
    SendNotice(SecurityText(IDS_NO_USERS), CKeloStoreUsers::GetClassId(), nullptr, CString());
    return false;
  }
  CManagedObjectPtr<CKeloStoreCompany> company = file->GetCompany(false, false);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company ? company->GetStrongRoom(false, false) : nullptr;
  const std::optional<kelo::crypto::CCertificate> company_certificate = CStrongRoomKeys::ReadCertificate(room.Get());
  // Users' certificates are checked against the company's, so without it the loop is skipped and
  // this part fails with no notice of its own.
  if (!company_certificate) return false;
  const COleDateTime now = COleDateTime::GetCurrentTime();
  bool fine = true;
  for (CManagedObjectPtr<CKeloStoreUser> user = users->GetFirst(); user; user = users->GetNext()) {
    const CString name = user->GetFullName(false);
    const CertificateState state = CCertificateStates::UpdateUser(*user, *company_certificate);
    // A recommended renewal passes here without a notice. A failed certificate does not end the
    // turn: the password is still looked at, so one user can cause two notices.
    if (state != csValidated && state != csRenewalRecommended) {
      SendNotice(WithInserts(IDS_CHECK_USER, name, CString()), CKeloStoreUser::GetClassId(), nullptr,
                 user->GetStorage().GetPath());
      fine = false;
    }
    // A new object for each user, so that no rule of the previous one carries over.
    CPasswordPolicies policies;
    policies.Load(user.Get());
    if (!policies.HasExpiry()) continue;
    CManagedObjectPtr<CKeloStoreStrongRoom> user_room = user->GetStrongRoom(false, false);
    CManagedObjectPtr<CKeloStoreKey> key = user_room ? user_room->GetKey(false, false) : nullptr;
    // Without a key there is no password to expire: nothing to report.
    if (!key || !key->HasNode()) continue;
    const int days = policies.GetDaysLeft(key->GetDate(), now);
    // With 8 days left nothing is sent; 7 down to 0 gives the expiring text with the number, and
    // -1 or less the expired text. Days are cut toward zero, so 7.9 is reported as 7 and half a
    // day overdue as 0.
    if (days > kPasswordDaysWarned) continue;
    const CString text = days < 0 ? WithInserts(IDS_PASSWORD_EXPIRED, name, CString())
                                  : WithInserts(IDS_PASSWORD_EXPIRES, name, Number(days));
    SendNotice(text, CKeloStoreKey::GetClassId(), nullptr, key->GetStorage().GetProperty(4, sofNoCreate).GetPath());
    fine = false;
  }
  return fine;
}

bool CSecurityCareTakerCheckUp::CheckDevices() const {
  const CKeloStorage storage = RequestStorage(CKeloStoreDevices::GetClassId());
  if (CKeloStoreDevices::IsKindOf(storage) && CKeloStoreDevices(storage).HasDevices()) return true;
  SendNotice(SecurityText(IDS_NO_DEVICES), CKeloStoreDevices::GetClassId(), nullptr, CString());
  return false;
}

bool CSecurityCareTakerCheckUp::CheckLinks() const {
  const CKeloStorage storage = RequestStorage(CKeloStoreLinks::GetClassId());
  // Unlike devices, missing links are fine. The first link that is not enabled ends the loop, so
  // several blocked links give one notice.
  if (!CKeloStoreLinks::IsKindOf(storage)) return true;
  CKeloStoreLinks links(storage);
  for (CManagedObjectPtr<CKeloStoreLink> link = links.GetFirst(); link; link = links.GetNext()) {
    if (link->IsEnabled()) continue;
    SendNotice(SecurityText(IDS_LINKS_BLOCKED), CKeloStoreLinks::GetClassId(), nullptr, CString());
    return false;
  }
  return true;
}

bool CSecurityCareTakerCheckUp::Run() {
  // Needed before the parts run, since CheckCompany uses engine_ without a test.
  if (engine_ == nullptr) return false;
  // New keys are RSA of 3072 bits signing with SHA-256 on every build of
  // this library: the engine is compliant.
  SendNotice(SecurityText(IDS_COMMON_CRITERIA_COMPLIANT), nullptr, nullptr, CString());
  const CKeloStorage storage = RequestStorage(CKeloStoreFileUsers::GetClassId());
  CManagedObjectPtr<CKeloStoreFileUsers> file =
      CKeloStoreFileUsers::IsKindOf(storage) ? MakeManaged<CKeloStoreFileUsers>(storage) : nullptr;
  // Without a user file both pointers are null; the company and user parts accept that and report
  // it.
  CManagedObjectPtr<CKeloStoreCompany> company = file ? file->GetCompany(false, false) : nullptr;
  // Every part runs, whatever an earlier one found.
  bool fine = CheckCompany(company.Get());
  // The call stands left of && so that an earlier false cannot skip it.
  fine = CheckUsers(file.Get()) && fine;
  fine = CheckDevices() && fine;
  fine = CheckLinks() && fine;
  return fine;
}

// --- maintenance ----------------------------------------------------------------

namespace {

// Moves the child into the file's backups; it stays where it was when the
// copy cannot be made.
bool MoveToBackups(CKeloStoreFileUsers& file, const CKeloStorage& parent, LPCSTR name) {
  const CKeloStorage child = parent.GetStorage(name, sofNone);
  // Nothing to move counts as success, so maintenance can run again after the section has gone.
  if (!child.IsValid()) return true;
  CManagedObjectPtr<CKeloStoreBackups> backups = file.GetBackups(true, false);
  const CKeloStore store(child);
  return backups && backups->AddBackup(&store, true);
}

// Fills the serial texts of a certificate store that lacks them.
void CompleteCertificateTexts(CKeloStoreCompany& company) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreCertificate> store = room ? room->GetCertificate(false, false) : nullptr;
  // Leaves before decoding the certificate when both texts are there; a text already present is
  // kept.
  if (!store || !store->HasNode() || (!store->GetText5().IsEmpty() && !store->GetText6().IsEmpty())) return;
  const std::optional<kelo::crypto::CCertificate> certificate = CStrongRoomKeys::ReadCertificate(*store);
  if (!certificate) return;
  if (store->GetText5().IsEmpty()) store->SetText5(certificate->GetProperty(0).c_str(), false);
  if (store->GetText6().IsEmpty()) store->SetText6(certificate->GetProperty(1).c_str(), false);
}

}  // namespace

bool CSecurityCareTakerMaintenance::Run() {
  SendNotice(SecurityText(IDS_MAINTENANCE), nullptr, nullptr, CString());
  if (engine_ == nullptr) return false;
  const CKeloStorage storage = RequestStorage(CKeloStoreFileUsers::GetClassId());
  if (!CKeloStoreFileUsers::IsKindOf(storage)) return true;
  CKeloStoreFileUsers file(storage);
  CManagedObjectPtr<CNotice> notice = notice_ ? notice_ : MakeManaged<CNotice>();
  bool fine = file.Maintain(notice.Get(), kMaintainedAuditLevel);
  // Drops what a failed Maintain changed; the steps below still run on the reverted file and are
  // committed.
  if (!fine) storage.Revert();
  if (!MoveToBackups(file, storage, kLegacyUsers)) fine = false;
  if (CManagedObjectPtr<CKeloStoreCompany> company = file.GetCompany(false, false)) {
    if (!MoveToBackups(file, company->GetStorage(), kLegacyStrongRoom)) fine = false;
    CompleteCertificateTexts(*company);
  }
  // Commit stands first so that it also runs after a failed step; the result is true only when
  // both held.
  return storage.Commit() && fine;
}

HRESULT RunSecurityCareTaker(CComEngineSecurity& engine, const CComPtr<IUnknown>& engine_notice, const VARIANT& type,
                             const VARIANT& argument, const VARIANT& extra, const VARIANT& notice, VARIANT* result) {
  CManagedObjectPtr<CSecurityCareTaker> job;
  switch (kelo::engines::CareTakerJobOf(type)) {
    case kelo::engines::kCareTakerMaintenance: job = MakeManaged<CSecurityCareTakerMaintenance>(); break;
    case kelo::engines::kCareTakerCheckUp: job = MakeManaged<CSecurityCareTakerCheckUp>(); break;
    // An unknown job leaves result untouched.
    default: return E_NOTIMPL;
  }
  CManagedObjectPtr<CNotice> sender = kelo::engines::CareTakerNotice(notice, engine_notice);
  job->Bind(&engine, sender.Get(), argument, extra);
  // The outcome travels in result; the HRESULT stays S_OK even when Run returns false.
  kelo::engines::PutCareTakerResult(result, job->Run());
  return S_OK;
}

}  // namespace kelo::security

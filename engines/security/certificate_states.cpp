/*
 * Rates a certificate against its issuer and, for companies and users, keeps the result in their
 * certificate store. OfCompany and OfUser compare the owner's name first and then hand over to
 * RateAgainst or Rate, where the first check that fails decides the state. UpdateCompany and
 * UpdateUser wrap this: they find the strong room, read the certificate from it and pass the state
 * through Store. The rating functions themselves write nothing.
 */
#include "engines/security/certificate_states.h"

#include "engines/security/strong_room_keys.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"

namespace kelo::security {

using kelo::store::CKeloStoreStrongRoom;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreUser;

using kelo::crypto::CCertificate;

namespace {

std::string_view View(const CString& text) { return std::string_view(text.GetString(), text.GetLength()); }

// Both contexts are tested before they are used, so a certificate that holds none counts as not
// verified.
bool VerifiesUnder(const CCertificate& certificate, const CCertificate& key_owner) {
  return certificate.GetCertContext() && key_owner.GetCertContext() &&
         CCertificate::VerifyCertificateSignature(certificate.GetCertContext()->encoded(),
                                                  key_owner.GetCertContext()->info().public_key_info);
}

// IsTimeValid gets the state that holds within the validity period and replaces it outside, so an
// expired certificate with a short key ends as csExpired, not as csRenewalRecommended.
CertificateState TimeChecked(const CCertificate& certificate, CertificateState state) {
  return static_cast<CertificateState>(certificate.IsTimeValid(state));
}

// Writes the state where the last validation is read back from.
CertificateState Store(CKeloStoreCertificate& store, CertificateState state) {
  store.SetState(state, false);
  return state;
}

}  // namespace

bool CCertificateStates::IsIssuedBy(const CCertificate& certificate, const CCertificate& issuer) {
  // An empty authority serial number is refused first, since it would equal that of an issuer that
  // has none either.
  const std::string named = certificate.GetProperty(1);
  return !named.empty() && named == issuer.GetProperty(0) && VerifiesUnder(certificate, issuer);
}

CertificateState CCertificateStates::Rate(const CCertificate* certificate, const CCertificate* issuer) {
  if (certificate == nullptr || !certificate->GetCertContext()) return csInvalidated;
  if (issuer == nullptr || !issuer->GetCertContext() || certificate->GetProperty(1) != issuer->GetProperty(0))
    return csSerialNumberInvalidated;
  if (!VerifiesUnder(*certificate, *issuer)) return csSignatureInvalidated;
  // The comparison is strict: 3072 bits pass, while 2048 bits give csRenewalRecommended as long as
  // the dates hold.
  if (certificate->GetPublicKeyLength() < kStrongKeyBits) return TimeChecked(*certificate, csRenewalRecommended);
  return TimeChecked(*certificate, csValidated);
}

CertificateState CCertificateStates::RateAgainst(const CCertificate& certificate, const CTrustedIssuers& issuers) {
  if (const CCertificate* issuer = issuers.IssuerOf(certificate)) return Rate(&certificate, issuer);
  if (!certificate.GetCertContext()) return csInvalidated;
  // No trusted issuer matched. A self-signed certificate verifies here and gets
  // csSerialNumberInvalidated, for which the engine offers to create a new one.
  return VerifiesUnder(certificate, certificate) ? csSerialNumberInvalidated : csSignatureInvalidated;
}

CertificateState CCertificateStates::OfCompany(const CCertificate& certificate, std::string_view company_name,
                                               const CTrustedIssuers& issuers) {
  // The name outranks the other checks: an expired certificate under a former company name is
  // reported as csNameInvalidated.
  if (certificate.IsOtherName(company_name, true)) return csNameInvalidated;
  return RateAgainst(certificate, issuers);
}

CertificateState CCertificateStates::OfUser(const CCertificate& certificate, std::string_view full_name,
                                            const CCertificate* company) {
  if (certificate.IsOtherName(full_name, false)) return csNameInvalidated;
  return Rate(&certificate, company);
}

CertificateState CCertificateStates::OfTrustedIssuer(const CCertificate& issuer) {
  return issuer.GetCertContext() ? TimeChecked(issuer, csValidated) : csInvalidated;
}

CertificateState CCertificateStates::UpdateCompany(CKeloStoreCompany& company, const CTrustedIssuers& issuers) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreCertificate> store = room ? room->GetCertificate(false, false) : nullptr;
  if (!store || !store->HasNode()) return csUnknown;
  const std::optional<CCertificate> certificate = CStrongRoomKeys::ReadCertificate(room.Get());
  // csNonExistent is stored too, so that the state of an earlier validation does not outlast the
  // certificate.
  if (!certificate) return Store(*store, csNonExistent);
  return Store(*store, OfCompany(*certificate, View(company.GetName()), issuers));
}

CertificateState CCertificateStates::UpdateUser(CKeloStoreUser& user, const CCertificate& company) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(true, false);
  CManagedObjectPtr<CKeloStoreCertificate> store = room ? room->GetCertificate(true, false) : nullptr;
  if (!store || !store->HasNode()) return csNonExistent;
  const std::optional<CCertificate> certificate = CStrongRoomKeys::ReadCertificate(room.Get());
  if (!certificate) return Store(*store, csNonExistent);
  return Store(*store, OfUser(*certificate, View(user.GetFullName(false)), &company));
}

}  // namespace kelo::security

// CCertificateStates: what a certificate of a company or a user is worth
// (CertificateState of platform/contracts/security_interfaces.h), computed against
// its issuer and stored in property 4 of its certificate store, where
// GetPossibleOperations and the host read it back.
//
// A certificate is rated by its issuer first: the issuer's serial number
// its authority names and the issuer's signature over it; only then the
// length of its key (a short key that checks out asks for renewal) and its
// validity period. A company certificate that none of the trusted issuers
// signed is refused, even when it verifies under its own key: anyone can
// make such a certificate.
#pragma once

#include <string_view>

#include "platform/crypto/certificate/certificate.h"
#include "platform/contracts/security_interfaces.h"
#include "engines/security/trusted_issuers.h"
#include "store/kelo_store_users.h"

namespace kelo::security {

class CCertificateStates {
 public:
  // Keys shorter than this still check out but ask for renewal.
  static constexpr int kStrongKeyBits = 3072;

  virtual ~CCertificateStates() = default;

  // The state against the given issuer: csInvalidated without a
  // certificate, csSerialNumberInvalidated when the issuer is none or
  // another, csSignatureInvalidated when its key does not verify the
  // certificate, csRenewalRecommended for a short key, else csValidated;
  // the two last become csNotYetValid or csExpired outside the validity.
  static CertificateState Rate(const kelo::crypto::CCertificate* certificate,
                               const kelo::crypto::CCertificate* issuer);
  // The state against the trusted issuer its authority names; one that no
  // trusted issuer signed gets csSignatureInvalidated when it does not even
  // verify under its own key, else csSerialNumberInvalidated.
  static CertificateState RateAgainst(const kelo::crypto::CCertificate& certificate,
                                      const CTrustedIssuers& issuers);
  // Whether the issuer made the certificate: its serial number is the one
  // the certificate's authority names and its key verifies the signature.
  static bool IsIssuedBy(const kelo::crypto::CCertificate& certificate, const kelo::crypto::CCertificate& issuer);

  // What UpdateCompany and UpdateUser store, for a certificate at hand,
  // computed without storing it.
  static CertificateState OfCompany(const kelo::crypto::CCertificate& certificate, std::string_view company_name,
                                    const CTrustedIssuers& issuers);
  static CertificateState OfUser(const kelo::crypto::CCertificate& certificate, std::string_view full_name,
                                 const kelo::crypto::CCertificate* company);
  // A trusted issuer is good by being trusted, within its validity.
  static CertificateState OfTrustedIssuer(const kelo::crypto::CCertificate& issuer);

  // The company's state, stored in its certificate store: csNonExistent
  // when the certificate does not load, csNameInvalidated when its
  // organisation is not the company's name (in any letter case), else
  // RateAgainst. Without a strong room or certificate store nothing is
  // stored and the state is csUnknown.
  static CertificateState UpdateCompany(kelo::store::CKeloStoreCompany& company, const CTrustedIssuers& issuers);
  // The user's state against the company's certificate, stored in the
  // user's certificate store (made when missing): csNonExistent when the
  // certificate does not load, csNameInvalidated when its common name is
  // not the user's full name, else Rate.
  static CertificateState UpdateUser(kelo::store::CKeloStoreUser& user, const kelo::crypto::CCertificate& company);
};

}  // namespace kelo::security

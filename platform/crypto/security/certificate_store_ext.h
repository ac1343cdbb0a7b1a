// CCertificateStoreExt: a certificate store filled at once with a
// certificate and, on request, its chain of built-in issuers.
//
// With kAddChain the issuers come first, from the certificate's issuer up
// to the self-issued root, and the certificate last. kCertificateOnly asks
// for certificates without their keys, which built-in certificates never
// have.
#pragma once

#include "platform/crypto/security/certificate_store.h"

namespace kelo::crypto::security {

class CCertificateStoreExt : public CCertificateStore {
 public:
  static constexpr DWORD kCertificateOnly = 1;
  static constexpr DWORD kAddChain = 2;

  CCertificateStoreExt(CertPtr certificate, DWORD flags);

  void AddCertificate(CertPtr certificate, DWORD flags);
  // A built-in certificate that does not load is passed over.
  void AddBuiltIn(int resource_id, DWORD flags);
};

}  // namespace kelo::crypto::security

/*
 * Judges a server's certificate in three steps, whether it parses, whether the present time lies
 * within its validity, and whether the local machine's store holds these exact bytes, and returns
 * the first reason against it, or an empty text.
 */
#include "protocols/opcua/server_trust.h"

#include <openssl/x509.h>

#include <memory>
#include <span>

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/capi/hex_text.h"
#include "platform/crypto/capi/system_cert_store.h"
#include "platform/crypto/hash.h"

namespace kelo::opcua_protocol {

std::string CertificateThumbprint(std::string_view certificate_der) {
  const std::span<const BYTE> der(reinterpret_cast<const BYTE*>(certificate_der.data()), certificate_der.size());
  const auto thumbprint = kelo::crypto::Sha1(der);
  return thumbprint ? kelo::crypto::HexText(*thumbprint) : std::string("?");
}

std::string ServerCertificateDistrust(std::string_view certificate_der) {
  // d2i_X509 moves the pointer it is given past what it parsed, so it gets this separate one.
  const auto* bytes = reinterpret_cast<const unsigned char*>(certificate_der.data());
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(
      d2i_X509(nullptr, &bytes, static_cast<long>(certificate_der.size())), X509_free);
  if (!certificate) return "the server's certificate does not parse";
  const std::string name = CertificateThumbprint(certificate_der);
  // X509_cmp_current_time returns 0 when it cannot read the time; both comparisons include 0, so
  // an unreadable date counts as not valid.
  if (X509_cmp_current_time(X509_get0_notBefore(certificate.get())) >= 0 ||
      X509_cmp_current_time(X509_get0_notAfter(certificate.get())) <= 0)
    return "the server's certificate " + name + " is not valid now";
  const std::span<const BYTE> der(reinterpret_cast<const BYTE*>(certificate_der.data()), certificate_der.size());
  if (!kelo::crypto::SystemStoreHolds(kelo::crypto::CERT_SYSTEM_STORE_LOCAL_MACHINE, kTrustedServerStore, der))
    return "the server's certificate " + name + " is not among the installation's trusted certificates (" +
           kTrustedServerStore + ")";
  return {};
}

}  // namespace kelo::opcua_protocol

// The installation's trust in an OPC UA server's certificate, which the
// client needs before it encrypts a password for that certificate's key:
// anyone on the path could otherwise answer with a certificate of their
// own and open the password with their key.
//
// A device's server signs its own certificate, so there is no issuer to
// check it against: the installation trusts exactly the certificates an
// administrator placed in the local machine's certificate store
// "TrustedPeople" (platform/crypto/capi/system_cert_store.h: a DER file
// named by the certificate's SHA-1 thumbprint below
// <common data folder>/certificates/TrustedPeople/), while they are valid.
#pragma once

#include <string>
#include <string_view>

namespace kelo::opcua_protocol {

inline constexpr char kTrustedServerStore[] = "TrustedPeople";

// Empty when the certificate (DER) is trusted; else why not, a text for
// the device's message that names the certificate's SHA-1 thumbprint.
std::string ServerCertificateDistrust(std::string_view certificate_der);

// The certificate's SHA-1 thumbprint in hex, the name the store knows it
// by; "?" where it cannot be taken.
std::string CertificateThumbprint(std::string_view certificate_der);

}  // namespace kelo::opcua_protocol

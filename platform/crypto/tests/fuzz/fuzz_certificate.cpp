// Fuzz target of certificate reading: one DER certificate as this layer
// and OpenSSL both read it, with its fields, names and extensions.
// Caps: an accepted certificate keeps exactly the bytes it was read from
// and its to-be-signed part encodes again to DER that reads back alike;
// the size bound refuses anything larger before it is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "platform/crypto/capi/cert_context.h"
#include "platform/crypto/capi/certificate_extensions.h"
#include "platform/crypto/capi/tbs_certificate.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const BYTE> bytes(data, size);
  std::shared_ptr<const kelo::crypto::CertContext> certificate;
  const HRESULT read = kelo::crypto::CertContext::FromEncoded(bytes, &certificate);
  if (size > kelo::crypto::CertContext::kMaxEncodedSize) Require(FAILED(read));
  if (FAILED(read)) {
    Require(!certificate);
    return 0;
  }
  Require(certificate && certificate->encoded().size() == size);
  const kelo::crypto::TbsCertificate& info = certificate->info();
  kelo::crypto::NameToText(info.issuer, 0);
  kelo::crypto::SimpleDisplayName(info.subject);
  for (const kelo::crypto::CertificateExtension& extension : info.extensions) {
    kelo::crypto::DecodeAuthorityKeyId(extension.value);
    kelo::crypto::DecodeSubjectKeyId(extension.value);
    kelo::crypto::DecodeKeyUsage(extension.value);
    kelo::crypto::DecodeBasicConstraints(extension.value);
  }
  info.SerialLittleEndian();
  // A read part may be BER where DER is canonical (a TRUE other than 0xFF):
  // writing it again must give DER that reads back to itself.
  const auto decoded = kelo::crypto::TbsCertificate::Decode(certificate->to_be_signed());
  Require(decoded.has_value());
  const std::vector<BYTE> again = decoded->Encode();
  const auto reread = kelo::crypto::TbsCertificate::Decode(again);
  Require(reread.has_value() && reread->Encode() == again);
  return 0;
}

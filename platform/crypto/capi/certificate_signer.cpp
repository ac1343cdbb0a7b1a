#include "platform/crypto/capi/certificate_signer.h"

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/hash.h"

namespace kelo::crypto {

TbsCertificate ForNewSignature(TbsCertificate info) {
  info.signature_algorithm = std::string(oid::kSha256Rsa);
  info.signature_parameters.clear();
  return info;
}

HRESULT SignCertificate(const RsaKey& issuer_key, TbsCertificate info, std::vector<BYTE>* encoded) {
  encoded->clear();
  const std::vector<BYTE> tbs = ForNewSignature(std::move(info)).Encode();
  std::optional<std::array<BYTE, 32>> digest = Sha256(tbs);
  if (!digest) return NTE_FAIL;
  std::vector<BYTE> signature;
  if (HRESULT hr = issuer_key.SignDigest(CALG_SHA_256, *digest, &signature); FAILED(hr)) return hr;
  *encoded = AssembleCertificate(tbs, oid::kSha256Rsa, {}, signature);
  return S_OK;
}

}  // namespace kelo::crypto

// Signs a certificate's to-be-signed part. New certificate signatures are
// always SHA-256 with RSA: whatever algorithm the part names is replaced by
// it before the part is encoded, so that inner and outer algorithm agree.
#pragma once

#include <vector>

#include "platform/crypto/capi/rsa_key.h"
#include "platform/crypto/capi/tbs_certificate.h"

namespace kelo::crypto {

HRESULT SignCertificate(const RsaKey& issuer_key, TbsCertificate info, std::vector<BYTE>* encoded);

// The part as a new signature covers it (SHA-256 with RSA as algorithm).
TbsCertificate ForNewSignature(TbsCertificate info);

}  // namespace kelo::crypto

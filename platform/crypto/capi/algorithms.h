// The hash algorithms the layer computes and their names: algorithm ids,
// OpenSSL digest names, sizes and the object identifiers of the signature
// algorithms built on them. One table holds them all.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/hash.h"

namespace kelo::crypto {

// Whether the id names a hash this layer computes (MD5, SHA-1, SHA-256).
bool IsHashAlgorithm(ALG_ID algorithm);
// Only SHA-256 is used for new signatures: MD5 and SHA-1 are broken for it.
bool IsSigningHash(ALG_ID algorithm);
std::optional<Algorithm> DigestOf(ALG_ID algorithm);
// 0 for an id that is not a hash.
std::size_t HashSize(ALG_ID algorithm);
// The OpenSSL name ("SHA256"); empty for an id that is not a hash.
std::string_view DigestName(ALG_ID algorithm);

// The algorithm id an object identifier stands for, as the lookup of the
// platform answers it: the hash of a signature algorithm or a hash's own
// id, CALG_NO_SIGN for a hash-only signature, CALG_OID_INFO_CNG_ONLY for a
// signature algorithm this layer does not offer, and 0 for an unknown one.
ALG_ID AlgIdOfOid(std::string_view oid);
// The RSA signature algorithm over a hash ("1.2.840.113549.1.1.11" for
// SHA-256); empty for an id that is not a hash.
std::string_view RsaSignatureOidOf(ALG_ID hash);
// The object identifier of the hash itself; empty when not a hash.
std::string_view HashOidOf(ALG_ID hash);

}  // namespace kelo::crypto

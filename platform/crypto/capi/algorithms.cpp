#include "platform/crypto/capi/algorithms.h"

namespace kelo::crypto {
namespace {

struct HashEntry {
  ALG_ID id;
  Algorithm digest;
  std::string_view openssl_name;
  std::string_view hash_oid;
  std::string_view rsa_signature_oid;
};

constexpr HashEntry kHashes[] = {
    {CALG_MD5, Algorithm::kMd5, "MD5", oid::kMd5, oid::kMd5Rsa},
    {CALG_SHA1, Algorithm::kSha1, "SHA1", oid::kSha1, oid::kSha1Rsa},
    {CALG_SHA_256, Algorithm::kSha256, "SHA256", oid::kSha256, oid::kSha256Rsa},
};

struct OidEntry {
  std::string_view oid;
  ALG_ID id;
};

constexpr OidEntry kOids[] = {
    {oid::kMd5Rsa, CALG_MD5},
    {oid::kSha1Rsa, CALG_SHA1},
    {oid::kSha1RsaOiw, CALG_SHA1},
    {oid::kSha256Rsa, CALG_SHA_256},
    {oid::kMd5, CALG_MD5},
    {oid::kSha1, CALG_SHA1},
    {oid::kSha256, CALG_SHA_256},
    // SHA-384 and SHA-512 with RSA, and RSA-PSS: signatures of algorithms
    // that this layer does not compute.
    {"1.2.840.113549.1.1.12", CALG_OID_INFO_CNG_ONLY},
    {"1.2.840.113549.1.1.13", CALG_OID_INFO_CNG_ONLY},
    {"1.2.840.113549.1.1.10", CALG_OID_INFO_PARAMETERS},
    // The hash-only "signature" of the platform's tables.
    {"1.3.6.1.4.1.311.10.3.25", CALG_NO_SIGN},
};

const HashEntry* Find(ALG_ID id) {
  for (const HashEntry& entry : kHashes)
    if (entry.id == id) return &entry;
  return nullptr;
}

}  // namespace

bool IsHashAlgorithm(ALG_ID algorithm) { return Find(algorithm) != nullptr; }

bool IsSigningHash(ALG_ID algorithm) { return algorithm == CALG_SHA_256; }

std::optional<Algorithm> DigestOf(ALG_ID algorithm) {
  const HashEntry* entry = Find(algorithm);
  if (!entry) return std::nullopt;
  return entry->digest;
}

std::size_t HashSize(ALG_ID algorithm) {
  const HashEntry* entry = Find(algorithm);
  return entry ? DigestSize(entry->digest) : 0;
}

std::string_view DigestName(ALG_ID algorithm) {
  const HashEntry* entry = Find(algorithm);
  return entry ? entry->openssl_name : std::string_view();
}

ALG_ID AlgIdOfOid(std::string_view oid) {
  for (const OidEntry& entry : kOids)
    if (entry.oid == oid) return entry.id;
  return 0;
}

std::string_view RsaSignatureOidOf(ALG_ID hash) {
  const HashEntry* entry = Find(hash);
  return entry ? entry->rsa_signature_oid : std::string_view();
}

std::string_view HashOidOf(ALG_ID hash) {
  const HashEntry* entry = Find(hash);
  return entry ? entry->hash_oid : std::string_view();
}

}  // namespace kelo::crypto

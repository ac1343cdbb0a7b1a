/*
 * Converts RSA keys to and from the bytes of CryptoAPI blobs. Both decoders end in BuildKey, which
 * checks the fixed fields and the exact length, cuts out the numbers and has OpenSSL make a key of
 * them. The public decoder checks its header itself; the private one expects a body whose header
 * is already gone, which IsPrivateKeyBlobHeader can test beforehand. Finished keys pass to
 * RsaKey::Adopt, which takes ownership.
 */
#include "platform/crypto/capi/ms_key_blob.h"

#include <openssl/core_names.h>
#include <openssl/param_build.h>

#include <algorithm>

#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/openssl_types.h"

namespace kelo::crypto {
namespace {

constexpr DWORD kMagicPublic = 0x31415352;   // "RSA1"
constexpr DWORD kMagicPrivate = 0x32415352;  // "RSA2"
constexpr std::size_t kRsaPubKeySize = 12;
constexpr DWORD kMaxBits = 16384;

// The caller must make sure that four bytes are there from `at` on. The bytes 52 53 41 31 (hex)
// read as 0x31415352.
DWORD ReadDword(std::span<const BYTE> bytes, std::size_t at) {
  return static_cast<DWORD>(bytes[at]) | static_cast<DWORD>(bytes[at + 1]) << 8 |
         static_cast<DWORD>(bytes[at + 2]) << 16 | static_cast<DWORD>(bytes[at + 3]) << 24;
}

void AppendDword(std::vector<BYTE>& out, DWORD value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

BignumPtr LittleEndianNumber(std::span<const BYTE> bytes) {
  return BignumPtr(BN_lebin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

// Reads the numbers named in order, each of the given size, after the
// RSAPUBKEY; builds the key from them.
RsaKeyPtr BuildKey(std::span<const BYTE> body, bool with_private) {
  if (body.size() < kRsaPubKeySize) return nullptr;
  const DWORD magic = ReadDword(body, 0);
  const DWORD bits = ReadDword(body, 4);
  const DWORD exponent = ReadDword(body, 8);
  // A multiple of 16 bits makes both the full and the half size whole bytes, so the divisions
  // below lose nothing.
  if (magic != (with_private ? kMagicPrivate : kMagicPublic) || bits == 0 || bits % 16 != 0 || bits > kMaxBits ||
      exponent == 0)
    return nullptr;
  const std::size_t full = bits / 8, half = bits / 16;
  // For 2048 bits full is 256 and half is 128: a public body has 12 + 256 = 268 bytes, a private
  // one 268 + 640 + 256 = 1164.
  const std::size_t expected = kRsaPubKeySize + full + (with_private ? 5 * half + full : 0);
  // The exact match lets the reads below go without bounds checks of their own, and it turns away
  // trailing bytes.
  if (body.size() != expected) return nullptr;

  std::size_t at = kRsaPubKeySize;
  // Each call moves `at` on, so the order of the calls is the layout of the blob: n, p, q, dp, dq,
  // qinv, d.
  auto take = [&](std::size_t size) {
    BignumPtr number = LittleEndianNumber(body.subspan(at, size));
    at += size;
    return number;
  };
  BignumPtr n = take(full);
  BignumPtr e(BN_new());
  if (!e || BN_set_word(e.get(), exponent) != 1) return nullptr;

  std::unique_ptr<OSSL_PARAM_BLD, OpenSslDeleter<OSSL_PARAM_BLD_free>> builder(OSSL_PARAM_BLD_new());
  if (!builder || !n || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
      OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
    return nullptr;
  // Declared outside the block because the builder keeps only pointers to pushed numbers; they
  // must live until OSSL_PARAM_BLD_to_param has copied them.
  BignumPtr p, q, dp, dq, qinv, d;
  if (with_private) {
    p = take(half);
    q = take(half);
    dp = take(half);
    dq = take(half);
    qinv = take(half);
    d = take(full);
    if (!p || !q || !dp || !dq || !qinv || !d ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_D, d.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_FACTOR1, p.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_FACTOR2, q.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_EXPONENT1, dp.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_EXPONENT2, dq.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_COEFFICIENT1, qinv.get()) != 1)
      return nullptr;
  }
  std::unique_ptr<OSSL_PARAM, OpenSslDeleter<OSSL_PARAM_free>> params(OSSL_PARAM_BLD_to_param(builder.get()));
  PkeyContextPtr context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* key = nullptr;
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
      EVP_PKEY_fromdata(context.get(), &key, with_private ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                        params.get()) != 1) {
    KeepOpenSslReasons();
    return nullptr;
  }
  // From here an early return frees the key. The release at the end passes it to Adopt, which
  // frees it itself if it refuses it.
  PkeyPtr owned(key);
  if (with_private) {
    // Numbers that do not form one key (a wrong password, damaged bytes)
    // must never become a key that signs.
    PkeyContextPtr check(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!check || EVP_PKEY_check(check.get()) != 1) {
      KeepOpenSslReasons();
      return nullptr;
    }
  }
  return RsaKey::Adopt(owned.release());
}

}  // namespace

std::vector<BYTE> EncodePublicKeyBlob(const RsaKey& key, ALG_ID key_algorithm) {
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  std::vector<BYTE> blob;
  // The exponent field of an RSAPUBKEY has four bytes; a longer exponent leaves the blob empty.
  if (EVP_PKEY_get_bn_param(key.evp(), OSSL_PKEY_PARAM_RSA_N, &n) == 1 &&
      EVP_PKEY_get_bn_param(key.evp(), OSSL_PKEY_PARAM_RSA_E, &e) == 1 && BN_num_bytes(e) <= 4) {
    const int bits = key.bits();
    const int size = (bits + 7) / 8;
    blob = {PUBLICKEYBLOB, 2, 0, 0};
    AppendDword(blob, key_algorithm);
    AppendDword(blob, kMagicPublic);
    AppendDword(blob, static_cast<DWORD>(bits));
    AppendDword(blob, static_cast<DWORD>(BN_get_word(e)));
    const std::size_t at = blob.size();
    blob.resize(at + static_cast<std::size_t>(size));
    // Pads with zero bytes at the high end, so that the number fills the size announced by the bit
    // length.
    if (BN_bn2lebinpad(n, blob.data() + at, size) != size) blob.clear();
  }
  // BN_free accepts null, so this also serves the path where a number could not be fetched.
  BN_free(n);
  BN_free(e);
  ClearOpenSslErrors();
  return blob;
}

RsaKeyPtr DecodePublicKeyBlob(std::span<const BYTE> blob) {
  if (blob.size() < kBlobHeaderSize || blob[0] != PUBLICKEYBLOB || blob[1] != 2) return nullptr;
  return BuildKey(blob.subspan(kBlobHeaderSize), false);
}

RsaKeyPtr DecodePrivateKeyBody(std::span<const BYTE> body) { return BuildKey(body, true); }

bool IsPrivateKeyBlobHeader(std::span<const BYTE> blob) {
  if (blob.size() < kBlobHeaderSize || blob[0] != PRIVATEKEYBLOB || blob[1] != 2 || blob[2] != 0 || blob[3] != 0)
    return false;
  const ALG_ID algorithm = ReadDword(blob, 4);
  return algorithm == CALG_RSA_SIGN || algorithm == CALG_RSA_KEYX;
}

}  // namespace kelo::crypto

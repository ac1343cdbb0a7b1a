// RSA keys in the blob layouts of CryptoAPI: a BLOBHEADER (type, version 2,
// reserved, key algorithm), an RSAPUBKEY ("RSA1" or "RSA2", bit length,
// public exponent) and the numbers least significant byte first.
//
// Private-key blobs are read only, to take over keys that older stored
// data carries; this layer never writes a private key in this form.
#pragma once

#include <span>
#include <vector>

#include "platform/crypto/capi/rsa_key.h"

namespace kelo::crypto {

constexpr std::size_t kBlobHeaderSize = 8;

// A PUBLICKEYBLOB of the key under the algorithm (CALG_RSA_SIGN or
// CALG_RSA_KEYX); empty when the key cannot be written.
std::vector<BYTE> EncodePublicKeyBlob(const RsaKey& key, ALG_ID key_algorithm);
RsaKeyPtr DecodePublicKeyBlob(std::span<const BYTE> blob);

// The body of a PRIVATEKEYBLOB (what follows the header, in the clear);
// null unless it holds a consistent RSA key.
RsaKeyPtr DecodePrivateKeyBody(std::span<const BYTE> body);

// Whether the header is that of a PRIVATEKEYBLOB of an RSA key.
bool IsPrivateKeyBlobHeader(std::span<const BYTE> blob);

}  // namespace kelo::crypto

// The password of a UserName identity token, encrypted for the server.
//
// Under the channel policy None the token's password is protected only by
// the user-token policy's own security policy: the secret (UInt32
// little-endian length, the password, the server nonce) is encrypted with
// the public key of the server certificate the CreateSession answer
// carries, in RSA-OAEP blocks. A policy that encrypts nothing, or only with
// PKCS#1 v1.5 padding, has no cipher here: the caller refuses the session.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelo::opcua_protocol {

enum class SecretCipher { kRsaOaepSha1, kRsaOaepSha256 };

// The cipher a user-token security policy prescribes; nullopt for a policy
// that does not encrypt or whose padding is too weak to trust.
std::optional<SecretCipher> CipherOfPolicy(std::string_view security_policy_uri);
// The encryptionAlgorithm the token names for the cipher.
const char* AlgorithmUri(SecretCipher cipher);

// A nonce shorter than this cannot keep an encrypted secret from being
// replayed.
constexpr std::size_t kMinServerNonceBytes = 32;

struct EncryptedSecret {
  std::string bytes;  // the ciphertext blocks, empty on failure
  std::string error;  // why it failed; never contains the password
};

// Encrypts the secret for the certificate (DER). Fails on a certificate
// that does not parse or whose key is no RSA key, on a short nonce, or
// when the encryption itself fails.
EncryptedSecret EncryptSecret(std::string_view password, std::string_view server_nonce,
                              std::string_view certificate_der, SecretCipher cipher);

}  // namespace kelo::opcua_protocol

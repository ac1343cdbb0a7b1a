/*
 * Encrypts a password together with the server nonce under the RSA key of the server's
 * certificate. A caller maps the policy URI to a cipher with CipherOfPolicy, hands that cipher to
 * EncryptSecret and names it in the token through AlgorithmUri. EncryptSecret checks nonce,
 * certificate and key size, lays out the secret with PlainSecret and feeds it block by block to
 * EncryptBlock. No state is kept between calls, and the deleters release the OpenSSL objects on
 * each return path.
 */
#include "protocols/opcua/user_secret.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdint>
#include <memory>

namespace kelo::opcua_protocol {
namespace {

struct PolicyCipher {
  std::string_view uri;
  SecretCipher cipher;
};

// URIs are compared byte for byte, so a policy gets a cipher only if it is spelled exactly as
// here.
constexpr PolicyCipher kPolicyCiphers[] = {
    {"http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256", SecretCipher::kRsaOaepSha1},
    {"http://opcfoundation.org/UA/SecurityPolicy#Aes128_Sha256_RsaOaep", SecretCipher::kRsaOaepSha1},
    {"http://opcfoundation.org/UA/SecurityPolicy#Aes256_Sha256_RsaPss", SecretCipher::kRsaOaepSha256},
};

struct X509Free {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyContextFree {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

// The same digest serves OAEP and its mask generation, and its size also sets the block size, so
// all three follow from this one choice.
const EVP_MD* DigestOf(SecretCipher cipher) {
  return cipher == SecretCipher::kRsaOaepSha256 ? EVP_sha256() : EVP_sha1();
}

// Length, password, nonce: what the server decrypts and checks.
std::string PlainSecret(std::string_view password, std::string_view server_nonce) {
  // The length counts password and nonce but not its own four bytes: 8 password bytes and a
  // 32-byte nonce give 40, written 28 00 00 00, in a secret of 44 bytes.
  const auto length = static_cast<std::uint32_t>(password.size() + server_nonce.size());
  std::string plain;
  plain.reserve(4 + length);
  for (int shift = 0; shift < 32; shift += 8) plain.push_back(static_cast<char>((length >> shift) & 0xFF));
  plain.append(password);
  plain.append(server_nonce);
  return plain;
}

// One OAEP block; false when OpenSSL refuses.
bool EncryptBlock(EVP_PKEY* key, SecretCipher cipher, std::string_view block, std::string& out) {
  std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(EVP_PKEY_CTX_new(key, nullptr));
  // The padding mode is set ahead of the digests because OpenSSL takes an OAEP digest only for
  // OAEP padding.
  if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
      EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), DigestOf(cipher)) != 1 ||
      EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), DigestOf(cipher)) != 1) {
    return false;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(block.data());
  std::size_t size = 0;
  // With no output buffer this call only reports the largest possible size; the second call
  // encrypts and sets the real one, hence the resize.
  if (EVP_PKEY_encrypt(context.get(), nullptr, &size, data, block.size()) != 1) return false;
  std::string encrypted(size, '\0');
  if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(encrypted.data()), &size, data,
                       block.size()) != 1) {
    return false;
  }
  encrypted.resize(size);
  // Appending comes last, so a refused block leaves out as it was.
  out += encrypted;
  return true;
}

}  // namespace

std::optional<SecretCipher> CipherOfPolicy(std::string_view security_policy_uri) {
  for (const PolicyCipher& entry : kPolicyCiphers) {
    if (entry.uri == security_policy_uri) return entry.cipher;
  }
  return std::nullopt;
}

const char* AlgorithmUri(SecretCipher cipher) {
  return cipher == SecretCipher::kRsaOaepSha256 ? "http://opcfoundation.org/UA/security/rsa-oaep-sha2-256"
                                                : "http://www.w3.org/2001/04/xmlenc#rsa-oaep";
}

EncryptedSecret EncryptSecret(std::string_view password, std::string_view server_nonce,
                              std::string_view certificate_der, SecretCipher cipher) {
  if (server_nonce.size() < kMinServerNonceBytes) {
    return {{}, "the server's nonce has " + std::to_string(server_nonce.size()) + " bytes, fewer than " +
                    std::to_string(kMinServerNonceBytes)};
  }
  // d2i_X509 moves the pointer it is given, so it gets a local one.
  const auto* der = reinterpret_cast<const unsigned char*>(certificate_der.data());
  std::unique_ptr<X509, X509Free> certificate(d2i_X509(nullptr, &der, static_cast<long>(certificate_der.size())));
  if (!certificate) return {{}, "the server's certificate does not parse"};
  std::unique_ptr<EVP_PKEY, PkeyFree> key(X509_get_pubkey(certificate.get()));
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return {{}, "the server's certificate has no RSA key"};
  const auto key_bytes = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
  const std::size_t digest_bytes = static_cast<std::size_t>(EVP_MD_get_size(DigestOf(cipher)));
  // Must precede the subtraction: a smaller key would wrap the unsigned result, and an equal one
  // would give blocks of 0 bytes, with which the loop below would never advance.
  if (key_bytes <= 2 * digest_bytes + 2) return {{}, "the server's key is too short for OAEP"};
  // A 2048-bit key has 256 bytes, which leaves 214 per block with SHA-1 (256 - 40 - 2) and 190
  // with SHA-256 (256 - 64 - 2).
  const std::size_t block_bytes = key_bytes - 2 * digest_bytes - 2;
  const std::string plain = PlainSecret(password, server_nonce);
  EncryptedSecret result;
  // substr cuts the last block short: 300 bytes in blocks of 214 become 214 and 86, each encrypted
  // to the full key size.
  for (std::size_t at = 0; at < plain.size(); at += block_bytes) {
    if (!EncryptBlock(key.get(), cipher, std::string_view(plain).substr(at, block_bytes), result.bytes)) {
      // Returns a new value instead of result, which drops the blocks already encrypted.
      return {{}, "the encryption with the server's key failed"};
    }
  }
  return result;
}

}  // namespace kelo::opcua_protocol

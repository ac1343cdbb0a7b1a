// PFX (PKCS #12) files: certificates with their private keys under a
// password.
//
// Reading takes files made by OpenSSL and by other systems, also those of
// the older ciphers (RC2, triple DES), through the legacy provider. Written
// files use PBES2 with AES-256-CBC for keys and certificates and an HMAC-
// SHA256 integrity check. Passwords are ANSI texts of at most 159
// characters; they are handed to PKCS #12 as UTF-8.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/crypto/capi/cert_context.h"

namespace kelo::crypto {

constexpr std::size_t kMaxPfxPasswordLength = 159;
constexpr std::size_t kMaxPfxSize = 1024 * 1024;
constexpr int kPfxIterations = 200000;

struct PfxEntry {
  CertPtr certificate;
  RsaKeyPtr private_key;  // null when the file holds none for it
};

// The certificates in the order of the file, each with its private key.
// HRESULT_FROM_WIN32(ERROR_INVALID_PASSWORD) for a password that does not
// open the file, NTE_BAD_DATA for bytes that are no PFX file or are
// damaged, NTE_BAD_LEN for a file or password that is too long.
HRESULT ImportPfx(std::span<const BYTE> pfx, std::string_view password, std::vector<PfxEntry>* entries);

// The certificate with its key, and further certificates behind them.
HRESULT ExportPfx(const CertContext& certificate, const RsaKey& key, std::string_view password,
                  std::span<const CertPtr> others, std::vector<BYTE>* pfx);

}  // namespace kelo::crypto

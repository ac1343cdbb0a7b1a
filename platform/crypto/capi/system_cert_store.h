// The named system stores ("Root", "CA", "MY" ...) of this platform: folders
// of certificates of the system's own, never the trust store of the
// operating system.
//   current user:   <user configuration folder>/kelo/certificates/<name>/
//   local machine:  <common data folder>/certificates/<name>/
// Each certificate is a DER file named by its SHA-1 thumbprint (".cer").
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/capi/cert_context.h"

namespace kelo::crypto {

// The folder of a store; empty for a store name that could leave the
// certificates' folder (only letters, digits, " ", "-", "_" and "." are
// allowed, and no leading ".").
std::string SystemStoreFolder(DWORD flags, std::string_view store_name);

// CertOpenStore of the system store with the flags (CERT_SYSTEM_STORE_*,
// CERT_STORE_OPEN_EXISTING_FLAG) and CertAddEncodedCertificateToStore with
// CERT_STORE_ADD_REPLACE_EXISTING. Without CERT_STORE_OPEN_EXISTING_FLAG a
// missing store is created; with it, CRYPT_E_NOT_FOUND.
HRESULT AddToSystemStore(DWORD flags, std::string_view store_name, const CertContext& certificate);

// Whether the system store holds exactly this certificate (DER bytes)
// under its thumbprint's name; false for a store name that is refused.
bool SystemStoreHolds(DWORD flags, std::string_view store_name, std::span<const BYTE> certificate_der);

}  // namespace kelo::crypto

// The values of the cryptographic interface that the system stores, passes
// and compares: algorithm ids, key specs, provider types and
// flags, encodings and object identifiers. They keep the numbers that
// records and settings made on Windows carry.
#pragma once

#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

using ALG_ID = UINT;

// clang-format off
constexpr ALG_ID CALG_MD5                  = 0x8003;
constexpr ALG_ID CALG_SHA1                 = 0x8004;
constexpr ALG_ID CALG_SHA_256              = 0x800C;
constexpr ALG_ID CALG_RSA_SIGN             = 0x2400;
constexpr ALG_ID CALG_RSA_KEYX             = 0xA400;
constexpr ALG_ID CALG_NO_SIGN              = 0x2000;
constexpr ALG_ID CALG_RC4                  = 0x6801;
constexpr ALG_ID CALG_AES_128              = 0x660E;
constexpr ALG_ID CALG_AES_192              = 0x660F;
constexpr ALG_ID CALG_AES_256              = 0x6610;
// Answers of the object-identifier lookup for entries that are known only
// with parameters, or only to the newer interface.
constexpr ALG_ID CALG_OID_INFO_PARAMETERS  = 0xFFFFFFFE;
constexpr ALG_ID CALG_OID_INFO_CNG_ONLY    = 0xFFFFFFFF;

constexpr DWORD AT_KEYEXCHANGE             = 1;
constexpr DWORD AT_SIGNATURE               = 2;

constexpr DWORD PROV_RSA_FULL              = 1;
constexpr DWORD PROV_RSA_SIG               = 2;
constexpr DWORD PROV_RSA_AES               = 24;

constexpr DWORD CRYPT_VERIFYCONTEXT        = 0xF0000000;
constexpr DWORD CRYPT_NEWKEYSET            = 0x00000008;
constexpr DWORD CRYPT_DELETEKEYSET         = 0x00000010;
constexpr DWORD CRYPT_MACHINE_KEYSET       = 0x00000020;
constexpr DWORD CRYPT_SILENT               = 0x00000040;

constexpr DWORD CRYPT_EXPORTABLE           = 0x00000001;
constexpr DWORD CRYPT_NO_SALT              = 0x00000010;

constexpr DWORD HP_HASHVAL                 = 0x0002;
constexpr DWORD HP_HASHSIZE                = 0x0004;

constexpr DWORD PP_NAME                    = 4;
constexpr DWORD PP_CONTAINER               = 6;
constexpr DWORD PP_PROVTYPE                = 16;

constexpr DWORD PUBLICKEYBLOB              = 0x6;
constexpr DWORD PRIVATEKEYBLOB             = 0x7;

constexpr DWORD X509_ASN_ENCODING          = 0x00000001;
constexpr DWORD PKCS_7_ASN_ENCODING        = 0x00010000;
constexpr DWORD kCertificateEncoding       = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

constexpr DWORD CERT_SIMPLE_NAME_STR       = 1;
constexpr DWORD CERT_OID_NAME_STR          = 2;
constexpr DWORD CERT_X500_NAME_STR         = 3;
constexpr DWORD CERT_NAME_STR_SEMICOLON_FLAG = 0x40000000;
constexpr DWORD CERT_NAME_STR_NO_QUOTING_FLAG = 0x10000000;
constexpr DWORD CERT_NAME_STR_CRLF_FLAG    = 0x08000000;

constexpr DWORD CERT_NAME_ATTR_TYPE        = 3;
constexpr DWORD CERT_NAME_SIMPLE_DISPLAY_TYPE = 4;
constexpr DWORD CERT_NAME_FRIENDLY_DISPLAY_TYPE = 5;
constexpr DWORD CERT_NAME_ISSUER_FLAG      = 0x1;

constexpr DWORD CERT_SYSTEM_STORE_CURRENT_USER = 0x00010000;
constexpr DWORD CERT_SYSTEM_STORE_LOCAL_MACHINE = 0x00020000;
constexpr DWORD CERT_STORE_OPEN_EXISTING_FLAG = 0x00004000;

// Structure types of the encoders.
constexpr DWORD X509_CERT                  = 1;
constexpr DWORD X509_CERT_TO_BE_SIGNED     = 2;
constexpr DWORD X509_EXTENSIONS            = 5;
constexpr DWORD X509_NAME                  = 7;
constexpr DWORD X509_PUBLIC_KEY_INFO       = 8;
// clang-format on

// Object identifiers, as dotted texts.
namespace oid {
constexpr std::string_view kRsaEncryption = "1.2.840.113549.1.1.1";
constexpr std::string_view kMd5Rsa = "1.2.840.113549.1.1.4";
constexpr std::string_view kSha1Rsa = "1.2.840.113549.1.1.5";
constexpr std::string_view kSha256Rsa = "1.2.840.113549.1.1.11";
constexpr std::string_view kMd5 = "1.2.840.113549.2.5";
constexpr std::string_view kSha1 = "1.3.14.3.2.26";
constexpr std::string_view kSha1RsaOiw = "1.3.14.3.2.29";
constexpr std::string_view kSha256 = "2.16.840.1.101.3.4.2.1";
constexpr std::string_view kCommonName = "2.5.4.3";
constexpr std::string_view kCountryName = "2.5.4.6";
constexpr std::string_view kLocalityName = "2.5.4.7";
constexpr std::string_view kStateOrProvinceName = "2.5.4.8";
constexpr std::string_view kStreetAddress = "2.5.4.9";
constexpr std::string_view kOrganizationName = "2.5.4.10";
constexpr std::string_view kOrganizationalUnitName = "2.5.4.11";
constexpr std::string_view kEmailAddress = "1.2.840.113549.1.9.1";
// The authority key identifier of the first X.509 v3 drafts, which the
// system's certificates carry (the later form is 2.5.29.35).
constexpr std::string_view kAuthorityKeyIdentifier = "2.5.29.1";
// The standard form, which certificates of other authorities carry.
constexpr std::string_view kAuthorityKeyIdentifierStandard = "2.5.29.35";
constexpr std::string_view kSubjectKeyIdentifier = "2.5.29.14";
constexpr std::string_view kKeyUsage = "2.5.29.15";
constexpr std::string_view kBasicConstraints = "2.5.29.19";
}  // namespace oid

// The providers that contexts are acquired from, in the order they are
// tried. Each stands for the same OpenSSL implementation; they differ in the
// algorithms they offer, as the providers of the same names do.
struct ProviderEntry {
  std::string_view name;
  DWORD type;
};
inline constexpr ProviderEntry kProviderTable[] = {
    {"Microsoft Enhanced RSA and AES Cryptographic Provider", PROV_RSA_AES},
    {"Microsoft Enhanced RSA and AES Cryptographic Provider (Prototype)", PROV_RSA_AES},
    {"Microsoft Enhanced Cryptographic Provider v1.0", PROV_RSA_FULL},
    {"Microsoft Base Cryptographic Provider v1.0", PROV_RSA_FULL},
    {"", PROV_RSA_FULL},
};

// Key lengths: what new keys get, and the least a key must have to sign.
constexpr int kNewKeyBits = 3072;
constexpr int kMinimumSigningKeyBits = 2048;
constexpr int kStrongKeyBits = 3072;

}  // namespace kelo::crypto

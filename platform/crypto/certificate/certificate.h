// CCertificate: one X.509 certificate with the provider context that holds
// its private key, when it has one. How a certificate gets in (encoded
// bytes, certificate files, PFX files, key blobs), how it leaves (files,
// the system's certificate folders, PFX files, key blobs), what is read
// from it, and how certificates are issued, renewed, used to sign and
// verify, and rated.
//
// New certificates are X.509 v3 with a positive random 10-byte serial
// number, SHA-256 with RSA, an RSA key of 3072 bits (or the issuer's
// length when longer), and four extensions in this order, none critical:
// subject key identifier (the SHA-256 of the DER SubjectPublicKeyInfo),
// key usage 0xF6, basic constraints, and the old authority key identifier
// 2.5.29.1 (key identifier, name and serial number of the issuer).
// MD5 and SHA-1 never make new signatures; signatures made with them still
// verify.
//
// Signatures over hash values (Sign, VerifySignature, SetSignature) are in
// CryptoAPI order, least significant byte first; inside a certificate the
// order is the standard one.
//
// Serial numbers as text: "%02X" per byte in CryptoAPI order (least
// significant first) unless reversed; an issuer's serial number is the one
// in the authority key identifier (the old extension 2.5.29.1, else the
// standard 2.5.29.35 of other authorities' certificates). An authority made by CreateAuthority
// signs certificates and CRLs only (key usage 0x06).
//
// Every operation answers failure by its result and writes one trace line
// (crypt_trace.h); none throws. Paths and passwords are ANSI texts. An
// object is used by one thread at a time.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atl/coledatetime.h"
#include "platform/crypto/capi/cert_context.h"
#include "platform/crypto/capi/key_blob.h"
#include "platform/crypto/certificate/crypt_context.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::crypto {

class CCertificate {
 public:
  // States of Validate and IsTimeValid.
  static constexpr int kStateValid = 1;
  static constexpr int kStateNoCertificate = 2;
  static constexpr int kStateNotYetValid = 3;
  static constexpr int kStateExpired = 4;
  static constexpr int kStateOtherIssuer = 5;
  static constexpr int kStateBadSignature = 6;
  // With a root: the key is too short; without: a self-signed certificate
  // whose own signature verifies.
  static constexpr int kStateWeakOrSelfSigned = 7;

  // Flags of GetSerialText.
  static constexpr int kSerialOfAuthority = 1;
  static constexpr int kSerialReversed = 2;
  static constexpr UINT kNoBlanks = 0xFFFFFFFF;

  // Default validity in months.
  static constexpr int kIssuedMonths = 12;
  static constexpr int kSelfSignedMonths = 24;

  CCertificate() = default;
  // A certificate without key.
  explicit CCertificate(CertPtr certificate) : certificate_(std::move(certificate)) {}
  virtual ~CCertificate() = default;
  CCertificate(CCertificate&&) = default;
  CCertificate& operator=(CCertificate&&) = default;
  CCertificate(const CCertificate&) = delete;
  CCertificate& operator=(const CCertificate&) = delete;

  // Frees the certificate and closes the context.
  void Reset();
  const CertPtr& GetCertContext() const { return certificate_; }
  const ProviderPtr& GetProvider() const { return context_.provider(); }
  // The key a signature would be made with; null without one.
  RsaKeyPtr GetPrivateKey() const;

  // --- Loading and saving ---------------------------------------------------
  bool CreateFromEncoded(std::span<const BYTE> bytes);
  bool LoadFromCerFile(std::string_view path);
  bool SaveToCerFile(std::string_view path) const;
  // Into a store of the system's certificate folders (system_cert_store.h).
  bool AddToStore(DWORD flags, std::string_view store_name) const;
  // The first certificate of the file with its private key; the password
  // is required (null fails) and has at most 159 characters.
  bool ImportPfx(std::span<const BYTE> blob, const char* password);
  bool ImportPfxFile(std::string_view path, const char* password);
  // The certificate and its private key; the file is readable by its owner
  // only.
  bool ExportPfxFile(std::string_view path, const char* password) const;
  // The private key sealed under the pass phrase (key_blob.h).
  std::vector<BYTE> ExportKey(std::string_view pass_phrase) const;
  bool ExportKeyFile(std::string_view path, std::string_view pass_phrase) const;
  // A key of either blob form; `format` tells which form it had, so that a
  // caller seals an old one again. A key that does not belong to the held
  // certificate is refused.
  bool ImportKey(std::span<const BYTE> blob, std::string_view pass_phrase, KeyBlobFormat* format = nullptr);
  bool ImportKeyFile(std::string_view path, std::string_view pass_phrase, KeyBlobFormat* format = nullptr);

  // --- What is read from it -------------------------------------------------
  std::string GetFriendlyName() const;
  std::string GetIssuerFriendlyName() const;
  std::string GetCommonName() const;
  std::string GetOrganizationName() const;
  std::string GetLocalityName() const;
  std::string GetCountryName() const;
  // Whether the name differs, in any letter case, from the organisation
  // (or the common name).
  bool IsOtherName(std::string_view name, bool organization) const;
  int GetPublicKeyLength() const;
  int GetPublicKeyLengthBytes() const { return GetPublicKeyLength() / 8; }
  std::string GetPublicKeyText(UINT interval) const;
  std::string GetThumbprint(ALG_ID algorithm, UINT interval) const;
  std::string GetSerialText(int flags, UINT interval) const;
  // The serial number in upper-case hexadecimal: 0 the certificate's own,
  // 1 the one of the authority key identifier.
  std::string GetProperty(int flag) const { return GetSerialText(flag == 1 ? kSerialOfAuthority : 0, kNoBlanks); }
  bool IsSelfIssued() const;
  std::vector<BYTE> GetSubjectKeyIdentifier() const;
  DWORD GetKeySpec() const;
  // The signature algorithm's identifier and the hash it uses (0 when this
  // layer does not know it).
  std::string GetSignatureAlgorithm() const;
  ALG_ID GetHashAlgorithm() const;
  // The validity ends as dates of their UTC fields; invalid without a
  // certificate.
  COleDateTime GetValidFrom() const;
  COleDateTime GetValidTo() const;
  // With a strftime-style format (COleDateTime::Format), or the user's
  // locale form when none; empty for an invalid date.
  std::string GetValidFromText(const char* format) const;
  std::string GetValidToText(const char* format) const;
  // The end of the validity minus the current time, in days.
  double GetDaysToExpiry() const;
  void DumpProperties() const;
  // The provider that holds the private key; CRYPT_E_NO_KEY_PROPERTY
  // without one. The provider is shared: the caller never frees it.
  HRESULT AcquirePrivateKey(ProviderPtr* provider, DWORD* key_spec) const;

  // --- Issuing, signing, validating ------------------------------------------
  // A new certificate with a new key for the subject (an X.500 text), for
  // `months` (0: the default), issued by the root's key or self-signed,
  // CA as asked (always for a self-signed one).
  bool Create(std::string_view subject, int months, const CCertificate* root, bool ca);
  // A new self-signed certification authority for `months` (0: the
  // default): CA, with certificate and CRL signing as its only key usages.
  bool CreateAuthority(std::string_view subject, int months);
  // Signs the held certificate again with a new validity and, when given,
  // a new subject; key, serial number and extensions stay.
  bool Renew(std::string_view subject, int months, const CCertificate* root, const FILETIME* valid_from,
             const FILETIME* valid_to);
  bool SignByRoot(const CCertificate* root);
  // The signed certificate (or, without an issuer key, the encoded to-be-
  // signed part alone). Empty on failure.
  std::vector<BYTE> SignCertInfo(const RsaKey* issuer_key, const TbsCertificate& info) const;
  std::vector<BYTE> Sign(std::span<const BYTE> hash_value) const;
  bool VerifySignature(std::span<const BYTE> hash_value, std::span<const BYTE> signature) const;
  std::vector<BYTE> ComputeHash(std::span<const BYTE> data) const;
  // The hash of the to-be-signed part with the issuer's (or the own)
  // algorithm; with SetSignature another party signs a certificate.
  std::vector<BYTE> HashToBeSigned(const CCertificate* issuer) const;
  // Replaces the certificate by its to-be-signed part with the signature,
  // which must verify with the issuer's key.
  bool SetSignature(std::span<const BYTE> signature, const CCertificate& issuer);
  bool SetSignature(const VARIANT& signature, const CCertificate& issuer);
  // Whether the encoded certificate's signature verifies with the key.
  static bool VerifyCertificateSignature(std::span<const BYTE> encoded, std::span<const BYTE> issuer_public_key_info);
  bool IsWeak() const;
  int IsTimeValid(int state) const;
  int Validate(const CCertificate* root) const;

  // Gives the certificate a private key that others may hold as well (a
  // copy of a certificate shares its original's key); refused when the key
  // is not the one of the certificate's public key.
  bool TakeKey(RsaKeyPtr key);

  // --- Building blocks -------------------------------------------------------
  static std::vector<BYTE> NameToBlob(std::string_view text);
  std::vector<BYTE> SignHash(std::span<const BYTE> hash_value, ALG_ID algorithm) const;

 private:
  // The context holding a key, acquired when there is none.
  bool EnsureContext();
  // The start and end of a validity, clamped into the root's.
  bool SetValidity(TbsCertificate& info, int months, const CCertificate* root, const FILETIME* valid_from,
                   const FILETIME* valid_to) const;
  bool SignWithRootOrSelf(const CCertificate* root, TbsCertificate info);
  bool Issue(std::string_view subject, int months, const CCertificate* root, bool ca, BYTE key_usage);

  CCryptContext context_;
  CertPtr certificate_;
};

}  // namespace kelo::crypto

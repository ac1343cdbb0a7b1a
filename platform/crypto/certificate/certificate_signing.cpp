// CCertificate: issuing, renewing, signing, verifying and rating.
#include <algorithm>

#include "platform/crypto/capi/algorithms.h"
#include "platform/crypto/capi/certificate_extensions.h"
#include "platform/crypto/capi/certificate_signer.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/crypto/security/simple_date.h"
#include "platform/sys/clock.h"
#include "platform/sys/last_error.h"
#include "platform/sys/time_zone.h"

namespace kelo::crypto {
namespace {

constexpr std::size_t kSerialSize = 10;

void Fail(const char* function, HRESULT code) {
  SetLastError(static_cast<DWORD>(code));
  TraceFailure(function, code);
}

// Today at midnight local time, as a UTC file time.
ULONGLONG LocalMidnightToday() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  local.wHour = local.wMinute = local.wSecond = local.wMilliseconds = 0;
  FILETIME local_time{}, utc{};
  if (!SystemTimeToFileTime(&local, &local_time) || !LocalFileTimeToFileTime(&local_time, &utc)) {
    // Without a zone rule for the date, the UTC date at midnight.
    SYSTEMTIME now{};
    GetSystemTime(&now);
    now.wHour = now.wMinute = now.wSecond = now.wMilliseconds = 0;
    SystemTimeToFileTime(&now, &utc);
  }
  return FileTimeToQuad(utc);
}

// The time moved by whole months, the day lowered to the month's length,
// the time of day kept; the time itself when the result is no date.
ULONGLONG AddMonths(ULONGLONG utc, int months) {
  FILETIME file_time = QuadToFileTime(utc);
  SYSTEMTIME fields{};
  if (!FileTimeToSystemTime(&file_time, &fields)) return utc;
  security::CSimpleDate date(fields.wYear, fields.wMonth, fields.wDay, 0, 0, 0,
                             security::CSimpleDate::kMonthDayYear4);
  date.AddMonths(months);
  if (!date.IsValid() || date.GetYear() > 30827) return utc;
  fields.wYear = static_cast<WORD>(date.GetYear());
  fields.wMonth = static_cast<WORD>(date.GetMonth());
  fields.wDay = static_cast<WORD>(date.GetDay());
  if (!SystemTimeToFileTime(&fields, &file_time)) return utc;
  return FileTimeToQuad(file_time);
}

std::vector<BYTE> Reversed(std::span<const BYTE> bytes) { return std::vector<BYTE>(bytes.rbegin(), bytes.rend()); }

// A positive serial number of exactly kSerialSize bytes, most significant
// first: its top byte is non-zero and below 0x80.
bool NewSerial(const CryptProvider& provider, std::vector<BYTE>* serial) {
  serial->assign(kSerialSize, 0);
  do {
    if (HRESULT hr = provider.GenRandom(*serial); FAILED(hr)) {
      Fail("CryptGenRandom", hr);
      return false;
    }
    (*serial)[0] &= 0x7F;
  } while ((*serial)[0] == 0);
  return true;
}

}  // namespace

bool CCertificate::SetValidity(TbsCertificate& info, int months, const CCertificate* root,
                               const FILETIME* valid_from, const FILETIME* valid_to) const {
  if (months <= 0) months = root ? kIssuedMonths : kSelfSignedMonths;
  info.not_before = valid_from ? FileTimeToQuad(*valid_from) : LocalMidnightToday();
  info.not_after = valid_to ? FileTimeToQuad(*valid_to) : AddMonths(info.not_before, months);
  if (root && root->certificate_) {
    const TbsCertificate& limits = root->certificate_->info();
    info.not_before = std::clamp(info.not_before, limits.not_before, std::max(limits.not_before, limits.not_after));
    info.not_after = std::clamp(info.not_after, limits.not_before, std::max(limits.not_before, limits.not_after));
  }
  return info.not_before <= info.not_after;
}

std::vector<BYTE> CCertificate::SignCertInfo(const RsaKey* issuer_key, const TbsCertificate& info) const {
  if (!issuer_key) return info.Encode();
  std::vector<BYTE> encoded;
  if (HRESULT hr = SignCertificate(*issuer_key, info, &encoded); FAILED(hr)) {
    Fail("CryptSignHash", hr);
    return {};
  }
  return encoded;
}

bool CCertificate::SignWithRootOrSelf(const CCertificate* root, TbsCertificate info) {
  RsaKeyPtr issuer_key = root ? root->GetPrivateKey() : GetPrivateKey();
  if (!issuer_key) {
    Fail("CryptSignHash", NTE_NO_KEY);
    return false;
  }
  info.issuer = root ? root->certificate_->info().subject : info.subject;
  std::vector<BYTE> encoded = SignCertInfo(issuer_key.get(), info);
  if (encoded.empty()) return false;
  CertPtr signed_certificate;
  if (HRESULT hr = CertContext::FromEncoded(encoded, &signed_certificate); FAILED(hr)) {
    Fail("CertCreateCertificateContext", hr);
    return false;
  }
  certificate_ = std::move(signed_certificate);
  return true;
}

bool CCertificate::Create(std::string_view subject, int months, const CCertificate* root, bool ca) {
  return Issue(subject, months, root, ca, kSystemKeyUsage);
}

bool CCertificate::CreateAuthority(std::string_view subject, int months) {
  return Issue(subject, months, nullptr, true, kAuthorityKeyUsage);
}

bool CCertificate::Issue(std::string_view subject, int months, const CCertificate* root, bool ca,
                         BYTE key_usage) {
  Reset();
  if (root && !root->certificate_) {
    kelo::crypto::Trace("Invalid root\n");
    return false;
  }
  TbsCertificate info;
  info.subject = NameToBlob(subject);
  if (info.subject.empty()) return false;
  CCipherData::AcquireContext(context_, CCipherData::kChooseContext);
  if (!context_.provider()) return false;
  const int bits = root ? std::max(root->GetPublicKeyLength(), kNewKeyBits) : 0;
  std::unique_ptr<CryptKeyHandle> key;
  if (CCipherData::GenerateKey(context_.provider(), key, AT_SIGNATURE,
                               CRYPT_EXPORTABLE | static_cast<DWORD>(bits) << 16) == CCipherData::kNoKey)
    return false;
  if (!NewSerial(*context_.provider(), &info.serial)) return false;
  info.version = 2;
  info.signature_algorithm = std::string(oid::kSha256Rsa);
  if (!SetValidity(info, months, root, nullptr, nullptr)) {
    kelo::crypto::Trace("Invalid root\n");
    return false;
  }
  info.public_key_info = key->key_pair()->PublicKeyInfo();
  std::optional<std::array<BYTE, 32>> key_id = Sha256(info.public_key_info);
  if (info.public_key_info.empty() || !key_id) {
    kelo::crypto::Trace("Unable to allocate memory for Hashed Public key Info\n");
    return false;
  }
  info.extensions.push_back({std::string(oid::kSubjectKeyIdentifier), false, EncodeSubjectKeyId(*key_id)});
  info.extensions.push_back({std::string(oid::kKeyUsage), false, EncodeKeyUsage(key_usage)});
  info.extensions.push_back({std::string(oid::kBasicConstraints), false, EncodeBasicConstraints(ca || !root)});
  if (root) {
    std::vector<BYTE> root_key_id = root->GetSubjectKeyIdentifier();
    if (!root_key_id.empty()) {
      const TbsCertificate& issuer = root->certificate_->info();
      info.extensions.push_back({std::string(oid::kAuthorityKeyIdentifier), false,
                                 EncodeAuthorityKeyId({root_key_id, issuer.subject, issuer.serial})});
    }
  } else {
    info.extensions.push_back(
        {std::string(oid::kAuthorityKeyIdentifier), false,
         EncodeAuthorityKeyId({std::vector<BYTE>(key_id->begin(), key_id->end()), info.subject, info.serial})});
  }
  return SignWithRootOrSelf(root, std::move(info));
}

bool CCertificate::Renew(std::string_view subject, int months, const CCertificate* root,
                         const FILETIME* valid_from, const FILETIME* valid_to) {
  if (root && !root->certificate_) {
    kelo::crypto::Trace("Invalid root\n");
    return false;
  }
  if (!certificate_) return false;
  TbsCertificate info = certificate_->info();
  if (!subject.empty()) {
    info.subject = NameToBlob(subject);
    if (info.subject.empty()) return false;
  }
  if (!SetValidity(info, months, root, valid_from, valid_to)) return false;
  return SignWithRootOrSelf(root, std::move(info));
}

bool CCertificate::SignByRoot(const CCertificate* root) {
  if (!root || !root->certificate_) {
    kelo::crypto::Trace("Invalid root\n");
    return false;
  }
  if (!certificate_) return false;
  return SignWithRootOrSelf(root, certificate_->info());
}

std::vector<BYTE> CCertificate::SignHash(std::span<const BYTE> hash_value, ALG_ID algorithm) const {
  if (!context_.provider()) return {};
  std::unique_ptr<CryptHashHandle> hash;
  if (CCipherData::CreateHash(context_.provider(), hash, algorithm) == 0) return {};
  if (!CCipherData::SetHashValue(*hash, hash_value)) return {};
  std::vector<BYTE> signature;
  if (HRESULT hr = hash->Sign(GetKeySpec(), &signature); FAILED(hr)) {
    Fail("CryptSignHash", hr);
    return {};
  }
  return signature;
}

std::vector<BYTE> CCertificate::Sign(std::span<const BYTE> hash_value) const {
  if (!certificate_ || !GetPrivateKey()) return {};
  const ALG_ID algorithm = GetHashAlgorithm();
  if (algorithm == 0) {
    kelo::crypto::Trace("NTE_BAD_ALGID\n");
    return {};
  }
  return SignHash(hash_value, algorithm);
}

bool CCertificate::VerifySignature(std::span<const BYTE> hash_value, std::span<const BYTE> signature) const {
  RsaKeyPtr key = context_.provider() ? context_.provider()->UserKey(AT_SIGNATURE) : nullptr;
  if (!key) {
    if (!certificate_ || !certificate_->public_key()) {
      Fail("CryptImportPublicKeyInfo", NTE_BAD_KEY);
      return false;
    }
    key = certificate_->public_key();
  }
  ALG_ID algorithm = GetHashAlgorithm();
  if (algorithm == 0) algorithm = CALG_SHA_256;
  if (hash_value.size() != HashSize(algorithm)) {
    kelo::crypto::Trace("Invalid Hash-Data size\n");
    return false;
  }
  if (HRESULT hr = key->VerifyDigest(algorithm, hash_value, Reversed(signature)); FAILED(hr)) {
    Fail("CryptVerifySignature", hr);
    return false;
  }
  return true;
}

std::vector<BYTE> CCertificate::ComputeHash(std::span<const BYTE> data) const {
  if (!certificate_) return {};
  ALG_ID algorithm = GetHashAlgorithm();
  if (algorithm == 0) algorithm = CALG_SHA_256;
  Hash hash(*DigestOf(algorithm));
  if (!hash.Update(data)) return {};
  return hash.Final();
}

namespace {

// The to-be-signed part as a new signature covers it: with SHA-256 and RSA
// as its algorithm.
std::vector<BYTE> SigningTbs(const CertContext& certificate) {
  if (certificate.signature_algorithm() == oid::kSha256Rsa && certificate.info().signature_algorithm == oid::kSha256Rsa)
    return std::vector<BYTE>(certificate.to_be_signed().begin(), certificate.to_be_signed().end());
  return ForNewSignature(certificate.info()).Encode();
}

}  // namespace

std::vector<BYTE> CCertificate::HashToBeSigned(const CCertificate* issuer) const {
  if (!certificate_) return {};
  if (issuer && !issuer->certificate_) {
    kelo::crypto::Trace("NTE_BAD_ALGID\n");
    return {};
  }
  std::optional<std::array<BYTE, 32>> digest = Sha256(SigningTbs(*certificate_));
  if (!digest) {
    Fail("CryptHashData", NTE_FAIL);
    return {};
  }
  return std::vector<BYTE>(digest->begin(), digest->end());
}

bool CCertificate::SetSignature(std::span<const BYTE> signature, const CCertificate& issuer) {
  if (!certificate_ || !issuer.certificate_ || !issuer.certificate_->public_key() || signature.empty()) return false;
  const std::vector<BYTE> tbs = SigningTbs(*certificate_);
  const std::vector<BYTE> standard = Reversed(signature);
  std::optional<std::array<BYTE, 32>> digest = Sha256(tbs);
  if (!digest) return false;
  if (HRESULT hr = issuer.certificate_->public_key()->VerifyDigest(CALG_SHA_256, *digest, standard); FAILED(hr)) {
    Fail("CryptVerifySignature", hr);
    return false;
  }
  CertPtr signed_certificate;
  if (HRESULT hr = CertContext::FromEncoded(AssembleCertificate(tbs, oid::kSha256Rsa, {}, standard),
                                            &signed_certificate);
      FAILED(hr)) {
    Fail("CertCreateCertificateContext", hr);
    return false;
  }
  certificate_ = std::move(signed_certificate);
  return true;
}

bool CCertificate::SetSignature(const VARIANT& signature, const CCertificate& issuer) {
  std::optional<std::vector<BYTE>> bytes = BytesOfVariant(signature);
  if (!bytes || bytes->empty()) return false;
  return SetSignature(*bytes, issuer);
}

bool CCertificate::VerifyCertificateSignature(std::span<const BYTE> encoded,
                                              std::span<const BYTE> issuer_public_key_info) {
  std::optional<SignedCertificateParts> parts = SplitCertificate(encoded);
  if (!parts) return false;
  ALG_ID algorithm = CCipherData::AlgIdFromOid(parts->algorithm);
  if (algorithm == 0) algorithm = CALG_SHA_256;
  RsaKeyPtr key = RsaKey::FromPublicKeyInfo(issuer_public_key_info);
  std::optional<Algorithm> digest_kind = DigestOf(algorithm);
  if (!key || !digest_kind) {
    Fail("CryptImportPublicKeyInfoEx", NTE_BAD_KEY);
    return false;
  }
  Hash hash(*digest_kind);
  hash.Update(parts->to_be_signed);
  if (HRESULT hr = key->VerifyDigest(algorithm, hash.Final(), parts->signature); FAILED(hr)) {
    Fail("CryptVerifySignature", hr);
    return false;
  }
  return true;
}

bool CCertificate::IsWeak() const {
  return GetHashAlgorithm() != CALG_SHA_256 || GetPublicKeyLength() < kStrongKeyBits;
}

int CCertificate::IsTimeValid(int state) const {
  if ((state != kStateValid && state != kStateWeakOrSelfSigned) || !certificate_) return state;
  const ULONGLONG now = kelo::sys::CurrentClock().UtcFileTime();
  if (now < certificate_->info().not_before) return kStateNotYetValid;
  if (now > certificate_->info().not_after) return kStateExpired;
  return state;
}

int CCertificate::Validate(const CCertificate* root) const {
  if (!certificate_) return kStateNoCertificate;
  int state = kStateValid;
  if (root) {
    if (GetPublicKeyLength() < kStrongKeyBits) {
      state = kStateWeakOrSelfSigned;
    } else if (!root->certificate_ ||
               root->GetSerialText(0, kNoBlanks) != GetSerialText(kSerialOfAuthority, kNoBlanks)) {
      state = kStateOtherIssuer;
    } else if (!VerifyCertificateSignature(certificate_->encoded(), root->certificate_->info().public_key_info)) {
      state = kStateBadSignature;
    }
  } else {
    state = VerifyCertificateSignature(certificate_->encoded(), certificate_->info().public_key_info)
                ? kStateWeakOrSelfSigned
                : kStateBadSignature;
  }
  return IsTimeValid(state);
}

}  // namespace kelo::crypto

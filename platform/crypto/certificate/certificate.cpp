// CCertificate: life cycle and what is read from a certificate.
#include "platform/crypto/certificate/certificate.h"

#include "platform/crypto/capi/algorithms.h"
#include "platform/crypto/capi/certificate_extensions.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/sys/clock.h"
#include "platform/sys/last_error.h"
#include "platform/text/code_page.h"

namespace kelo::crypto {
namespace {

constexpr double kFileTimePerDay = 864000000000.0;

COleDateTime InvalidDate() {
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  return invalid;
}

COleDateTime DateOf(ULONGLONG utc_file_time) {
  FILETIME file_time = QuadToFileTime(utc_file_time);
  SYSTEMTIME fields{};
  if (!FileTimeToSystemTime(&file_time, &fields)) return InvalidDate();
  return COleDateTime(fields);
}

std::string DateText(const COleDateTime& date, const char* format) {
  if (date.GetStatus() != COleDateTime::valid) return {};
  CString text = format ? date.Format(format) : date.Format();
  return std::string(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

}  // namespace

void CCertificate::Reset() {
  certificate_.reset();
  context_.Close();
}

RsaKeyPtr CCertificate::GetPrivateKey() const {
  if (!context_.provider()) return nullptr;
  RsaKeyPtr key = context_.provider()->UserKey(AT_SIGNATURE);
  return key ? key : context_.provider()->UserKey(AT_KEYEXCHANGE);
}

bool CCertificate::CreateFromEncoded(std::span<const BYTE> bytes) {
  certificate_.reset();
  if (bytes.empty()) return false;
  if (HRESULT hr = CertContext::FromEncoded(bytes, &certificate_); FAILED(hr)) {
    SetLastError(static_cast<DWORD>(hr));
    TraceFailure("CertCreateCertificateContext", hr);
    return false;
  }
  return true;
}

std::string CCertificate::GetFriendlyName() const {
  return certificate_ ? SimpleDisplayName(certificate_->info().subject) : std::string();
}

std::string CCertificate::GetIssuerFriendlyName() const {
  return certificate_ ? SimpleDisplayName(certificate_->info().issuer) : std::string();
}

std::string CCertificate::GetCommonName() const {
  return certificate_ ? NameAttributeValue(certificate_->info().subject, oid::kCommonName) : std::string();
}

std::string CCertificate::GetOrganizationName() const {
  return certificate_ ? NameAttributeValue(certificate_->info().subject, oid::kOrganizationName) : std::string();
}

std::string CCertificate::GetLocalityName() const {
  return certificate_ ? NameAttributeValue(certificate_->info().subject, oid::kLocalityName) : std::string();
}

std::string CCertificate::GetCountryName() const {
  return certificate_ ? NameAttributeValue(certificate_->info().subject, oid::kCountryName) : std::string();
}

bool CCertificate::IsOtherName(std::string_view name, bool organization) const {
  const std::string own = organization ? GetOrganizationName() : GetCommonName();
  return kelo::text::ToUpperAnsi(own) != kelo::text::ToUpperAnsi(name);
}

int CCertificate::GetPublicKeyLength() const { return certificate_ ? certificate_->PublicKeyBits() : 0; }

std::string CCertificate::GetPublicKeyText(UINT interval) const {
  if (!certificate_ || !certificate_->public_key()) return {};
  return CCipherData::FormatHex(certificate_->public_key()->PublicKeyBits(), interval);
}

std::string CCertificate::GetThumbprint(ALG_ID algorithm, UINT interval) const {
  if (!certificate_) return {};
  std::optional<Algorithm> digest = DigestOf(algorithm);
  if (!digest) {
    TraceFailure("CryptHashCertificate", NTE_BAD_ALGID);
    return {};
  }
  Hash hash(*digest);
  hash.Update(certificate_->encoded());
  return CCipherData::FormatHex(hash.Final(), interval);
}

std::string CCertificate::GetSerialText(int flags, UINT interval) const {
  if (!certificate_) return {};
  std::vector<BYTE> serial;
  if (flags & kSerialOfAuthority) {
    const CertificateExtension* extension = certificate_->info().FindExtension(oid::kAuthorityKeyIdentifier);
    if (!extension) extension = certificate_->info().FindExtension(oid::kAuthorityKeyIdentifierStandard);
    if (!extension) return {};
    std::optional<AuthorityKeyId> id = DecodeAuthorityKeyId(extension->value);
    if (!id || id->serial.empty()) return {};
    serial.assign(id->serial.rbegin(), id->serial.rend());
  } else {
    serial = certificate_->info().SerialLittleEndian();
  }
  if (flags & kSerialReversed) std::reverse(serial.begin(), serial.end());
  return CCipherData::FormatHex(serial, interval);
}

bool CCertificate::IsSelfIssued() const {
  const std::string authority = GetSerialText(kSerialOfAuthority, kNoBlanks);
  return !authority.empty() && authority == GetSerialText(0, kNoBlanks);
}

std::vector<BYTE> CCertificate::GetSubjectKeyIdentifier() const {
  if (!certificate_) return {};
  const CertificateExtension* extension = certificate_->info().FindExtension(oid::kSubjectKeyIdentifier);
  if (!extension) return {};
  return DecodeSubjectKeyId(extension->value).value_or(std::vector<BYTE>());
}

DWORD CCertificate::GetKeySpec() const {
  if (context_.provider() && !context_.provider()->UserKey(AT_SIGNATURE) &&
      context_.provider()->UserKey(AT_KEYEXCHANGE))
    return AT_KEYEXCHANGE;
  return AT_SIGNATURE;
}

std::string CCertificate::GetSignatureAlgorithm() const {
  return certificate_ ? certificate_->signature_algorithm() : std::string();
}

ALG_ID CCertificate::GetHashAlgorithm() const {
  return certificate_ ? CCipherData::AlgIdFromOid(certificate_->signature_algorithm()) : 0;
}

COleDateTime CCertificate::GetValidFrom() const {
  if (!certificate_) return InvalidDate();
  return DateOf(certificate_->info().not_before);
}

COleDateTime CCertificate::GetValidTo() const {
  if (!certificate_) return InvalidDate();
  return DateOf(certificate_->info().not_after);
}

std::string CCertificate::GetValidFromText(const char* format) const { return DateText(GetValidFrom(), format); }

std::string CCertificate::GetValidToText(const char* format) const { return DateText(GetValidTo(), format); }

double CCertificate::GetDaysToExpiry() const {
  if (!certificate_) return 0;
  const double now = static_cast<double>(kelo::sys::CurrentClock().UtcFileTime());
  return (static_cast<double>(certificate_->info().not_after) - now) / kFileTimePerDay;
}

void CCertificate::DumpProperties() const {
  if (!certificate_) {
    kelo::crypto::Trace("CertGetName failed. \n");
    return;
  }
  kelo::crypto::Trace("\nCertificate for %s \n", GetFriendlyName().c_str());
  // The only property a certificate carries here is its key, when the
  // object holds one (CERT_KEY_PROV_INFO_PROP_ID).
  if (GetPrivateKey()) kelo::crypto::Trace("Property # %d found-> Key provider info \n", 2);
}

HRESULT CCertificate::AcquirePrivateKey(ProviderPtr* provider, DWORD* key_spec) const {
  if (!GetPrivateKey()) {
    SetLastError(static_cast<DWORD>(CRYPT_E_NO_KEY_PROPERTY));
    return CRYPT_E_NO_KEY_PROPERTY;
  }
  *provider = context_.provider();
  *key_spec = GetKeySpec();
  return S_OK;
}

std::vector<BYTE> CCertificate::NameToBlob(std::string_view text) {
  std::vector<BYTE> blob;
  if (HRESULT hr = NameFromText(text, &blob); FAILED(hr)) {
    SetLastError(static_cast<DWORD>(hr));
    TraceFailure("CertStrToName", hr);
    blob.clear();
  }
  return blob;
}

bool CCertificate::EnsureContext() {
  if (context_.provider()) return true;
  CCipherData::AcquireContext(context_, CCipherData::kChooseContext);
  return context_.provider() != nullptr;
}

bool CCertificate::TakeKey(RsaKeyPtr key) {
  if (certificate_ && (!certificate_->public_key() || !key->SamePublicKey(*certificate_->public_key()))) {
    TraceFailure("CryptImportKey", NTE_BAD_KEY);
    return false;
  }
  if (!EnsureContext()) return false;
  context_.provider()->SetUserKey(AT_SIGNATURE, std::move(key));
  return true;
}

}  // namespace kelo::crypto

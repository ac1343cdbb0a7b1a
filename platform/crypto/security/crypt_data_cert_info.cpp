/*
 * Gathers the pieces of a certificate's to-be-signed part and encodes them in Build. Version,
 * algorithm and validity go straight into info_, while names, serial number, key and extensions
 * wait as shared objects and are read only in Build. A piece changed by its other holders before
 * then still takes effect. Setters check IsBuilt so that the fields and the encoded bytes stay in
 * step.
 */
#include "platform/crypto/security/crypt_data_cert_info.h"

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/security/simple_date.h"
#include "platform/sys/clock.h"

namespace kelo::crypto::security {
namespace {

// An empty DER sequence, which is a name without attributes. Subject and issuer are mandatory in a
// certificate, so a missing or empty name is written this way.
constexpr BYTE kEmptyName[] = {0x30, 0x00};

std::vector<BYTE> BytesOf(const std::shared_ptr<CCryptDataCertNames>& names) {
  std::span<const BYTE> bytes = names ? names->GetBuffer() : std::span<const BYTE>();
  if (bytes.empty()) return std::vector<BYTE>(std::begin(kEmptyName), std::end(kEmptyName));
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

}  // namespace

CCryptDataCertInfo::CCryptDataCertInfo(const TbsCertificate& info) {
  info_.version = 0;
  if (!info.subject.empty()) subject_ = std::make_shared<CCryptDataCertNames>(info.subject);
  if (!info.issuer.empty()) issuer_ = std::make_shared<CCryptDataCertNames>(info.issuer);
  // Turned to least significant byte first, the order SetSerialNumber takes; Build turns it back.
  if (!info.serial.empty()) serial_ = std::make_shared<CCryptObjectBlob>(info.SerialLittleEndian());
  if (!info.public_key_info.empty()) key_ = std::make_shared<CCryptDataPublicKeyInfo>(info.public_key_info);
  if (!info.extensions.empty()) extensions_ = std::make_shared<CCryptDataCertExtensions>(info.extensions);
}

void CCryptDataCertInfo::SetVersion(int version) {
  if (!IsBuilt()) info_.version = version;
}

void CCryptDataCertInfo::SetSignatureAlgorithm(int kind) {
  if (IsBuilt()) return;
  if (kind == kAlgorithmMd5) info_.signature_algorithm = std::string(oid::kMd5);
  if (kind == kAlgorithmSha1Rsa) info_.signature_algorithm = std::string(oid::kSha1Rsa);
}

void CCryptDataCertInfo::SetNotBefore(const FILETIME* time) {
  if (IsBuilt()) return;
  // Kept as a 64-bit count of 100-nanosecond units; 0 stands for not set.
  info_.not_before = time ? FileTimeToQuad(*time) : kelo::sys::CurrentClock().UtcFileTime();
}

// Without a time the end is derived from not-before, so that must be set first. Changing
// not-before later does not move an end already derived.
void CCryptDataCertInfo::SetNotAfter(const FILETIME* time) {
  if (IsBuilt()) return;
  if (time) info_.not_after = FileTimeToQuad(*time);
  else SetNotAfterMonths(kDefaultMonths);
}

void CCryptDataCertInfo::SetNotAfterMonths(int months) {
  if (IsBuilt() || info_.not_before == 0) return;
  FILETIME start = QuadToFileTime(info_.not_before);
  SYSTEMTIME fields{};
  if (!FileTimeToSystemTime(&start, &fields)) return;
  // Only the date goes through the calendar arithmetic; the time of day stays in fields. Six
  // months from 31 August 2023, 10:15, give 29 February 2024, 10:15.
  CSimpleDate date(fields.wYear, fields.wMonth, fields.wDay, 0, 0, 0, CSimpleDate::kMonthDayYear4);
  date.AddMonths(months);
  // 30827 is the last year a SYSTEMTIME can hold. A result beyond it leaves not-after as it was,
  // as does a failed conversion.
  if (!date.IsValid() || date.GetYear() > 30827) return;
  fields.wYear = static_cast<WORD>(date.GetYear());
  fields.wMonth = static_cast<WORD>(date.GetMonth());
  fields.wDay = static_cast<WORD>(date.GetDay());
  FILETIME end{};
  // The weekday in fields is still that of the start date, which does no harm:
  // SystemTimeToFileTime ignores it.
  if (SystemTimeToFileTime(&fields, &end)) info_.not_after = FileTimeToQuad(end);
}

void CCryptDataCertInfo::SetSubject(std::shared_ptr<CCryptDataCertNames> subject) {
  if (!IsBuilt()) subject_ = std::move(subject);
}

void CCryptDataCertInfo::SetIssuer(std::shared_ptr<CCryptDataCertNames> issuer) {
  if (!IsBuilt()) issuer_ = std::move(issuer);
}

void CCryptDataCertInfo::SetSerialNumber(std::shared_ptr<CCryptObjectBlob> serial) {
  if (!IsBuilt()) serial_ = std::move(serial);
}

void CCryptDataCertInfo::SetPublicKeyInfo(std::shared_ptr<CCryptDataPublicKeyInfo> key) {
  if (!IsBuilt()) key_ = std::move(key);
}

void CCryptDataCertInfo::SetExtensions(std::shared_ptr<CCryptDataCertExtensions> extensions) {
  if (!IsBuilt()) extensions_ = std::move(extensions);
}

// The new list is kept, so what a caller adds to it reaches the certificate. Once the part is
// built, null comes back if there was no list.
std::shared_ptr<CCryptDataCertExtensions> CCryptDataCertInfo::GetExtensions() {
  if (!extensions_ && !IsBuilt()) extensions_ = std::make_shared<CCryptDataCertExtensions>();
  return extensions_;
}

DWORD CCryptDataCertInfo::GetStructType() const { return X509_CERT_TO_BE_SIGNED; }

void CCryptDataCertInfo::Build() {
  info_.subject = BytesOf(subject_);
  info_.issuer = BytesOf(issuer_);
  info_.serial.clear();
  if (serial_) {
    std::span<const BYTE> serial = serial_->GetBuffer();
    // Reversed because DER stores integers most significant byte first: a blob of 01 02 03 is
    // stored as 03 02 01.
    info_.serial.assign(serial.rbegin(), serial.rend());
  }
  info_.public_key_info.clear();
  if (key_) {
    std::span<const BYTE> key = key_->GetBuffer();
    info_.public_key_info.assign(key.begin(), key.end());
  }
  info_.extensions.clear();
  // Asking for the list's buffer builds it; an empty result leaves the extensions out altogether.
  if (extensions_ && !extensions_->GetBuffer().empty()) info_.extensions = extensions_->GetExtensions();
  bytes_ = info_.Encode();
}

}  // namespace kelo::crypto::security

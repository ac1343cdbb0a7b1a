#include "platform/crypto/capi/tbs_certificate.h"

#include <algorithm>

#include "platform/crypto/capi/der.h"

namespace kelo::crypto {
namespace {

der::Bytes Copy(std::span<const BYTE> bytes) { return der::Bytes(bytes.begin(), bytes.end()); }

std::optional<std::pair<std::string, der::Bytes>> ReadAlgorithm(const der::Item& item) {
  if (item.tag != der::kSequence) return std::nullopt;
  der::Reader reader(item.contents);
  std::optional<der::Item> oid = reader.Next();
  if (!oid || oid->tag != der::kObjectIdentifier) return std::nullopt;
  der::Bytes parameters;
  if (!reader.AtEnd()) {
    std::optional<der::Item> value = reader.Next();
    if (!value || !reader.AtEnd()) return std::nullopt;
    parameters = Copy(value->whole);
  }
  std::string text = der::ObjectIdentifierText(oid->contents);
  if (text.empty()) return std::nullopt;
  return std::make_pair(std::move(text), std::move(parameters));
}

bool ReadExtensions(std::span<const BYTE> bytes, std::vector<CertificateExtension>* extensions) {
  std::optional<der::Item> list = der::ReadWhole(bytes, der::kSequence);
  if (!list) return false;
  der::Reader reader(list->contents);
  while (!reader.AtEnd()) {
    std::optional<der::Item> entry = reader.Next();
    if (!entry || entry->tag != der::kSequence) return false;
    der::Reader fields(entry->contents);
    std::optional<der::Item> oid = fields.Next();
    if (!oid || oid->tag != der::kObjectIdentifier) return false;
    CertificateExtension extension;
    extension.oid = der::ObjectIdentifierText(oid->contents);
    if (std::optional<der::Item> critical = fields.NextIf(der::kBoolean)) {
      if (critical->contents.size() != 1) return false;
      extension.critical = critical->contents[0] != 0;
    }
    std::optional<der::Item> value = fields.Next();
    if (extension.oid.empty() || !value || value->tag != der::kOctetString || !fields.AtEnd()) return false;
    extension.value = Copy(value->contents);
    extensions->push_back(std::move(extension));
  }
  return true;
}

}  // namespace

std::vector<BYTE> AlgorithmIdentifier(std::string_view algorithm, std::span<const BYTE> parameters) {
  static constexpr BYTE kNull[] = {der::kNull, 0};
  return der::Tlv(der::kSequence,
                  der::Join({der::ObjectIdentifier(algorithm),
                             parameters.empty() ? std::span<const BYTE>(kNull) : parameters}));
}

std::vector<BYTE> EncodeExtensions(std::span<const CertificateExtension> extensions) {
  der::Bytes list;
  for (const CertificateExtension& extension : extensions) {
    der::Bytes entry = der::ObjectIdentifier(extension.oid);
    if (extension.critical) {
      static constexpr BYTE kTrue[] = {der::kBoolean, 1, 0xFF};
      entry.insert(entry.end(), std::begin(kTrue), std::end(kTrue));
    }
    der::AppendTlv(entry, der::kOctetString, extension.value);
    der::AppendTlv(list, der::kSequence, entry);
  }
  return der::Tlv(der::kSequence, list);
}

std::vector<BYTE> TbsCertificate::Encode() const {
  der::Bytes fields;
  if (version != 0) {
    der::Bytes number = der::SmallInteger(static_cast<unsigned>(version));
    der::AppendTlv(fields, der::ContextConstructed(0), number);
  }
  der::Bytes serial_item = der::Integer(serial);
  fields.insert(fields.end(), serial_item.begin(), serial_item.end());
  der::Bytes algorithm = AlgorithmIdentifier(signature_algorithm, signature_parameters);
  der::Bytes validity = der::Tlv(der::kSequence, der::Join({der::Time(not_before), der::Time(not_after)}));
  fields = der::Join({fields, algorithm, issuer, validity, subject, public_key_info, issuer_unique_id,
                      subject_unique_id});
  if (!extensions.empty()) der::AppendTlv(fields, der::ContextConstructed(3), EncodeExtensions(extensions));
  return der::Tlv(der::kSequence, fields);
}

std::optional<TbsCertificate> TbsCertificate::Decode(std::span<const BYTE> bytes) {
  std::optional<der::Item> whole = der::ReadWhole(bytes, der::kSequence);
  if (!whole) return std::nullopt;
  der::Reader reader(whole->contents);
  TbsCertificate tbs;
  tbs.version = 0;
  if (std::optional<der::Item> version = reader.NextIf(der::ContextConstructed(0))) {
    std::optional<der::Item> number = der::ReadWhole(version->contents, der::kInteger);
    if (!number || number->contents.size() != 1 || number->contents[0] > 2) return std::nullopt;
    tbs.version = number->contents[0];
  }
  std::optional<der::Item> serial = reader.Next();
  std::optional<der::Item> algorithm = reader.Next();
  std::optional<der::Item> issuer = reader.Next();
  std::optional<der::Item> validity = reader.Next();
  std::optional<der::Item> subject = reader.Next();
  std::optional<der::Item> key = reader.Next();
  if (!serial || serial->tag != der::kInteger || serial->contents.empty() || !algorithm || !issuer ||
      issuer->tag != der::kSequence || !validity || validity->tag != der::kSequence || !subject ||
      subject->tag != der::kSequence || !key || key->tag != der::kSequence)
    return std::nullopt;
  tbs.serial = Copy(serial->contents);
  std::optional<std::pair<std::string, der::Bytes>> signature = ReadAlgorithm(*algorithm);
  if (!signature) return std::nullopt;
  tbs.signature_algorithm = std::move(signature->first);
  tbs.signature_parameters = std::move(signature->second);
  static constexpr BYTE kNull[] = {der::kNull, 0};
  if (tbs.signature_parameters == der::Bytes(std::begin(kNull), std::end(kNull))) tbs.signature_parameters.clear();
  tbs.issuer = Copy(issuer->whole);
  tbs.subject = Copy(subject->whole);
  tbs.public_key_info = Copy(key->whole);
  der::Reader times(validity->contents);
  std::optional<der::Item> from = times.Next();
  std::optional<der::Item> to = times.Next();
  if (!from || !to || !times.AtEnd()) return std::nullopt;
  std::optional<ULONGLONG> start = der::ReadTime(from->tag, from->contents);
  std::optional<ULONGLONG> end = der::ReadTime(to->tag, to->contents);
  if (!start || !end) return std::nullopt;
  tbs.not_before = *start;
  tbs.not_after = *end;
  if (std::optional<der::Item> id = reader.NextIf(der::ContextPrimitive(1))) tbs.issuer_unique_id = Copy(id->whole);
  else if (std::optional<der::Item> id = reader.NextIf(der::ContextConstructed(1))) tbs.issuer_unique_id = Copy(id->whole);
  if (std::optional<der::Item> id = reader.NextIf(der::ContextPrimitive(2))) tbs.subject_unique_id = Copy(id->whole);
  else if (std::optional<der::Item> id = reader.NextIf(der::ContextConstructed(2))) tbs.subject_unique_id = Copy(id->whole);
  if (std::optional<der::Item> extensions = reader.NextIf(der::ContextConstructed(3))) {
    if (!ReadExtensions(extensions->contents, &tbs.extensions)) return std::nullopt;
  }
  if (!reader.AtEnd()) return std::nullopt;
  return tbs;
}

const CertificateExtension* TbsCertificate::FindExtension(std::string_view oid) const {
  for (const CertificateExtension& extension : extensions)
    if (extension.oid == oid) return &extension;
  return nullptr;
}

std::vector<BYTE> TbsCertificate::SerialLittleEndian() const { return std::vector<BYTE>(serial.rbegin(), serial.rend()); }

std::optional<SignedCertificateParts> SplitCertificate(std::span<const BYTE> bytes) {
  std::optional<der::Item> whole = der::ReadWhole(bytes, der::kSequence);
  if (!whole) return std::nullopt;
  der::Reader reader(whole->contents);
  std::optional<der::Item> tbs = reader.Next();
  std::optional<der::Item> algorithm = reader.Next();
  std::optional<der::Item> signature = reader.Next();
  if (!tbs || tbs->tag != der::kSequence || !algorithm || !signature || signature->tag != der::kBitString ||
      signature->contents.empty() || signature->contents[0] != 0 || !reader.AtEnd())
    return std::nullopt;
  std::optional<std::pair<std::string, der::Bytes>> parsed = ReadAlgorithm(*algorithm);
  if (!parsed) return std::nullopt;
  return SignedCertificateParts{tbs->whole, std::move(parsed->first), std::move(parsed->second),
                                signature->contents.subspan(1)};
}

std::vector<BYTE> AssembleCertificate(std::span<const BYTE> to_be_signed, std::string_view algorithm,
                                      std::span<const BYTE> parameters, std::span<const BYTE> signature) {
  der::Bytes bits{0};
  bits.insert(bits.end(), signature.begin(), signature.end());
  return der::Tlv(der::kSequence, der::Join({to_be_signed, AlgorithmIdentifier(algorithm, parameters),
                                             der::Tlv(der::kBitString, bits)}));
}

}  // namespace kelo::crypto

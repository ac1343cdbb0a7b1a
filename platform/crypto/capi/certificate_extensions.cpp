#include "platform/crypto/capi/certificate_extensions.h"

#include "platform/crypto/capi/der.h"

namespace kelo::crypto {

std::vector<BYTE> EncodeAuthorityKeyId(const AuthorityKeyId& id) {
  der::Bytes fields;
  if (!id.key_id.empty()) der::AppendTlv(fields, der::ContextPrimitive(0), id.key_id);
  if (!id.issuer.empty()) der::AppendTlv(fields, der::ContextConstructed(1), id.issuer);
  if (!id.serial.empty()) der::AppendTlv(fields, der::ContextPrimitive(2), id.serial);
  return der::Tlv(der::kSequence, fields);
}

std::optional<AuthorityKeyId> DecodeAuthorityKeyId(std::span<const BYTE> value) {
  std::optional<der::Item> whole = der::ReadWhole(value, der::kSequence);
  if (!whole) return std::nullopt;
  AuthorityKeyId id;
  der::Reader reader(whole->contents);
  if (std::optional<der::Item> key = reader.NextIf(der::ContextPrimitive(0)))
    id.key_id.assign(key->contents.begin(), key->contents.end());
  if (std::optional<der::Item> issuer = reader.NextIf(der::ContextConstructed(1))) {
    der::Reader inner(issuer->contents);
    std::optional<der::Item> name = inner.Next();
    if (name && name->tag == der::ContextConstructed(4)) name = der::ReadWhole(name->contents, der::kSequence);
    if (!name || name->tag != der::kSequence || !inner.AtEnd()) return std::nullopt;
    id.issuer.assign(name->whole.begin(), name->whole.end());
  }
  if (std::optional<der::Item> serial = reader.NextIf(der::ContextPrimitive(2))) {
    if (serial->contents.empty()) return std::nullopt;
    id.serial.assign(serial->contents.begin(), serial->contents.end());
  }
  if (!reader.AtEnd()) return std::nullopt;
  return id;
}

std::vector<BYTE> EncodeSubjectKeyId(std::span<const BYTE> id) { return der::Tlv(der::kOctetString, id); }

std::optional<std::vector<BYTE>> DecodeSubjectKeyId(std::span<const BYTE> value) {
  std::optional<der::Item> item = der::ReadWhole(value, der::kOctetString);
  if (!item) return std::nullopt;
  return std::vector<BYTE>(item->contents.begin(), item->contents.end());
}

std::vector<BYTE> EncodeKeyUsage(BYTE bits) {
  if (bits == 0) return {der::kBitString, 1, 0};
  BYTE unused = 0;
  while (!(bits & (1u << unused))) ++unused;
  return {der::kBitString, 2, unused, bits};
}

std::optional<BYTE> DecodeKeyUsage(std::span<const BYTE> value) {
  std::optional<der::Item> item = der::ReadWhole(value, der::kBitString);
  if (!item || item->contents.empty() || item->contents[0] > 7) return std::nullopt;
  return item->contents.size() > 1 ? item->contents[1] : BYTE{0};
}

std::vector<BYTE> EncodeBasicConstraints(bool ca) {
  if (!ca) return {der::kSequence, 0};
  return {der::kSequence, 3, der::kBoolean, 1, 0xFF};
}

std::optional<bool> DecodeBasicConstraints(std::span<const BYTE> value) {
  std::optional<der::Item> item = der::ReadWhole(value, der::kSequence);
  if (!item) return std::nullopt;
  der::Reader reader(item->contents);
  bool ca = false;
  if (std::optional<der::Item> flag = reader.NextIf(der::kBoolean)) {
    if (flag->contents.size() != 1) return std::nullopt;
    ca = flag->contents[0] != 0;
  }
  reader.NextIf(der::kInteger);  // a path length, when there is one
  if (!reader.AtEnd()) return std::nullopt;
  return ca;
}

}  // namespace kelo::crypto

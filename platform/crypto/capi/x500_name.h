// X.500 names as text and as DER, in the text form of CertStrToName and
// CertNameToStr with X.500 keys.
//
// Text: relative names separated by "," or ";" (or line breaks), several
// attributes of one relative name joined by "+", each attribute KEY=VALUE.
// Keys are CN, L, O, OU, C, S or ST, STREET, E or EMAIL in any case, or an
// object identifier ("OID.2.5.4.3" or "2.5.4.3"). A value is written in
// double quotes (a quote inside it doubled) or plain (blanks around it are
// dropped). Texts are in the ANSI code page. Values are encoded as
// PrintableString when their characters allow it, else as UTF8String; an
// e-mail address as IA5String. The relative names keep the order of the
// text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/hresult.h"
#include "platform/crypto/capi/crypt_constants.h"

namespace kelo::crypto {

struct NameAttribute {
  std::string oid;
  std::string value;  // ANSI
};
using RelativeName = std::vector<NameAttribute>;

// CRYPT_E_BAD_ENCODE (and *error_at the offset of the fault, when given)
// for a text that is not a name.
HRESULT NameFromText(std::string_view text, std::vector<BYTE>* der, std::size_t* error_at = nullptr);

// CERT_X500_NAME_STR with the flags CERT_NAME_STR_CRLF_FLAG (one attribute
// per line, "\r\n" between them, else ", "), CERT_NAME_STR_SEMICOLON_FLAG
// ("; ") and CERT_NAME_STR_NO_QUOTING_FLAG. Empty for bytes that are no
// name.
std::string NameToText(std::span<const BYTE> der, DWORD flags);
// The same text in UTF-8, from the values' own characters: every letter
// stays, whatever the ANSI page holds.
std::string NameToUtf8Text(std::span<const BYTE> der, DWORD flags);

std::optional<std::vector<RelativeName>> DecodeName(std::span<const BYTE> der);

// The value of the first attribute of the identifier; empty when none.
std::string NameAttributeValue(std::span<const BYTE> der, std::string_view oid);

// What a certificate's name is shown as: its common name, else its unit,
// else its organisation, else its e-mail address, else its first attribute.
std::string SimpleDisplayName(std::span<const BYTE> der);

// The X.500 key of an identifier ("CN"); empty for one without a key.
std::string_view X500KeyOf(std::string_view oid);

}  // namespace kelo::crypto

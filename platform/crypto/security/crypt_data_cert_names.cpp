/*
 * Converts between an encoded X.500 name and separate text fields. The constructor decodes the
 * name to text, one attribute per line, and sorts the values into fields by key. Build goes the
 * other way, joining fields into text and encoding that. It writes common name, locality,
 * organization, unit and country; state, street and email are read but not written.
 */
#include "platform/crypto/security/crypt_data_cert_names.h"

#include <cctype>

#include "platform/crypto/capi/x500_name.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/text/code_page.h"

namespace kelo::crypto::security {
namespace {

// The casts matter: isspace is undefined for negative values, which a plain char above 127 can
// have.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Repeated attributes share one field: units A and B become "A, B".
void AddValue(std::string& field, const std::string& value) {
  if (!field.empty()) field += ", ";
  field += value;
}

}  // namespace

CCryptDataCertNames::CCryptDataCertNames(std::span<const BYTE> encoded_name) {
  // One attribute per line, X.500 keys, no quoting: the text form the
  // fields are read from.
  std::string text =
      NameToText(encoded_name, CERT_X500_NAME_STR | CERT_NAME_STR_CRLF_FLAG | CERT_NAME_STR_NO_QUOTING_FLAG);
  // With the carriage returns gone, a line ends at the line feed alone. This must precede the
  // loop, whose views point into text.
  std::erase(text, '\r');
  std::size_t start = 0;
  // The last line sets end to the text's size and start one past it, which ends the loop. Empty
  // text gives one empty line, skipped for want of an equals sign.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // The value stops before a second equals sign. In "CN=a=b" the signs are at 2 and 4, so the
    // length is 4 - 2 - 1 = 1 and the value is "a".
    const std::size_t second = line.find('=', equals + 1);
    const std::string key = kelo::text::ToUpperAnsi(Trimmed(line.substr(0, equals)));
    const std::string value = Trimmed(line.substr(equals + 1, second == std::string_view::npos
                                                                  ? std::string_view::npos
                                                                  : second - equals - 1));
    // Skipped so that an empty attribute does not add a bare separator to the field.
    if (value.empty()) continue;
    if (key == "CN") AddValue(common_name_, value);
    else if (key == "L") AddValue(locality_, value);
    else if (key == "O") AddValue(organization_, value);
    else if (key == "OU") AddValue(unit_, value);
    else if (key == "C") AddValue(country_, value);
    else if (key == "S" || key == "ST") AddValue(state_, value);
    else if (key == "STREET") AddValue(street_, value);
    else if (key == "E" || key == "EMAIL") AddValue(email_, value);
  }
}

// Ignored once built, so the fields keep matching the encoded bytes.
void CCryptDataCertNames::Set(std::string& field, std::string value) {
  if (IsBuilt()) return;
  field = std::move(value);
}

void CCryptDataCertNames::SetCommonName(std::string value) { Set(common_name_, std::move(value)); }
void CCryptDataCertNames::SetLocality(std::string value) { Set(locality_, std::move(value)); }
void CCryptDataCertNames::SetOrganization(std::string value) { Set(organization_, std::move(value)); }
void CCryptDataCertNames::SetOrganizationalUnit(std::string value) { Set(unit_, std::move(value)); }
void CCryptDataCertNames::SetCountry(std::string value) { Set(country_, std::move(value)); }

void CCryptDataCertNames::Build() {
  std::string text;
  CCipherData::AppendNamePart(text, common_name_, "CN");
  CCipherData::AppendNamePart(text, locality_, "L");
  CCipherData::AppendNamePart(text, organization_, "O");
  CCipherData::AppendNamePart(text, unit_, "OU");
  CCipherData::AppendNamePart(text, country_, "C");
  // With no text, or text that does not encode, the bytes stay empty, and a certificate part then
  // writes an empty name.
  if (text.empty()) return;
  std::vector<BYTE> encoded;
  if (SUCCEEDED(NameFromText(text, &encoded))) bytes_ = std::move(encoded);
}

}  // namespace kelo::crypto::security

#include "platform/crypto/capi/x500_name.h"

#include <cctype>

#include "platform/crypto/capi/der.h"
#include "platform/text/code_page.h"

namespace kelo::crypto {
namespace {

struct KeyEntry {
  std::string_view key;
  std::string_view oid;
};

// The first key of an identifier is the one written.
constexpr KeyEntry kKeys[] = {
    {"CN", oid::kCommonName},
    {"L", oid::kLocalityName},
    {"O", oid::kOrganizationName},
    {"OU", oid::kOrganizationalUnitName},
    {"C", oid::kCountryName},
    {"S", oid::kStateOrProvinceName},
    {"ST", oid::kStateOrProvinceName},
    {"STREET", oid::kStreetAddress},
    {"E", oid::kEmailAddress},
    {"EMAIL", oid::kEmailAddress},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsRdnSeparator(char c) { return c == ',' || c == ';' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string OidOfKey(std::string_view key) {
  std::string upper;
  for (char c : key) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  for (const KeyEntry& entry : kKeys)
    if (entry.key == upper) return std::string(entry.oid);
  std::string_view dotted = key;
  if (upper.rfind("OID.", 0) == 0) dotted.remove_prefix(4);
  if (!der::ObjectIdentifier(dotted).empty()) return std::string(dotted);
  return {};
}

bool IsPrintable(char16_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  static constexpr std::u16string_view kOthers = u" '()+,-./:=?";
  return kOthers.find(c) != std::u16string_view::npos;
}

der::Bytes EncodeValue(std::string_view oid, std::string_view ansi, bool* ok) {
  const std::u16string text = kelo::text::ToUtf16(ansi);
  bool printable = true, ascii = true;
  for (char16_t c : text) {
    printable = printable && IsPrintable(c);
    ascii = ascii && c < 0x80;
  }
  BYTE tag = der::kUtf8String;
  if (oid == oid::kEmailAddress && ascii) tag = der::kIa5String;
  else if (printable) tag = der::kPrintableString;
  else if (oid == oid::kCountryName) *ok = false;  // a country code is printable by definition
  const std::string bytes = tag == der::kUtf8String ? kelo::text::Utf16ToUtf8(text) : std::string(ansi);
  return der::Tlv(tag, std::span<const BYTE>(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
}

std::u16string DecodeBigEndian16(std::span<const BYTE> bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1]));
  return text;
}

std::u16string DecodeBigEndian32(std::span<const BYTE> bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    char32_t c = static_cast<char32_t>(bytes[i]) << 24 | static_cast<char32_t>(bytes[i + 1]) << 16 |
                 static_cast<char32_t>(bytes[i + 2]) << 8 | bytes[i + 3];
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else if (c < 0x10000) {
      text.push_back(static_cast<char16_t>(c));
    } else {
      text.push_back(u'\uFFFD');
    }
  }
  return text;
}

std::optional<std::u16string> DecodeValueUtf16(const der::Item& value) {
  std::string_view bytes(reinterpret_cast<const char*>(value.contents.data()), value.contents.size());
  switch (value.tag) {
    case der::kPrintableString:
    case der::kIa5String:
    case der::kUtf8String:
    case der::kTeletexString:
      // Teletex values are read as UTF-8, as the platform's name decoding does.
      return kelo::text::Utf8ToUtf16(bytes);
    case der::kBmpString:
      return DecodeBigEndian16(value.contents);
    case der::kUniversalString:
      return DecodeBigEndian32(value.contents);
    default:
      return std::nullopt;
  }
}

// The value in the ANSI code page, or in UTF-8.
std::optional<std::string> DecodeValue(const der::Item& value, bool utf8) {
  std::optional<std::u16string> wide = DecodeValueUtf16(value);
  if (!wide) return std::nullopt;
  return utf8 ? kelo::text::Utf16ToUtf8(*wide) : kelo::text::FromUtf16(*wide);
}

bool NeedsQuotes(std::string_view value) {
  if (value.empty() || IsBlank(value.front()) || IsBlank(value.back())) return true;
  return value.find_first_of(",+=\"\r\n<>#;") != std::string_view::npos;
}

std::string Quoted(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

class NameParser {
 public:
  explicit NameParser(std::string_view text) : text_(text) {}

  HRESULT Parse(der::Bytes* name, std::size_t* error_at) {
    der::Bytes rdns;
    SkipBlanks();
    while (at_ < text_.size()) {
      der::Bytes rdn;
      for (;;) {
        der::Bytes attribute;
        if (!ParseAttribute(&attribute)) return Fail(error_at);
        rdn.insert(rdn.end(), attribute.begin(), attribute.end());
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == '+') {
          ++at_;
          continue;
        }
        break;
      }
      der::AppendTlv(rdns, der::kSet, rdn);
      if (at_ < text_.size()) {
        if (!IsRdnSeparator(text_[at_])) return Fail(error_at);
        while (at_ < text_.size() && (IsRdnSeparator(text_[at_]) || IsBlank(text_[at_]))) ++at_;
      }
    }
    if (rdns.empty()) return Fail(error_at);
    *name = der::Tlv(der::kSequence, rdns);
    return S_OK;
  }

 private:
  HRESULT Fail(std::size_t* error_at) {
    if (error_at) *error_at = at_;
    return CRYPT_E_BAD_ENCODE;
  }

  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }

  bool ParseAttribute(der::Bytes* attribute) {
    const std::size_t equals = text_.find('=', at_);
    if (equals == std::string_view::npos) return false;
    const std::string oid = OidOfKey(Trim(text_.substr(at_, equals - at_)));
    if (oid.empty()) return false;
    at_ = equals + 1;
    SkipBlanks();
    std::string value;
    if (at_ < text_.size() && text_[at_] == '"') {
      ++at_;
      for (;;) {
        if (at_ >= text_.size()) return false;
        if (text_[at_] == '"') {
          if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
            value += '"';
            at_ += 2;
            continue;
          }
          ++at_;
          break;
        }
        value += text_[at_++];
      }
    } else {
      const std::size_t start = at_;
      while (at_ < text_.size() && !IsRdnSeparator(text_[at_]) && text_[at_] != '+') ++at_;
      value = std::string(Trim(text_.substr(start, at_ - start)));
    }
    bool ok = true;
    der::Bytes encoded_value = EncodeValue(oid, value, &ok);
    if (!ok) return false;
    *attribute = der::Tlv(der::kSequence, der::Join({der::ObjectIdentifier(oid), encoded_value}));
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

HRESULT NameFromText(std::string_view text, std::vector<BYTE>* der, std::size_t* error_at) {
  return NameParser(text).Parse(der, error_at);
}

namespace {

// The attributes' values in the ANSI code page, or in UTF-8.
std::optional<std::vector<RelativeName>> DecodeNameIn(std::span<const BYTE> bytes, bool utf8) {
  std::optional<der::Item> name = der::ReadWhole(bytes, der::kSequence);
  if (!name) return std::nullopt;
  std::vector<RelativeName> rdns;
  der::Reader reader(name->contents);
  while (!reader.AtEnd()) {
    std::optional<der::Item> set = reader.Next();
    if (!set || set->tag != der::kSet) return std::nullopt;
    RelativeName rdn;
    der::Reader attributes(set->contents);
    while (!attributes.AtEnd()) {
      std::optional<der::Item> pair = attributes.Next();
      if (!pair || pair->tag != der::kSequence) return std::nullopt;
      der::Reader fields(pair->contents);
      std::optional<der::Item> type = fields.Next();
      std::optional<der::Item> value = fields.Next();
      if (!type || type->tag != der::kObjectIdentifier || !value || !fields.AtEnd()) return std::nullopt;
      std::string oid = der::ObjectIdentifierText(type->contents);
      std::optional<std::string> text = DecodeValue(*value, utf8);
      if (oid.empty() || !text) return std::nullopt;
      rdn.push_back({std::move(oid), std::move(*text)});
    }
    rdns.push_back(std::move(rdn));
  }
  return rdns;
}

std::string NameToTextIn(std::span<const BYTE> der, DWORD flags, bool utf8) {
  std::optional<std::vector<RelativeName>> rdns = DecodeNameIn(der, utf8);
  if (!rdns) return {};
  const char* separator = (flags & CERT_NAME_STR_CRLF_FLAG)        ? "\r\n"
                          : (flags & CERT_NAME_STR_SEMICOLON_FLAG) ? "; "
                                                                   : ", ";
  const bool quote = !(flags & CERT_NAME_STR_NO_QUOTING_FLAG);
  std::string text;
  for (const RelativeName& rdn : *rdns) {
    for (std::size_t i = 0; i < rdn.size(); ++i) {
      if (!text.empty()) text += i == 0 ? separator : " + ";
      std::string_view key = X500KeyOf(rdn[i].oid);
      text += key.empty() ? "OID." + rdn[i].oid : std::string(key);
      text += '=';
      text += quote && NeedsQuotes(rdn[i].value) ? Quoted(rdn[i].value) : rdn[i].value;
    }
  }
  return text;
}

}  // namespace

std::optional<std::vector<RelativeName>> DecodeName(std::span<const BYTE> der) { return DecodeNameIn(der, false); }

std::string NameToText(std::span<const BYTE> der, DWORD flags) { return NameToTextIn(der, flags, false); }

std::string NameToUtf8Text(std::span<const BYTE> der, DWORD flags) { return NameToTextIn(der, flags, true); }

std::string NameAttributeValue(std::span<const BYTE> der, std::string_view oid) {
  std::optional<std::vector<RelativeName>> rdns = DecodeName(der);
  if (!rdns) return {};
  for (const RelativeName& rdn : *rdns)
    for (const NameAttribute& attribute : rdn)
      if (attribute.oid == oid) return attribute.value;
  return {};
}

std::string SimpleDisplayName(std::span<const BYTE> der) {
  for (std::string_view oid :
       {oid::kCommonName, oid::kOrganizationalUnitName, oid::kOrganizationName, oid::kEmailAddress}) {
    std::string value = NameAttributeValue(der, oid);
    if (!value.empty()) return value;
  }
  std::optional<std::vector<RelativeName>> rdns = DecodeName(der);
  if (rdns && !rdns->empty() && !rdns->front().empty()) return rdns->front().front().value;
  return {};
}

std::string_view X500KeyOf(std::string_view oid) {
  for (const KeyEntry& entry : kKeys)
    if (entry.oid == oid) return entry.key;
  return {};
}

}  // namespace kelo::crypto

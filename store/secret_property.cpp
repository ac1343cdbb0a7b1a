#include "store/secret_property.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/crypto/secret_seal.h"
#include "platform/text/code_page.h"

namespace kelo::store {

using kelo::storage::spfSecure;
using kelo::corelib::CKeloProperty;

namespace {

// The sealed secret is the UTF-8 form of the property's text, so that
// sealing never loses a character that the ANSI code page lacks.
constexpr std::string_view kSealedPrefix = "sealed:";
constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

std::string SealedText(const std::vector<BYTE>& sealed) {
  std::string text(kSealedPrefix);
  for (BYTE byte : sealed) {
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0x0F]);
  }
  return text;
}

std::optional<std::vector<BYTE>> SealedBytes(std::string_view text) {
  text.remove_prefix(kSealedPrefix.size());
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<BYTE> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t at = 0; at < text.size(); at += 2) {
    int high = HexValue(text[at]), low = HexValue(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<BYTE>(high << 4 | low));
  }
  return bytes;
}

// The property's value as text (a PIN may have been kept as a number);
// nullopt when it holds nothing that reads as text.
std::optional<std::u16string> ValueText(const CKeloProperty& property) {
  CComVariant value = property.GetValue();
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return std::u16string();
  if (value.vt != VT_BSTR && FAILED(value.ChangeType(VT_BSTR))) return std::nullopt;
  return value.bstrVal != nullptr ? std::u16string(value.bstrVal) : std::u16string();
}

bool IsSealed(std::u16string_view text) {
  return text.size() >= kSealedPrefix.size() &&
         std::equal(kSealedPrefix.begin(), kSealedPrefix.end(), text.begin(),
                    [](char a, char16_t b) { return static_cast<char16_t>(a) == b; });
}

std::optional<std::string> Open(std::u16string_view text) {
  if (!IsSealed(text)) return kelo::text::FromUtf16(text);
  std::optional<std::vector<BYTE>> sealed = SealedBytes(kelo::text::Utf16ToUtf8(text));
  if (!sealed) return std::nullopt;
  std::optional<std::string> secret = kelo::crypto::UnprotectSecret(*sealed, kelo::crypto::SealKey::kInstallation);
  if (!secret) return std::nullopt;
  return kelo::text::Utf8ToAnsi(*secret);
}

bool MarkSecure(const CKeloProperty& property) {
  const ULONG flags = property.GetFlags();
  return (flags & spfSecure) != 0 || property.SetFlags(flags | spfSecure);
}

bool WriteSealed(const CKeloProperty& property, std::u16string_view secret, bool notify) {
  std::optional<std::vector<BYTE>> sealed =
      kelo::crypto::ProtectSecret(kelo::text::Utf16ToUtf8(secret), kelo::crypto::SealKey::kInstallation);
  if (!sealed) return false;
  return property.SetValueString(SealedText(*sealed).c_str(), notify, true) && MarkSecure(property);
}

}  // namespace

bool IsSealedSecretText(const CString& text) {
  return std::string_view(text.GetString()).substr(0, kSealedPrefix.size()) == kSealedPrefix;
}

std::optional<std::string> OpenSecretText(const CString& text) { return Open(text.ToUtf16()); }

std::optional<std::string> ReadSecretProperty(const CKeloProperty& property) {
  if (!property.IsValid()) return std::string();
  std::optional<std::u16string> text = ValueText(property);
  if (!text) return std::nullopt;
  return Open(*text);
}

bool WriteSecretProperty(const CKeloProperty& property, LPCSTR text, bool notify, bool force) {
  if (text == nullptr || !property.IsValid()) return false;
  if (!force && property.HasValue()) return SealClearSecret(property);
  return WriteSealed(property, CString(text).ToUtf16(), notify);
}

bool SealClearSecret(const CKeloProperty& property) {
  if (!property.IsValid()) return true;
  std::optional<std::u16string> text = ValueText(property);
  if (!text) return false;
  if (text->empty()) return true;
  if (IsSealed(*text)) return MarkSecure(property);
  return WriteSealed(property, *text, false);
}

}  // namespace kelo::store

/*
 * Cuts a unit of stream data into its line and fields, finds keywords in it, and stores field
 * texts as typed values or 32-bit samples. The functions share no state. The setters trim the text
 * first and return false without touching the map when it gives no value, so an earlier entry
 * under the key stays.
 */
#include "parsers/stream/line_text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "parsers/framework/whole_sample.h"
#include "parsers/stream/token_stream.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/variant.h"

namespace kelo::parsers::stream {

namespace {

// The detour through unsigned char is required: tolower is undefined for negative values, which
// bytes above 0x7F have where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Compares a.size() characters without checking b, so both views must have the same length, as
// FindNoCase ensures.
bool EqualNoCase(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Every occurrence's position in turn, until `accept` takes one.
template <class Accept>
bool FindNoCase(std::string_view text, std::string_view keyword, Accept accept) {
  // An empty keyword is never found. This also protects ContainsWordNoCase, whose callback calls
  // front() and back() on the keyword.
  if (keyword.empty() || keyword.size() > text.size()) return false;
  for (std::size_t at = 0; at + keyword.size() <= text.size(); ++at) {
    if (EqualNoCase(text.substr(at, keyword.size()), keyword) && accept(at)) return true;
  }
  return false;
}

}  // namespace

std::string LineOf(const char* data, unsigned length) {
  if (data == nullptr) return {};
  // The search is bounded by the length, so the data need no terminating NUL, and NUL bytes before
  // the line feed stay in the line.
  const char* line_feed = static_cast<const char*>(std::memchr(data, '\n', length));
  return std::string(data, line_feed != nullptr ? static_cast<std::size_t>(line_feed - data) : length);
}

bool IsControlChar(BYTE byte) { return byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0); }

bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x80) return std::isalpha(byte) != 0;
  // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the Latin-1 letters.
  return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
}

bool ContainsNoCase(std::string_view text, std::string_view keyword) {
  return FindNoCase(text, keyword, [](std::size_t) { return true; });
}

bool ContainsWordNoCase(std::string_view text, std::string_view keyword) {
  // A rejected occurrence does not end the search: for "OK" in "FULLOK OK" the one at 4 fails on
  // the L before it, and the one at 7 counts. Digits do not block, so "OK2" contains the word
  // "OK".
  return FindNoCase(text, keyword, [&](std::size_t at) {
    const std::size_t after = at + keyword.size();
    const bool open_before = !IsLetter(keyword.front()) || at == 0 || !IsLetter(text[at - 1]);
    const bool open_after = !IsLetter(keyword.back()) || after == text.size() || !IsLetter(text[after]);
    return open_before && open_after;
  });
}

// Empty fields count: "a;b;" has an empty field 2 and no field 3, and an empty text still has an
// empty field 0.
std::optional<std::string> FieldAt(std::string_view text, char separator, std::size_t index) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t found = text.find(separator, begin);
    if (found == std::string_view::npos) return std::nullopt;
    begin = found + 1;
  }
  const std::size_t end = text.find(separator, begin);
  return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

bool SetValueFromText(CProcessValueMap& values, int key, const std::string& text, VARTYPE type, LCID locale) {
  const std::string trimmed = TrimmedText(text);
  if (trimmed.empty()) return false;
  CComVariant source(trimmed.c_str());
  if (type == VT_BSTR) {
    values.Set(key, source);
    return true;
  }
  CComVariant typed;
  if (FAILED(VariantChangeTypeEx(&typed, &source, locale, 0, type))) return false;
  values.Set(key, typed);
  return true;
}

bool SetIntegerSample(CSensorsValueMap& samples, const char* key, const std::string& text) {
  const std::string trimmed = TrimmedText(text);
  char* end = nullptr;
  // "12.7" reads as 12. A number too long for 64 bits saturates, and the range check below then
  // rejects it.
  const long long value = std::strtoll(trimmed.c_str(), &end, 10);
  if (end == trimmed.c_str() || value == -1) return false;
  if (value < -2147483648LL || value > 2147483647LL) return false;
  // Negative samples are stored as their 32-bit pattern: -5 becomes 4294967291.
  samples.Set(key, static_cast<ULONG>(value));
  return true;
}

bool SetScaledSample(CSensorsValueMap& samples, const char* key, const std::string& text, double factor, LCID locale) {
  const std::string trimmed = TrimmedText(text);
  if (trimmed.empty()) return false;
  CComVariant source(trimmed.c_str());
  CComVariant number;
  if (FAILED(VariantChangeTypeEx(&number, &source, locale, 0, VT_R8))) return false;
  const double value = kelo::parsers::WholeSample(number.dblVal * factor, kelo::parsers::kDoubleReading);
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(value > -2147483648.0 && value < 2147483648.0)) return false;
  // The step through LONG is needed because converting a negative double straight to an unsigned
  // type is undefined.
  samples.Set(key, static_cast<ULONG>(static_cast<LONG>(value)));
  return true;
}

}  // namespace kelo::parsers::stream

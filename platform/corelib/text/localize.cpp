#include "platform/corelib/text/localize.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text/code_page.h"

namespace kelo::corelib {

namespace {

// Without a display to ask, the screen counts as the standard 96 pixels per inch.
constexpr int kPixelsPerInch = 96;

struct Culture {
  const char* code;
  const char* name;
};

constexpr Culture kCultures[] = {
    {"DAN", "da-DK"}, {"DEU", "de-DE"}, {"ENG", "en-GB"}, {"FIN", "fi-FI"}, {"FRA", "fr-FR"},
    {"HUN", "hu-HU"}, {"ITA", "it-IT"}, {"NLD", "nl-NL"}, {"NOR", "no-NO"}, {"POL", "pl-PL"},
    {"POR", "pt-PT"}, {"RUS", "ru-RU"}, {"SPA", "es-ES"}, {"SWE", "sv-SE"}, {"TUR", "tr-TR"},
};

int MulDiv(int number, int numerator, int denominator) {
  long long product = static_cast<long long>(number) * numerator;
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

std::u16string Widen(const char* text, int length, UINT codePage, bool* ok) {
  *ok = true;
  if (length == 0) return {};
  int n = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
  if (n <= 0) return *ok = false, std::u16string();
  std::u16string wide(static_cast<size_t>(n), u'\0');
  if (MultiByteToWideChar(codePage, 0, text, length, wide.data(), n) != n) *ok = false;
  return wide;
}

std::string Narrow(const OLECHAR* text, int length, UINT codePage, bool* ok) {
  *ok = true;
  if (length == 0) return {};
  int n = WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return *ok = false, std::string();
  std::string narrow(static_cast<size_t>(n), '\0');
  if (WideCharToMultiByte(codePage, 0, text, length, narrow.data(), n, nullptr, nullptr) != n) *ok = false;
  return narrow;
}

}  // namespace

std::unique_ptr<OLECHAR[]> CLocalize::ToWide(LPCSTR text, UINT codePage) {
  if (text == nullptr) return nullptr;
  bool ok = false;
  std::u16string wide = Widen(text, static_cast<int>(std::strlen(text)), codePage, &ok);
  if (!ok) return nullptr;
  auto buffer = std::make_unique<OLECHAR[]>(wide.size() + 1);
  std::memcpy(buffer.get(), wide.c_str(), (wide.size() + 1) * sizeof(OLECHAR));
  return buffer;
}

std::unique_ptr<char[]> CLocalize::FromWide(UINT codePage, LPCOLESTR text) {
  if (text == nullptr) return nullptr;
  bool ok = false;
  std::string narrow =
      Narrow(text, static_cast<int>(std::char_traits<OLECHAR>::length(text)), codePage, &ok);
  if (!ok) return nullptr;
  auto buffer = std::make_unique<char[]>(narrow.size() + 1);
  std::memcpy(buffer.get(), narrow.c_str(), narrow.size() + 1);
  return buffer;
}

CString CLocalize::ConvertCodePage(const CString& text, UINT fromCodePage, UINT toCodePage) {
  bool ok = false;
  std::u16string wide = Widen(static_cast<LPCSTR>(text), text.GetLength(), fromCodePage, &ok);
  if (!ok) return CString();
  std::string narrow = Narrow(wide.data(), static_cast<int>(wide.size()), toCodePage, &ok);
  if (!ok) return CString();
  return CString(narrow.c_str(), static_cast<int>(narrow.size()));
}

CComBSTR CLocalize::ToBstr(LPCSTR text, UINT codePage) {
  if (text == nullptr) return CComBSTR();
  bool ok = false;
  std::u16string wide = Widen(text, static_cast<int>(std::strlen(text)), codePage, &ok);
  if (!ok) return CComBSTR();
  return CComBSTR(static_cast<int>(wide.size()), wide.c_str());
}

int CLocalize::GetWideLength(LPCSTR text, UINT codePage) {
  if (text == nullptr || *text == '\0') return 0;
  int n = MultiByteToWideChar(codePage, 0, text, static_cast<int>(std::strlen(text)), nullptr, 0);
  return n > 0 ? n : 0;
}

char CLocalize::Utf8ToLatin1Char(const BYTE* bytes, int mode) {
  if (bytes == nullptr) return '?';
  if (mode == 1) return static_cast<char>(bytes[0]);
  if (mode != 2) return '?';
  if (bytes[0] == 0xC2 && bytes[1] == 0xA0) return ' ';
  if (bytes[0] == 0xC2 && bytes[1] >= 0xA1 && bytes[1] <= 0xBF) return static_cast<char>(bytes[1]);
  if (bytes[0] == 0xC3 && bytes[1] >= 0x80 && bytes[1] <= 0xBF) return static_cast<char>(bytes[1] + 0x40);
  return '?';
}

CString CLocalize::GetCultureName(LPCSTR languageCode) {
  if (languageCode == nullptr) return CString();
  for (const Culture& culture : kCultures)
    if (std::strcmp(culture.code, languageCode) == 0) return CString(culture.name);
  return CString();
}

int CLocalize::PixelsToPoints(int pixels) { return std::abs(MulDiv(pixels, 72, kPixelsPerInch)); }

int CLocalize::PointsToPixels(int points) { return -MulDiv(points, kPixelsPerInch, 72); }

}  // namespace kelo::corelib

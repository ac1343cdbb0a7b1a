#include "stg/property_code_page.h"

#ifdef KELO_PROP_USE_CODE_PAGES
#include "text/code_page.h"

#endif

namespace kelo::stg::detail {

#ifdef KELO_PROP_USE_CODE_PAGES

UINT PropAnsiCodePage() { return GetACP(); }

bool IsSupportedCodePage(UINT codePage) {
  return codePage == kCodePageUnicode || IsValidCodePage(codePage);
}

bool PropBytesToWide(UINT codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  if (bytes.empty()) return IsSupportedCodePage(codePage);
  int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n) == n;
}

bool PropWideToBytes(UINT codePage, std::u16string_view text, std::string& out) {
  out.clear();
  if (text.empty()) return IsSupportedCodePage(codePage);
  int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                             nullptr, nullptr) == n;
}

#else

// Until the text layer is built: the pages a record file meets in practice,
// converted as Windows converts them.
namespace {

constexpr UINT kWindows1252 = 1252;
constexpr UINT kLatin1 = 28591;
constexpr UINT kAscii = 20127;
constexpr UINT kUtf8 = 65001;

// 0x80..0x9F of Windows-1252; the five undefined bytes map to the C1 controls.
constexpr char16_t k1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ByteToWide(UINT codePage, unsigned char b) {
  if (codePage == kAscii && b >= 0x80) return u'?';
  if (codePage == kWindows1252 && b >= 0x80 && b < 0xA0) return k1252High[b - 0x80];
  return b;
}

char WideToByte(UINT codePage, char16_t c) {
  if (c < 0x80) return static_cast<char>(c);
  if (codePage == kAscii) return '?';
  if (codePage == kWindows1252) {
    for (int i = 0; i < 32; ++i)
      if (k1252High[i] == c) return static_cast<char>(0x80 + i);
    if (c >= 0x80 && c < 0xA0) return '?';
  }
  return c <= 0xFF ? static_cast<char>(c) : '?';
}

void Utf8ToWide(std::string_view s, std::u16string& out) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
}

void WideToUtf8(std::u16string_view s, std::string& out) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

}  // namespace

UINT PropAnsiCodePage() { return kWindows1252; }

bool IsSupportedCodePage(UINT codePage) {
  return codePage == kCodePageUnicode || codePage == kWindows1252 || codePage == kLatin1 ||
         codePage == kAscii || codePage == kUtf8;
}

bool PropBytesToWide(UINT codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  if (!IsSupportedCodePage(codePage) || codePage == kCodePageUnicode) return false;
  if (codePage == kUtf8) {
    Utf8ToWide(bytes, out);
    return true;
  }
  for (char b : bytes) out.push_back(ByteToWide(codePage, static_cast<unsigned char>(b)));
  return true;
}

bool PropWideToBytes(UINT codePage, std::u16string_view text, std::string& out) {
  out.clear();
  if (!IsSupportedCodePage(codePage) || codePage == kCodePageUnicode) return false;
  if (codePage == kUtf8) {
    WideToUtf8(text, out);
    return true;
  }
  for (char16_t c : text) out.push_back(WideToByte(codePage, c));
  return true;
}

#endif

}  // namespace kelo::stg::detail

/*
 * Converts text between byte code pages and UTF-16 behind Windows-style functions and simpler
 * string helpers. A call first resolves the selector values (CP_ACP and its kin) to a real page,
 * checks that the page is convertible, and then lets Decode or Encode choose between UTF-8, a
 * built-in table and iconv. The process's page and the single-byte fallback are shared atomics,
 * while a thread may carry its own page that overrides the process's. The Windows-style functions
 * report failure as 0 with a last error; the helpers return an empty string instead.
 */
#include "platform/text/code_page.h"

#include <atomic>
#include <cstring>
#include <optional>

#include "platform/text/codecs.h"
#include "platform/text/process_code_page.h"
#include "platform/text/last_error_hook.h"

namespace kelo::text {
namespace {

// Atomic because a setter may run while other threads convert. A conversion resolves its page once
// at the start, so a change does not affect one under way.
std::atomic<UINT> g_ansiCodePage{kCodePageWindows1252};
std::atomic<UINT> g_singleByteFallback{kCodePageWindows1252};
// Zero: the thread follows the process's page.
thread_local UINT t_threadAnsiCodePage = 0;

UINT Resolve(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_THREAD_ACP) return GetACP();
  if (codePage == CP_OEMCP) return GetOEMCP();
  return codePage;
}

// Whether we convert this page: ours, or one iconv knows. UTF-16 is no byte
// page for these functions, as on Windows.
bool Convertible(UINT codePage) {
  // Refused before iconv is asked, since IconvKnows accepts whatever page iconv can open.
  if (codePage == kCodePageUtf16 || codePage == 1201 || codePage == 12000 || codePage == 12001) return false;
  return codePage == CP_UTF8 || detail::SingleByteTable(codePage) || detail::IconvKnows(codePage);
}

// An empty optional means failure, which is distinct from an empty text. The table branch cannot
// fail, as each of the 256 byte values has an entry, so strict has no effect there.
std::optional<std::u16string> Decode(UINT codePage, std::string_view bytes, bool strict) {
  if (codePage == CP_UTF8) return detail::DecodeUtf8(bytes, strict);
  if (const char16_t* table = detail::SingleByteTable(codePage)) {
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = table[static_cast<unsigned char>(bytes[i])];
    return out;
  }
  return detail::DecodeIconv(codePage, bytes, strict);
}

// Sets *usedDefault but does not clear it, so callers start with false. Strictness reaches the
// UTF-8 branch alone; the other two substitute the replacement and report it through the flag.
std::optional<std::string> Encode(UINT codePage, std::u16string_view text, bool strict, char replacement,
                                  bool* usedDefault) {
  if (codePage == CP_UTF8) return detail::EncodeUtf8(text, strict);
  if (const char16_t* table = detail::SingleByteTable(codePage)) {
    std::string out(text.size(), '\0');
    // Counts bytes written apart from units read, because a surrogate pair shrinks to one byte:
    // "A" plus a pair is three units and gives two bytes.
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      int b = detail::SingleByteOf(table, text[i]);
      if (b < 0) {
        *usedDefault = true;
        // A surrogate pair is one character, so one replacement.
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
          ++i;
        out[n++] = replacement;
      } else {
        out[n++] = static_cast<char>(b);
      }
    }
    out.resize(n);
    return out;
  }
  return detail::EncodeIconv(codePage, text, std::string_view(&replacement, 1), usedDefault);
}

// The Windows length conventions shared by both directions: 0 and failure
// set the last error.
template <typename Char>
bool SourceLength(const Char* source, int& length) {
  // Rewrites length in place, so later code sees a real count: "ab" with -1 becomes 3, terminator
  // included. It must run before the length is cast to an unsigned size, where -1 would become
  // huge.
  if (!source || length == 0 || length < -1) {
    detail::ReportError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (length == -1) length = static_cast<int>(std::char_traits<Char>::length(source)) + 1;
  return true;
}

// Gets the finished conversion, so a buffer that is too small is left untouched rather than partly
// filled. A size query returns before output is used, which may then be null.
template <typename Char>
int Deliver(const std::basic_string<Char>& converted, Char* output, int outputLength) {
  if (converted.size() > static_cast<std::size_t>(INT32_MAX)) {
    detail::ReportError(ERROR_ARITHMETIC_OVERFLOW);
    return 0;
  }
  int n = static_cast<int>(converted.size());
  if (outputLength == 0) return n;
  if (n > outputLength) {
    detail::ReportError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(output, converted.data(), converted.size() * sizeof(Char));
  return n;
}

}  // namespace

bool SetAnsiCodePage(UINT codePage) {
  // The selectors are refused because GetACP must answer a real page: a stored CP_ACP would make
  // Resolve yield 0 instead of a page.
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || !Convertible(codePage))
    return false;
  g_ansiCodePage = codePage;
  return true;
}

// A page missing from this list counts as single-byte even if it cannot be converted, which is why
// SetSingleByteAnsiCodePage also tests Convertible.
bool IsMultiByteCodePage(UINT codePage) {
  switch (codePage) {
    case 932: case 936: case 949: case 950: case 1361: case 20932: case 51932:
    case 51949: case 54936: case 65000: case CP_UTF8: return true;
    default: return false;
  }
}

bool SetSingleByteAnsiCodePage(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || IsMultiByteCodePage(codePage) ||
      !Convertible(codePage))
    return false;
  g_singleByteFallback = codePage;
  return true;
}

UINT SingleByteAnsiCodePage() {
  // Reads the process's page rather than GetACP, so a thread's override does not influence the
  // result.
  const UINT process = g_ansiCodePage.load();
  return IsMultiByteCodePage(process) ? g_singleByteFallback.load() : process;
}

std::string SingleByteFormOf(std::string_view ansi) {
  const UINT process = GetACP();
  if (!IsMultiByteCodePage(process)) return std::string(ansi);
  // Strict, so malformed text comes back unchanged instead of with U+FFFD in it.
  const std::optional<std::u16string> wide = Decode(process, ansi, true);
  if (!wide) return std::string(ansi);
  bool lacking = false;
  const std::optional<std::string> bytes = Encode(SingleByteAnsiCodePage(), *wide, true, '?', &lacking);
  // One character without a place in the single-byte page keeps the whole text as it was, so '?'
  // never reaches the result. With a UTF-8 process and 1252 as fallback, the bytes C3 A9 become
  // E9.
  return bytes && !lacking ? *bytes : std::string(ansi);
}

UINT ProcessAnsiCodePage() { return g_ansiCodePage.load(); }

// Takes a copy of the page at this moment; later calls of the setters do not reach this thread.
void UseSingleByteAnsiCodePageInThisThread() { t_threadAnsiCodePage = SingleByteAnsiCodePage(); }

std::u16string ToUtf16(std::string_view bytes, UINT codePage) {
  UINT page = Resolve(codePage);
  if (!Convertible(page)) return {};
  // An empty result may mean empty input, an unconvertible page or a failed conversion; no error
  // is reported here.
  return Decode(page, bytes, false).value_or(std::u16string());
}

std::string FromUtf16(std::u16string_view text, UINT codePage) {
  UINT page = Resolve(codePage);
  if (!Convertible(page)) return {};
  bool used = false;
  return Encode(page, text, false, '?', &used).value_or(std::string());
}

std::u16string Utf8ToUtf16(std::string_view utf8) { return ToUtf16(utf8, CP_UTF8); }
std::string Utf16ToUtf8(std::u16string_view text) { return FromUtf16(text, CP_UTF8); }
// CP_ACP is resolved in the calling thread, so the same bytes can read differently in a thread
// with its own page.
std::string AnsiToUtf8(std::string_view ansi) { return Utf16ToUtf8(ToUtf16(ansi, CP_ACP)); }
std::string Utf8ToAnsi(std::string_view utf8) { return FromUtf16(Utf8ToUtf16(utf8), CP_ACP); }

}  // namespace kelo::text

using namespace kelo::text;

UINT GetACP() { return t_threadAnsiCodePage != 0 ? t_threadAnsiCodePage : g_ansiCodePage.load(); }

UINT GetOEMCP() { return kCodePageOem850; }

BOOL IsValidCodePage(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP) return FALSE;
  return Convertible(codePage) ? TRUE : FALSE;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, char16_t* output,
                        int outputLength) {
  UINT page = Resolve(codePage);
  if (!Convertible(page)) {
    detail::ReportError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Flags are checked for UTF-8 only; with other pages unknown ones are ignored.
  if (page == CP_UTF8 && (flags & ~MB_ERR_INVALID_CHARS) != 0) {
    detail::ReportError(ERROR_INVALID_FLAGS);
    return 0;
  }
  if (!SourceLength(source, sourceLength)) return 0;
  if (outputLength < 0 || (outputLength > 0 && !output)) {
    detail::ReportError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto wide = Decode(page, std::string_view(source, static_cast<std::size_t>(sourceLength)),
                     (flags & MB_ERR_INVALID_CHARS) != 0);
  if (!wide) {
    detail::ReportError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return Deliver(*wide, output, outputLength);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* source, int sourceLength, char* output,
                        int outputLength, const char* defaultChar, BOOL* usedDefault) {
  UINT page = Resolve(codePage);
  if (!Convertible(page)) {
    detail::ReportError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (page == CP_UTF8) {
    if ((flags & ~WC_ERR_INVALID_CHARS) != 0) {
      detail::ReportError(ERROR_INVALID_FLAGS);
      return 0;
    }
    // UTF-8 can encode every character, so asking for a default character is an error, as on
    // Windows.
    if (defaultChar || usedDefault) {
      detail::ReportError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  if (!SourceLength(source, sourceLength)) return 0;
  if (outputLength < 0 || (outputLength > 0 && !output)) {
    detail::ReportError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool used = false;
  auto bytes = Encode(page, std::u16string_view(source, static_cast<std::size_t>(sourceLength)),
                      (flags & WC_ERR_INVALID_CHARS) != 0, defaultChar ? *defaultChar : '?', &used);
  if (!bytes) {
    detail::ReportError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  // Written before Deliver, so the caller learns of replacements even from a size query or when
  // the buffer is too small.
  if (usedDefault) *usedDefault = used ? TRUE : FALSE;
  return Deliver(*bytes, output, outputLength);
}

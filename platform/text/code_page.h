// Conversions between the byte code pages and UTF-16, as Windows performs
// them. The process has one "ANSI" code page (Windows-1252 unless set
// otherwise) and the OEM code page 850.
//
// Lengths follow the Windows rules: a source length of -1 means a
// zero-terminated source whose terminator is converted and counted; an
// output size of 0 asks for the size needed; an output that is too small
// answers 0 with ERROR_INSUFFICIENT_BUFFER as the thread's last error.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/winerror.h"
#include "platform/base/wintypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_PRECOMPOSED = 0x00000001;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

// Bytes → UTF-16. Invalid UTF-8 becomes U+FFFD, one per maximal invalid
// run, unless MB_ERR_INVALID_CHARS asks for failure instead
// (ERROR_NO_UNICODE_TRANSLATION).
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength,
                        char16_t* output, int outputLength);

// UTF-16 → bytes. A character the code page lacks becomes `defaultChar`
// ("?" when null) and sets *usedDefault; for UTF-8 both must be null, and a
// lone surrogate becomes U+FFFD unless WC_ERR_INVALID_CHARS is given.
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* source, int sourceLength,
                        char* output, int outputLength, const char* defaultChar, BOOL* usedDefault);

UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT codePage);

// OEM ↔ ANSI, one byte in, one byte out (in place when the buffers are the
// same). OEM to ANSI picks the nearest ANSI character for box drawing and
// the like; a character without one becomes "?".
BOOL OemToCharBuffA(const char* source, char* output, DWORD length);
BOOL CharToOemBuffA(const char* source, char* output, DWORD length);

// Upper and lower case of ANSI text in place, by the letters of the ANSI
// code page; answers the number of bytes processed.
DWORD CharUpperBuffA(char* text, DWORD length);
DWORD CharLowerBuffA(char* text, DWORD length);

// Case-insensitive comparison of zero-terminated ANSI texts: <0, 0 or >0.
// It compares the upper-case forms of the characters by their code points,
// so it is stable and locale-independent (no linguistic ordering).
int lstrcmpiA(const char* a, const char* b);

namespace kelo::text {

constexpr UINT kCodePageWindows1252 = 1252;
constexpr UINT kCodePageOem850 = 850;
constexpr UINT kCodePageUtf16 = 1200;

// Sets the process ANSI code page; false (and unchanged) for a page that
// cannot be converted or is not a byte code page.
bool SetAnsiCodePage(UINT codePage);

// Whether a character of the page may take more than one byte (UTF-8 and
// the East Asian pages).
bool IsMultiByteCodePage(UINT codePage);

// Device printouts are matched byte for byte against patterns of one byte
// per character, so the threads that read them need a single-byte ANSI
// page even where the process's page is UTF-8. The single-byte page is
// the process's page when that is one, else the page set here (by the
// installation's language; Windows-1252 unless set); false (and unchanged)
// for a page that is not a convertible single-byte page.
bool SetSingleByteAnsiCodePage(UINT codePage);
UINT SingleByteAnsiCodePage();

// The bytes of an ANSI text as an installation of the single-byte page
// has them, for the keys and digests made of a text's bytes that files
// keep: the text as it is where the ANSI page is a single-byte page; else
// its bytes in the single-byte page where that page holds every one of
// its characters; else the text as it is (UTF-8).
std::string SingleByteFormOf(std::string_view ansi);

// Makes the single-byte page the ANSI page of the calling thread alone
// (CP_ACP, CP_THREAD_ACP and GetACP() there), for the thread's lifetime.
// Texts that such a thread hands to others go as UTF-16, as every
// interface between threads carries them.
void UseSingleByteAnsiCodePageInThisThread();

std::u16string ToUtf16(std::string_view bytes, UINT codePage = CP_ACP);
std::string FromUtf16(std::u16string_view text, UINT codePage = CP_ACP);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

// Case of a single ANSI byte, and of ANSI text.
char ToUpperAnsi(char c);
char ToLowerAnsi(char c);
std::string ToUpperAnsi(std::string_view text);
std::string ToLowerAnsi(std::string_view text);

// Case of UTF-16 code units for the Latin, Greek and Cyrillic letters the
// byte code pages hold; other units are returned unchanged.
char16_t ToUpperWide(char16_t c);
char16_t ToLowerWide(char16_t c);

// Case-insensitive ordinal comparison of UTF-16 texts: <0, 0 or >0.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace kelo::text

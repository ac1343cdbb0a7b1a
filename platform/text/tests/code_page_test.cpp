/*
 * Exercises the code page conversions in both directions against written-out bytes and code
 * points: single-byte pages, UTF-8, multi-byte pages, default characters, buffer sizes and last
 * errors. The tests that switch the ANSI page change a setting of the whole process, and one of
 * them starts by expecting 1252, so they put 1252 back at their end.
 */
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/sys/last_error.h"

namespace {

using kelo::text::FromUtf16;
using kelo::text::ToUtf16;

// Includes byte 0, so the text must be passed with its length and not as a C string.
std::string AllBytes() {
  std::string bytes(256, '\0');
  for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
  return bytes;
}

// Passes only if each byte has a character of its own, the undefined bytes of 1252 included: two
// bytes sharing one character could not both come back.
TEST(CodePage, EveryByteOf1252And850RoundTrips) {
  for (UINT page : {1252u, 850u}) {
    std::u16string wide = ToUtf16(AllBytes(), page);
    ASSERT_EQ(wide.size(), 256u) << page;
    EXPECT_EQ(FromUtf16(wide, page), AllBytes()) << page;
  }
}

TEST(CodePage, KnownCharactersOfTheBytePages) {
  struct Case {
    UINT page;
    unsigned char byte;
    char16_t wide;
  } cases[] = {
      {1252, 0x80, 0x20AC}, {1252, 0x9F, 0x0178}, {1252, 0xE4, 0x00E4},  // € Ÿ ä
      {1252, 0x81, 0x0081}, {1252, 0x8D, 0x008D}, {1252, 0x8F, 0x008F},  // undefined bytes
      {1252, 0x90, 0x0090}, {1252, 0x9D, 0x009D},                        // map to C1
      {850, 0x81, 0x00FC},  {850, 0x8F, 0x00C5},  {850, 0xF8, 0x00B0},   // ü Å °
      {850, 0xC4, 0x2500},  {850, 0xD5, 0x0131},  {850, 0x7F, 0x007F},
  };
  for (const Case& c : cases) {
    char byte = static_cast<char>(c.byte);
    // The byte is streamed as an int so that a failure prints its number and not a raw character.
    EXPECT_EQ(ToUtf16(std::string(1, byte), c.page), std::u16string(1, c.wide)) << c.page << " " << int(c.byte);
    EXPECT_EQ(FromUtf16(std::u16string(1, c.wide), c.page), std::string(1, byte)) << c.page;
  }
}

TEST(CodePage, CharacterThePageLacksBecomesDefault) {
  const char16_t text[] = u"a\u0141b\U0001F600c";  // Ł and an emoji: not in 1252
  BOOL used = FALSE;
  char out[16] = {};
  // With no default character given, the page's own "?" is used. The length of -1 makes the call
  // convert the terminator too, which EXPECT_STREQ relies on.
  int n = WideCharToMultiByte(1252, 0, text, -1, out, sizeof out, nullptr, &used);
  EXPECT_EQ(n, 6);  // one "?" for the surrogate pair, plus the terminator
  EXPECT_STREQ(out, "a?b?c");
  EXPECT_TRUE(used);

  const char dflt = '#';
  n = WideCharToMultiByte(1250, 0, u"\u20AC\u00E4", 2, out, sizeof out, &dflt, &used);
  ASSERT_EQ(n, 2);  // 1250 has € and ä
  // The flag was still TRUE from the call before, so this also shows that a conversion without
  // substitutions clears it.
  EXPECT_FALSE(used);
  n = WideCharToMultiByte(1250, 0, u"\u00E6", 1, out, sizeof out, &dflt, &used);  // æ: not in 1250
  ASSERT_EQ(n, 1);
  EXPECT_EQ(out[0], '#');
  EXPECT_TRUE(used);
}

TEST(CodePage, Utf8SurrogatePairsAndInvalidInput) {
  const std::string smile = "\xF0\x9F\x98\x80";
  EXPECT_EQ(kelo::text::Utf8ToUtf16(smile), u"\U0001F600");
  EXPECT_EQ(kelo::text::Utf16ToUtf8(u"\U0001F600"), smile);

  // One U+FFFD stands for the longest run that could still begin a valid character. After 0xED the
  // byte 0xA0 can't follow, so the encoded surrogate gives one for each of its three bytes, while
  // F0 9F 98 is a good beginning cut short and gives one in all.
  struct Case {
    std::string bytes;
    std::u16string wide;
  } cases[] = {
      {"a\x80z", u"a\uFFFDz"},                     // stray continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},               // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},     // encoded surrogate
      {"\xF0\x9F\x98", u"\uFFFD"},                 // truncated: one maximal run
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xE2\x82\xAC", u"\u20AC"},
  };
  for (const Case& c : cases) EXPECT_EQ(kelo::text::Utf8ToUtf16(c.bytes), c.wide) << c.bytes;

  // The strict flag makes even a size query fail on bad input, where the lenient conversion above
  // puts U+FFFD.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\x80", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // The unpaired high surrogate becomes U+FFFD, the bytes EF BF BD, and the "x" after it is kept
  // rather than swallowed as its second half.
  EXPECT_EQ(kelo::text::Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  const char16_t lone[] = {0xDC00, 0};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(CodePage, BufferSizeRules) {
  // -1 counts the terminator; a size of 0 asks for the size.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
  char16_t wide[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 4), 4);
  EXPECT_EQ(std::u16string(wide), u"abc");

  // Cleared first, so that an error left by an earlier call can't pass for the one expected here.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  char bytes[8];
  // Two bytes for each letter and one for the terminator make 5, so the buffer size of 4 below is
  // one too small.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E4\u00F6", -1, nullptr, 0, nullptr, nullptr), 5);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E4\u00F6", -1, bytes, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  struct Bad {
    UINT page;
    int length;
    DWORD error;
  } bad[] = {
      {CP_ACP, 0, ERROR_INVALID_PARAMETER},
      {CP_ACP, -2, ERROR_INVALID_PARAMETER},
      {1200, 3, ERROR_INVALID_PARAMETER},  // UTF-16 is not a byte page
      {4711, 3, ERROR_INVALID_PARAMETER},
  };
  for (const Bad& b : bad) {
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(b.page, 0, "abc", b.length, wide, 4), 0) << b.page;
    EXPECT_EQ(GetLastError(), b.error) << b.page;
  }
  SetLastError(0);
  // Needs no value: for UTF-8, passing a pointer for the flag is already a parameter error.
  BOOL used;
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 8, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePage, AnsiCodePageIsOneProcessSetting) {
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(GetOEMCP(), 850u);
  EXPECT_EQ(kelo::text::AnsiToUtf8("\xE4"), "\xC3\xA4");
  ASSERT_TRUE(kelo::text::SetAnsiCodePage(1251));
  EXPECT_EQ(kelo::text::AnsiToUtf8("\xE4"), "\xD0\xB4");  // д
  // In 1251 the first letter is byte 0xE4 again, while the second, U+00E4, has no place in that
  // page and becomes "?".
  EXPECT_EQ(kelo::text::Utf8ToAnsi("\xD0\xB4\xC3\xA4"), "\xE4?");
  EXPECT_FALSE(kelo::text::SetAnsiCodePage(4711));
  EXPECT_FALSE(kelo::text::SetAnsiCodePage(1200));
  // The two refused pages must leave the setting as it was.
  EXPECT_EQ(GetACP(), 1251u);
  ASSERT_TRUE(kelo::text::SetAnsiCodePage(1252));

  EXPECT_TRUE(IsValidCodePage(1252));
  EXPECT_TRUE(IsValidCodePage(932));
  EXPECT_FALSE(IsValidCodePage(1200));
  EXPECT_FALSE(IsValidCodePage(4711));
}

// A device thread of a UTF-8 installation sees its bytes in the page of the
// installation's language; the rest of the process keeps UTF-8.
TEST(CodePage, AThreadOfAUtf8ProcessMayWorkInTheSingleByteAnsiPage) {
  // The fallback counts only when the process page is UTF-8. In the last row the process page 1253
  // is single-byte already, so the device thread keeps it and 1250 goes unused.
  struct Case {
    UINT process;
    UINT fallback;
    UINT device_thread;
  } cases[] = {{CP_UTF8, 1250, 1250}, {CP_UTF8, 1252, 1252}, {1253, 1250, 1253}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.process);
    ASSERT_TRUE(kelo::text::SetAnsiCodePage(c.process));
    ASSERT_TRUE(kelo::text::SetSingleByteAnsiCodePage(c.fallback));
    UINT seen = 0;
    std::string degree;
    // A new thread for each case, because the choice of page sticks to the thread that makes it.
    // The results are read after the join, so they need no lock.
    std::thread device([&] {
      kelo::text::UseSingleByteAnsiCodePageInThisThread();
      seen = GetACP();
      degree = kelo::text::Utf8ToAnsi("\xC2\xB0");
    });
    device.join();
    EXPECT_EQ(seen, c.device_thread);
    EXPECT_EQ(degree, "\xB0");  // one byte in every single-byte page
    // The device thread's choice must not leak into this thread.
    EXPECT_EQ(GetACP(), c.process);
  }
  EXPECT_FALSE(kelo::text::SetSingleByteAnsiCodePage(CP_UTF8));
  EXPECT_FALSE(kelo::text::SetSingleByteAnsiCodePage(932));
  // The last case set 1250 as fallback, yet 1253 is reported, since the process page is itself
  // single-byte. UTF-8 and 932 are refused above because they are not.
  EXPECT_EQ(kelo::text::SingleByteAnsiCodePage(), 1253u);
  ASSERT_TRUE(kelo::text::SetSingleByteAnsiCodePage(1252));
  ASSERT_TRUE(kelo::text::SetAnsiCodePage(1252));
}

TEST(CodePage, MultiBytePagesThroughIconv) {
  const std::u16string text = u"\u65E5\u672C";  // 日本
  // Both characters take two bytes in each of these pages, hence 4 for every row.
  for (UINT page : {932u, 936u, 949u, 950u, 54936u}) {
    std::string bytes = FromUtf16(text, page);
    EXPECT_EQ(bytes.size(), 4u) << page;
    EXPECT_EQ(ToUtf16(bytes, page), text) << page;
  }
  EXPECT_EQ(ToUtf16("a\x82", 932), u"a\uFFFD");  // truncated double-byte character
}

}  // namespace

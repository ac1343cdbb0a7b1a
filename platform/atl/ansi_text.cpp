/*
 * Converts between the process ANSI code page and UTF-16 and changes the case of single ANSI
 * characters; a text that is empty or that Windows fails to convert comes back empty.
 */
#include "platform/atl/ansi_text.h"

#include "platform/text/code_page.h"

namespace kelo::atl::detail {

std::u16string AnsiToUtf16(std::string_view text) {
  if (text.empty()) return {};
  // The first call only counts the characters. With an explicit length no terminator is counted,
  // so n is the exact size of the result.
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

char AnsiUpper(char ch) {
  CharUpperBuffA(&ch, 1);
  return ch;
}

char AnsiLower(char ch) {
  CharLowerBuffA(&ch, 1);
  return ch;
}

}  // namespace kelo::atl::detail

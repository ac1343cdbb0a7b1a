// Font styles and code pages for the tests of the PDF target.
#pragma once

#include <string>

#include "export/layout/bitmap_info.h"
#include "export/layout/render_styles.h"
#include "platform/text/code_page.h"

namespace kelo::pdf::testing {

// A style set with only a font style.
inline kelo::corelib::CManagedObjectPtr<layout::CRenderStyles> FontStyles(const char* face, LONG size, ULONG flags = 0) {
  kelo::corelib::CManagedObjectPtr<layout::CRenderStyles> styles = new layout::CRenderStyles;
  styles->SetFont(new layout::CRenderStyleFont(face, size, flags));
  return styles;
}

// The header of a 32-bit bottom-up bitmap whose size field covers its pixels.
inline layout::BitmapInfo BitmapHeader(LONG width, LONG height) {
  layout::BitmapInfo header;
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biSizeImage = static_cast<DWORD>(4 * width * height);
  return header;
}

// Sets the process ANSI code page for its life and puts 1252 back.
class AnsiCodePage {
 public:
  explicit AnsiCodePage(UINT page) { EXPECT_TRUE(text::SetAnsiCodePage(page)); }
  ~AnsiCodePage() { text::SetAnsiCodePage(text::kCodePageWindows1252); }
  AnsiCodePage(const AnsiCodePage&) = delete;
  AnsiCodePage& operator=(const AnsiCodePage&) = delete;
};

// UTF-8 text in the current ANSI code page.
inline std::string Ansi(const std::string& utf8) { return text::Utf8ToAnsi(utf8); }

}  // namespace kelo::pdf::testing

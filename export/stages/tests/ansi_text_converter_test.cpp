// The values table's conversion of its texts: the bytes CString gives, under
// code pages that keep ASCII as it is and one (UTF-7) that does not.
#include "export/stages/ansi_text_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/code_page.h"

namespace kelo::layout {
namespace {

constexpr UINT kUtf7 = 65000;

TEST(AnsiTextConverter, GivesTheBytesCStringGivesUnderEachCodePage) {
  const char16_t with_zero[] = {u'1', u'2', u'\0', u'3', u'\0'};
  const LPCWSTR texts[] = {u"21.03.2024 10:05:00", u"-20.1", u"", u"1+2", u"caf\u00e9", u"\u20ac 5", u"\u4e2d",
                           with_zero, nullptr};
  const UINT before = ::GetACP();
  for (UINT code_page : {1252u, 850u, CP_UTF8, kUtf7}) {
    ASSERT_TRUE(kelo::text::SetAnsiCodePage(code_page)) << code_page;
    const CAnsiTextConverter converter;
    for (LPCWSTR text : texts) {
      const std::string shown = text ? kelo::text::Utf16ToUtf8(text) : "(null)";
      EXPECT_EQ(std::string(converter.Convert(text).GetString()), std::string(CString(text).GetString()))
          << code_page << " " << shown;
    }
  }
  ASSERT_TRUE(kelo::text::SetAnsiCodePage(before));
}

}  // namespace
}  // namespace kelo::layout

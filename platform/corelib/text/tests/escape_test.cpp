// Every XML and HTML escaper of the text helpers over the characters markup
// reserves or a reader alters: one row a character, one column an escaper.
#include <gtest/gtest.h>

#include <string>

#include "platform/corelib/text/html_escape.h"
#include "platform/corelib/text/string_helpers.h"
#include "platform/corelib/text/xml_escape.h"

namespace kelo::corelib {
namespace {

struct EscapeRow {
  const char* input;
  const char* xml_text;
  const char* xml_attribute;
  const char* html;
  // The record documents' escaper reads ANSI and gives UTF-8.
  const char* string_helpers_xml;
};

constexpr EscapeRow kRows[] = {
    {"a&b", "a&amp;b", "a&amp;b", "a&amp;b", "a&amp;b"},
    {"a<b", "a&lt;b", "a&lt;b", "a&lt;b", "a&lt;b"},
    {"a>b", "a&gt;b", "a&gt;b", "a&gt;b", "a&gt;b"},
    {"a\"b", "a&quot;b", "a&quot;b", "a&quot;b", "a&quot;b"},
    {"a'b", "a&apos;b", "a&apos;b", "a&#39;b", "a&apos;b"},
    {"a\tb", "a\tb", "a&#x9;b", "a\tb", "a\tb"},
    {"a\nb", "a&#xa;b", "a&#xa;b", "a\nb", "a&#xa;b"},
    {"a\rb", "a&#xd;b", "a&#xd;b", "a\rb", "a&#xd;b"},
    {"a\x01z", "a\x01z", "a\x01z", "a\x01z", "a\x01z"},
    // UTF-8 "ä" to the byte escapers, ANSI "ä" to the record documents'.
    {"\xC3\xA4", "\xC3\xA4", "\xC3\xA4", "\xC3\xA4", nullptr},
    {"\xE4", nullptr, nullptr, nullptr, "\xC3\xA4"},
    // Each character once, "&" not escaped a second time.
    {"&amp;<'>", "&amp;amp;&lt;&apos;&gt;", "&amp;amp;&lt;&apos;&gt;", "&amp;amp;&lt;&#39;&gt;",
     "&amp;amp;&lt;&apos;&gt;"},
    {"", "", "", "", ""},
};

TEST(EscapeTest, EachEscaperWritesEachCharacterAsItsLanguageNeeds) {
  for (const EscapeRow& row : kRows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.input)));
    if (row.xml_text != nullptr) {
      EXPECT_EQ(EscapeXmlText(row.input), row.xml_text);
    }
    if (row.xml_attribute != nullptr) {
      EXPECT_EQ(EscapeXmlAttribute(row.input), row.xml_attribute);
    }
    if (row.html != nullptr) {
      EXPECT_EQ(EscapeHtml(row.input), row.html);
    }
    if (row.string_helpers_xml != nullptr) {
      EXPECT_STREQ(CStringHelpers::EscapeXml(row.input), row.string_helpers_xml);
    }
  }
}

}  // namespace
}  // namespace kelo::corelib

/*
 * Checks that SplitScanRequest cuts a request at its first \x03 into tag and text, with the tag
 * deciding the format and how much text is kept.
 */
#include "kits/companion/jobs/scan_request.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::controller {
namespace {

TEST(ScanRequestTest, TagDecidesFormatAndLength) {
  struct Case {
    std::u16string request;
    ScanFormat format;
    std::u16string tag;
    std::u16string text;
  };
  // FMT_KELO keeps 7 units of text and FMT_ORLAN 20, while other tags keep everything, later
  // separators included. The literals are split after \x03 because a following B or digit would be
  // read as part of the hex escape.
  const Case cases[] = {
      {u"FMT_KELO\x03" u"B204718xyz", ScanFormat::kKelo, u"FMT_KELO", u"B204718"},
      {u"FMT_ORLAN\x03" u"350000001200000007649999", ScanFormat::kOrlan, u"FMT_ORLAN", u"35000000120000000764"},
      {u"FMT_OTHER\x03" u"SC-1\x03tail", ScanFormat::kOther, u"FMT_OTHER", u"SC-1\x03tail"},
      {u"fmt_kelo\x03" u"B204718", ScanFormat::kOther, u"fmt_kelo", u"B204718"},
      {u"\x03", ScanFormat::kOther, u"", u""},
      {u"B204718", ScanFormat::kNone, u"", u"B204718"},
      {u"", ScanFormat::kNone, u"", u""},
  };
  for (const Case& c : cases) {
    const ScanRequest split = SplitScanRequest(c.request);
    EXPECT_EQ(split.format, c.format);
    EXPECT_EQ(split.tag, c.tag);
    EXPECT_EQ(split.text, c.text);
  }
}

}  // namespace
}  // namespace kelo::controller

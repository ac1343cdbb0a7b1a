/*
 * Checks the text block that a record indicator builds from its entries. Each test adds entries
 * under their keys, gives some of them values and compares the whole of GetText, padding and line
 * breaks included. An entry must be added before its value is set, because setting a value does
 * not create one.
 */
#include <gtest/gtest.h>

#include "parsers/text_table/record_indicator.h"
#include "parsers/text_table/tests/test_variants.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"

namespace {

using namespace kelo::parsers::text_table;
using namespace kelo::parsers::text_table::testing;
using kelo::corelib::CManagedObjectPtr;

TEST(RecordIndicatorTest, AnIndicatorWithoutEntriesIsEmpty) {
  CManagedObjectPtr<CRecordIndicator> indicator(new CRecordIndicator());
  EXPECT_TRUE(indicator->IsEmpty());
  EXPECT_EQ(indicator->GetText(), "");
  // An unknown key is refused, and the refused call must not leave an entry behind, which the next
  // line checks.
  EXPECT_FALSE(indicator->SetText(CTextKey(1L), "x"));
  EXPECT_FALSE(indicator->HasEntry(CTextKey(1L)));
}

TEST(RecordIndicatorTest, TheBlockAlignsCaptionsAndValues) {
  kelo::text::testing::ScopedAnsiCodePage page(kelo::text::kCodePageWindows1252);
  CManagedObjectPtr<CRecordIndicator> indicator(new CRecordIndicator());
  indicator->AddEntry(CTextKey(-3L), CCaptionText("Batch"), kValueHeading, 0, "");
  indicator->AddEntry(CTextKey(1L), CCaptionText("Device"), kValueText, 0, "");
  indicator->AddEntry(CTextKey(2L), CCaptionText("Operator"), kValueText, 0, "");
  indicator->AddEntry(CTextKey(4L), CCaptionText(u"Gr\u00f6\u00dfe"), kValueNumber, 0.1, "");
  indicator->AddEntry(CTextKey(10L), CCaptionText("Started"), kValueDateTime, 0, "%H:%M");
  indicator->AddEntry(CTextKey(11L), CCaptionText("Ended"), kValueDateTime, 0, "");
  indicator->AddEntry(CTextKey(12L), CCaptionText(""), kValueText, 0, "");
  EXPECT_FALSE(indicator->IsEmpty());
  EXPECT_TRUE(indicator->SetValue(CTextKey(1L), CComVariant("HS 3000")));
  // A null text is refused even though the key exists, so this entry stays without a value.
  EXPECT_FALSE(indicator->SetText(CTextKey(2L), nullptr));
  indicator->SetValue(CTextKey(4L), UI4(125));
  indicator->SetValue(CTextKey(10L), DateOf(COleDateTime(2024, 3, 1, 19, 0, 0)));
  // This number is no valid date, so the line stays in the block and shows "***".
  indicator->SetValue(CTextKey(11L), DateOf(-1e9));
  indicator->SetText(CTextKey(12L), "no caption");
  // "Operator" has no value and the last entry no caption: left out; the
  // heading stands with its empty value. The longest value is "no caption".
  const std::string size_caption = kelo::text::FromUtf16(u"Gr\u00f6\u00dfe");
  // Captions are padded to 8 bytes, the length of "Operator", although that line is left out.
  // Values are padded to 10. The number is 125 * 0.1, shown with one decimal as 12.5.
  EXPECT_EQ(indicator->GetText(), "Batch     " "          \n"
                                  "Device  : HS 3000   \n" +
                                      size_caption + "   : 12.5      \n"
                                      "Started : 19:00     \n"
                                      "Ended   : ***       ");
}

TEST(RecordIndicatorTest, AHugeValueIsKeptWholeButPadsNoOtherLine) {
  CManagedObjectPtr<CRecordIndicator> indicator(new CRecordIndicator());
  indicator->AddEntry(CTextKey(1L), CCaptionText("A"), kValueText, 0, "");
  indicator->AddEntry(CTextKey(2L), CCaptionText("B"), kValueText, 0, "");
  const std::string huge(600 * 1024, 'x');
  indicator->SetText(CTextKey(1L), huge.c_str());
  indicator->SetText(CTextKey(2L), "b");
  // Value padding stops at kMaxColumnWidth: "b" takes one byte and gets 255 spaces, not some 600
  // KB of them.
  EXPECT_EQ(indicator->GetText(), "A: " + huge + "\nB: b" + std::string(kMaxColumnWidth - 1, ' '));
}

}  // namespace

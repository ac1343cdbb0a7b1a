#include "parsers/spread_sheet/string_enum_map.h"

#include <gtest/gtest.h>

namespace {

using kelo::parsers::CStringEnumMap;

TEST(StringEnumMap, TextsAndCodesBothWays) {
  CStringEnumMap map;
  map.Add("KeloDataStatus", 1);
  map.Add("KeloDataReport", 2);
  map.Add(nullptr, 3);
  EXPECT_EQ(map.Lookup("KeloDataStatus"), 1);
  EXPECT_EQ(map.Lookup("kelodatastatus"), -1);
  EXPECT_EQ(map.Lookup("KeloData"), -1);
  EXPECT_EQ(map.Lookup(static_cast<const char*>(nullptr)), -1);
  EXPECT_EQ(map.GetText(3), "");
  // A later text of a code is the code's text; both texts keep the code.
  map.Add("KeloDataReportPdf", 2);
  EXPECT_EQ(map.GetText(2), "KeloDataReportPdf");
  EXPECT_EQ(map.Lookup("KeloDataReport"), 2);
  map.Add("KeloDataReport", 4);
  EXPECT_EQ(map.Lookup("KeloDataReport"), 4);

  CStringEnumMap copy;
  copy.Add("other", 9);
  copy.Assign(map);
  EXPECT_EQ(copy.Lookup("other"), -1);
  EXPECT_EQ(copy.Lookup("KeloDataStatus"), 1);
  EXPECT_EQ(copy.GetText(4), "KeloDataReport");
}

TEST(StringEnumMap, AFieldIsTheTextUpToItsSeparator) {
  CStringEnumMap map;
  map.Add("A", 7);
  map.Add("A|b|c", 8);
  EXPECT_EQ(map.LookupField("A|b|c", true, '|'), 7);
  EXPECT_EQ(map.LookupField("A|b|c", false, '|'), 8);
  EXPECT_EQ(map.LookupField("A", true, '|'), 7);
  EXPECT_EQ(map.LookupField("|A", true, '|'), -1);
  EXPECT_EQ(map.LookupField(nullptr, true, '|'), -1);
}

TEST(StringEnumMap, TemplatesTakeTheNumbersThatAreNotNegative) {
  CStringEnumMap map;
  map.Add("Data|%1|x|%2", 1);
  map.Add("%1%1 %3", 2);
  map.Add("%%12%", 3);
  struct Case {
    long code, first, second, third;
    const char* text;
  } cases[] = {
      {1, 3, -1, -1, "Data|3|x|%2"},   {1, 0, 4294967295, -1, "Data|0|x|4294967295"},
      {2, 12, -1, 5, "1212 5"},        {2, -1, -1, -1, "%1%1 %3"},
      {3, 2, 9, -1, "%22%"},           {1, -1, 7, -1, "Data|%1|x|7"},
  };
  for (const Case& c : cases) EXPECT_EQ(map.GetText(c.code, c.first, c.second, c.third), c.text) << c.text;
}

}  // namespace

// The stored layout of record files, pinned once: every section's name and
// class, and every property the readers and writers know with its stored
// form and the value a reader gives when it is missing. Record files exist
// in the field; a change here makes them unreadable or wrongly read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "record_format/accessories.h"
#include "record_format/connection.h"
#include "record_format/counters.h"
#include "record_format/device_information.h"
#include "record_format/lines.h"
#include "record_format/record_layout.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "record_format/stages.h"

namespace kelo::record_format {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows RowsOf(std::span<const SectionInfo> sections) {
  Rows rows;
  for (const SectionInfo& s : sections) rows.emplace_back(s.name != nullptr ? s.name : "", s.class_id);
  return rows;
}

TEST(RecordLayoutTest, RecordAndDeviceSectionsInTableOrder) {
  const Rows expected = {
      {"Devices", "{677A97DA-AF03-4EAB-A596-CB4618F157EE}"},
      {"Device", "{13A66127-23AF-4680-867E-3C06B57F0887}"},
      {"0000.Information", "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}"},
      {"Components", "{F73D99DC-ED19-4FB7-BD97-7A096C3C7215}"},
      {"AddOns", "{4D8F7E52-B868-4286-8044-0B25AE7FDB46}"},
      {"0020.ProcessData", "{6F997261-A60A-482F-9245-E28D65718E72}"},
      {"StreamData", "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}"},
      {"StreamLog", "{F8DF51BC-2166-4BEE-AB98-98E45EA2E88D}"},
      {"Stages", "{ECD3EB02-1C7E-434D-ACF5-57056508DAF6}"},
      {"Stage", "{E66B7DB1-E1E8-4b8d-A389-EE1989BDA8D1}"},
      {"Statistics", "{4307E36A-A256-4023-8F09-D9D0E5698948}"},
      {"Statistic", "{DE241832-D3F4-4204-8A5B-734403C913EF}"},
      {"0010Display", "{21B37579-454D-4BFB-9857-B973BAF4B446}"},
      {"Chart", "{82AEE761-34DB-4492-9364-F9F88BC2CF05}"},
      {"2000.Clearing", "{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}"},
      {"StreamSignature", "{63475DDF-2124-4008-9424-CD4BA4AD9B55}"},
      {"", "{9F9703FC-BE65-4876-BC96-1B6E38B83508}"},
      {"Runtimes", "{A3B69064-5016-4134-9979-CCA594BA398A}"},
      {"", "{0FB0B4B7-994E-4451-BADE-749A82AFE5A6}"},
      {"Modules", "{6888D69E-F57F-4269-B508-99B3E659B128}"},
      {"Module", "{EB377099-9C2B-46D4-B16C-87382CC9686E}"},
      {"", "{861B3466-A13E-4180-BA53-71A4E055DC7B}"},
      {"", "{4235DF1F-5348-48FE-8073-DF9408DF41EC}"},
      {"Accessories", "{CAA4FA01-C7AA-4417-9206-46A34419BE5A}"},
      {"", "{9BE0744D-166C-4A3B-8716-1F1547A0602C}"},
      {"Loads", "{7856A719-7AB1-453D-BE8E-2FD1AFCD75A8}"},
      {"", "{52055AF0-97F5-44A0-BAE4-3A1C8BF98FAB}"},
      {"1000.Seal.Limits", "{53EB178D-190F-44CE-853E-B14F5D79E71C}"},
      {"1001.Seal.Misc", "{5FE35C27-EDA5-4FAC-9E08-52A7D2AFAE06}"},
  };
  EXPECT_EQ(RowsOf(RecordSections()), expected);
}

TEST(RecordLayoutTest, MeasurementSectionsInTableOrder) {
  const Rows expected = {
      {"0200.Sensors", "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}"},
      {"Sensor", "{7CFCA577-7341-48DF-8BAC-417B4310A6C4}"},
      {"0201.Evaluations", "{CE0F3845-C839-446D-81F0-888771EB8E63}"},
      {"Evaluation", "{F9CA069F-6397-41BD-B3F0-9AA3598CCDF1}"},
      {"0202.CalculatedValues", "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}"},
      {"CalculatedValue", "{FF3CEAED-759C-4B1A-83D8-1FB15AC88864}"},
      {"0203.Lines", "{73A4B843-DC1F-47C1-B051-4FFE29B5C9C5}"},
      {"Line", "{7C3DF1C0-31B9-41CD-AD1D-724E5CC15415}"},
      {"0209.TimeLine", "{D12743A6-D8D2-453B-B23D-46BF5ED737E5}"},
  };
  EXPECT_EQ(RowsOf(MeasurementSections()), expected);
}

std::string TextOf(const FieldInfo& field) {
  static const char* const kStored[] = {"caption", "text", "unsigned", "signed", "real",
                                        "span",    "date", "flag",     "any"};
  std::string text = std::to_string(field.id) + " " + kStored[static_cast<int>(field.stored)];
  if (field.stored == Stored::kUnsigned || field.stored == Stored::kSigned || field.stored == Stored::kReal) {
    char absent[32];
    std::snprintf(absent, sizeof absent, "=%.15g", field.absent);
    text += absent;
  }
  return text;
}

// Section class, the section's name, then "id form[=absent]" per property.
std::vector<std::string> LayoutRows() {
  std::vector<std::string> rows;
  for (const SectionLayout& section : RecordLayout()) {
    const SectionInfo& info = GetSection(section.section);
    std::string row = std::string(info.class_id) + " " + (info.name != nullptr ? info.name : "-") + ":";
    for (const FieldInfo& field : section.fields) row += " " + TextOf(field) + ",";
    rows.push_back(row);
  }
  return rows;
}

TEST(RecordLayoutTest, EverySectionKeepsItsPropertiesTheirFormsAndAbsentValues) {
  const std::vector<std::string> expected = {
      "{13A66127-23AF-4680-867E-3C06B57F0887} Device: 4 text, 5 text, 6 unsigned=0,",
      "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6} 0000.Information: 4 text, 5 text, 6 text, 7 text, 8 unsigned=6, "
      "10 text, 12 unsigned=4294967295, 13 unsigned=0, 14 text, 15 signed=0, 16 text, 17 unsigned=0, 21 signed=0, "
      "22 text,",
      "{6F997261-A60A-482F-9245-E28D65718E72} 0020.ProcessData: 3 caption, 4 date, 5 date, 6 span, 7 unsigned=0, "
      "8 text, 9 text, 10 text, 11 text,",
      "{21092620-26D6-4FE9-BCBB-92D1959E5EB2} StreamData: 4 unsigned=0,",
      "{ECD3EB02-1C7E-434D-ACF5-57056508DAF6} Stages: 4 unsigned=0,",
      "{E66B7DB1-E1E8-4b8d-A389-EE1989BDA8D1} Stage: 4 unsigned=0, 5 unsigned=4294967295,",
      "{4307E36A-A256-4023-8F09-D9D0E5698948} Statistics: 4 unsigned=0,",
      "{DE241832-D3F4-4204-8A5B-734403C913EF} Statistic: 5 text, 6 unsigned=4294967295, 7 unsigned=4294967295, "
      "8 unsigned=4294967295, 9 span,",
      "{18A2CDCC-5A9B-4773-8471-A7F061DD8735} 0200.Sensors: 4 span, 7 unsigned=0,",
      "{7CFCA577-7341-48DF-8BAC-417B4310A6C4} Sensor: 3 text, 4 text, 6 signed=0, 8 text, 9 text, 11 unsigned=0, "
      "12 real=0, 13 real=1, 14 real=0, 17 flag, 18 signed=0, 20 unsigned=4294967294,",
      "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453} 0202.CalculatedValues: 3 caption,",
      "{FF3CEAED-759C-4B1A-83D8-1FB15AC88864} CalculatedValue: 30 any, 40 text, 41 date, 50 flag,",
      "{861B3466-A13E-4180-BA53-71A4E055DC7B} -: 3 caption,",
      "{4235DF1F-5348-48FE-8073-DF9408DF41EC} -: 3 caption, 4 any, 5 unsigned=0,",
      "{9BE0744D-166C-4A3B-8716-1F1547A0602C} -: 4 any, 5 any, 6 any,",
      "{52055AF0-97F5-44A0-BAE4-3A1C8BF98FAB} -: 4 any, 6 any, 5 any,",
      "{7C3DF1C0-31B9-41CD-AD1D-724E5CC15415} Line: 9 flag,",
      "{0FB0B4B7-994E-4451-BADE-749A82AFE5A6} -: 4 span,",
  };
  EXPECT_EQ(LayoutRows(), expected);
}

TEST(RecordLayoutTest, NamesOfEntriesCountersAndConnectionNodes) {
  EXPECT_STREQ(EntryName(stages::kEntryPrefix, 10), "Stage0000000A");
  EXPECT_STREQ(EntryName(statistics::kEntryPrefix, 0), "Statistic00000000");
  EXPECT_STREQ(lines::kEntryPrefix, "Line");
  EXPECT_STREQ(counters::kStorageName, "Counters");
  EXPECT_STREQ(counters::kTotalRunTime, "U0eapu3oCvcru5shIm5jaev0Dg");
  EXPECT_STREQ(counters::kCycles, "X1n2kb01VsjjevksIb0pefjfRh");
  EXPECT_STREQ(counters::kDryingTime, "Uqfsm2t34l21enk4Nuqlowna3f");
  EXPECT_STREQ(connection::kClass, "{30AD2539-6998-4344-A544-3F5748E35875}");
  EXPECT_STREQ(connection::kName, "0200.Connection");
  EXPECT_STREQ(connection::kProtocolParametersClass, "{F004006B-EAF6-4949-BBB4-28632F2AA68A}");
  EXPECT_EQ(sensor::kSampleBytes, 4u);
  EXPECT_EQ(time_line::kEntryBytes, 4u);
}

// Each stored form writes the VARIANT type that record files hold, and a
// missing property reads as the absent value.
TEST(RecordLayoutTest, StoredFormsWriteTheirVariantTypes) {
  CKeloStorage node = CKeloStorage::CreateTemporary(1);
  ASSERT_TRUE(node.IsValid());
  // Ids 0 and 1 belong to the property set itself.
  ASSERT_TRUE(Store(node.GetProperty(4), TextField{4}, "text", false, true));
  ASSERT_TRUE(Store(node.GetProperty(5), UnsignedField{5}, 7, false, true));
  ASSERT_TRUE(Store(node.GetProperty(6), SignedField{6}, -7, false, true));
  ASSERT_TRUE(Store(node.GetProperty(7), RealField{7}, 0.5, false, true));
  ASSERT_TRUE(Store(node.GetProperty(8), SpanField{8}, 0.25, false, true));
  ASSERT_TRUE(Store(node.GetProperty(9), DateField{9}, COleDateTime(45372.5), false, true));
  ASSERT_TRUE(Store(node.GetProperty(10), FlagField{10}, true, false, true));
  const VARTYPE expected[] = {VT_BSTR, VT_UI4, VT_I4, VT_R8, VT_R8, VT_DATE, VT_BOOL};
  for (ULONG id = 4; id <= 10; ++id) EXPECT_EQ(node.GetProperty(id, sofNoCreate).GetValue().vt, expected[id - 4]) << id;

  EXPECT_EQ(Read(node, SignedField{6}), -7);
  EXPECT_DOUBLE_EQ(static_cast<double>(Read(node, SpanField{8})), 0.25);
  EXPECT_EQ(Read(node, DateField{9}), COleDateTime(45372.5));
  EXPECT_TRUE(Read(node, FlagField{10}));

  // Missing, or present without a value.
  CKeloStorage empty = CKeloStorage::CreateTemporary(1);
  empty.GetProperty(20).SetName("no value");
  EXPECT_EQ(Read(empty, information::kLinkState), information::kError);
  EXPECT_EQ(Read(empty, stages::kFirstSample), kAllOnes);
  EXPECT_EQ(Read(empty, sensor::kDecimals), sensor::kNoDecimals);
  EXPECT_DOUBLE_EQ(Read(empty, sensor::kDivisor), 1.0);
  EXPECT_EQ(Read(empty, DateField{21}).GetStatus(), COleDateTime::null);
  EXPECT_EQ(Read(empty, SpanField{21}).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ(Read(empty, TextField{21}), "");
  EXPECT_EQ(Read(empty, AnyField{21}).vt, VT_EMPTY);
  EXPECT_TRUE(Read(CKeloStorage(), TextField{1}).IsEmpty());
}

}  // namespace
}  // namespace kelo::record_format

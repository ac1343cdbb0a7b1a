#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/stg/property_fuzz.h"
#include "platform/stg/property_set_format.h"
#include "platform/stg/property_set_name.h"
#include "platform/stg/tests/property/set_bytes.h"
#include "platform/stg/tests/property/test_values.h"

namespace kelo::stg {
namespace {

using test::AllSampleValues;
using test::StoredForm;

constexpr FMTID kValueSet = {0x43C8F1C0, 0x11DD, 0x4438, {0x81, 0xC4, 0x32, 0x88, 0x0C, 0x6B, 0xB5, 0xB6}};

std::vector<BYTE> Hex(std::string_view text) {
  std::vector<BYTE> out;
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<BYTE>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

// A named VT_I4 (2, "Ab") and an unnamed VT_LPWSTR (3) in a Unicode set.
PropertySetData SmallSet() {
  PropertySetData set;
  set.sections.emplace_back();
  PropertySection& s = set.sections[0];
  s.fmtid = kValueSet;
  s.names.push_back({2, u"Ab"});
  s.properties.emplace_back();
  s.properties[0].id = 2;
  *s.properties[0].value.Reset() = test::Scalar(VT_I4, 7);
  s.properties.emplace_back();
  s.properties[1].id = 3;
  PROPVARIANT* text = s.properties[1].value.Reset();
  text->vt = VT_LPWSTR;
  text->pwszVal = test::TaskWide(u"hi");
  return set;
}

const char kSmallSetBytes[] =
    "FEFF0000 06000200 00000000000000000000000000000000 01000000"
    "C0F1C843DD113844 81C432880C6BB5B6 30000000"
    "5C000000 04000000 01000000 28000000 00000000 30000000 02000000 44000000 03000000 4C000000"
    "02000000 B0040000"                                // code page 1200
    "01000000 02000000 03000000 41006200 00000000"     // dictionary: 2 = "Ab"
    "03000000 07000000"                                // VT_I4 7
    "1F000000 03000000 68006900 00000000";             // VT_LPWSTR "hi"

TEST(PropertySetFormat, WritesTheStoredLayout) {
  std::vector<BYTE> bytes;
  ASSERT_EQ(SerializePropertySet(SmallSet(), bytes), S_OK);
  EXPECT_EQ(bytes, Hex(kSmallSetBytes));

  PropertySetData back;
  ASSERT_EQ(ParsePropertySet(bytes.data(), bytes.size(), back), S_OK);
  ASSERT_EQ(back.sections.size(), 1u);
  EXPECT_EQ(back.sections[0].fmtid, kValueSet);
  ASSERT_EQ(back.sections[0].names.size(), 1u);
  EXPECT_EQ(back.sections[0].names[0].name, u"Ab");
  ASSERT_EQ(back.sections[0].properties.size(), 2u);
  EXPECT_EQ(back.sections[0].properties[1].value.get().pwszVal, std::u16string(u"hi"));
}

TEST(PropertySetFormat, EveryTypeSurvivesWritingAndReadingInEachCodePage) {
  for (UINT codePage : {1200u, 1252u}) {
    for (const auto& sample : AllSampleValues()) {
      SCOPED_TRACE(std::string(sample.label) + " in code page " + std::to_string(codePage));
      PROPVARIANT v = sample.make();
      std::vector<BYTE> bytes = StoredForm(v, codePage);
      ASSERT_FALSE(bytes.empty());
      PropertySetData back;
      ASSERT_EQ(ParsePropertySet(bytes.data(), bytes.size(), back), S_OK);
      const PROPVARIANT& read = back.sections[0].properties.at(0).value.get();
      EXPECT_EQ(read.vt, v.vt);
      EXPECT_EQ(StoredForm(read, codePage), bytes);
      PropVariantClear(&v);
    }
  }
}

TEST(PropertySetFormat, VersionOneOnlyForTypesAndBehaviourThatNeedIt) {
  const std::string versionOne[] = {"i1", "int", "uint", "vector_i1"};
  for (const auto& sample : AllSampleValues()) {
    PROPVARIANT v = sample.make();
    std::vector<BYTE> bytes = StoredForm(v);
    bool one = std::find(std::begin(versionOne), std::end(versionOne), sample.label) != std::end(versionOne);
    EXPECT_EQ(bytes.at(2), one ? 1 : 0) << sample.label;
    PropVariantClear(&v);
  }
  PropertySetData set = SmallSet();
  set.sections[0].behavior = 1;
  std::vector<BYTE> bytes;
  ASSERT_EQ(SerializePropertySet(set, bytes), S_OK);
  EXPECT_EQ(bytes[2], 1);
}

TEST(PropertySetFormat, KeepsValuesWithoutAFormInMemory) {
  std::vector<BYTE> bytes = Hex(kSmallSetBytes);
  bytes[0x30 + 0x44] = 0x03;  // id 2 becomes VT_ARRAY | VT_I4 with the same bytes
  bytes[0x30 + 0x45] = 0x20;
  PropertySetData set;
  ASSERT_EQ(ParsePropertySet(bytes.data(), bytes.size(), set), S_OK);
  const PropertyEntry& kept = set.sections[0].properties.at(0);
  EXPECT_TRUE(kept.kept);
  EXPECT_EQ(kept.Type(), VT_ARRAY | VT_I4);
  std::vector<BYTE> again;
  ASSERT_EQ(SerializePropertySet(set, again), S_OK);
  bytes[2] = 1;  // arrays need version 1
  EXPECT_EQ(again, bytes);
}

struct Patch {
  const char* what;
  std::size_t at;
  std::vector<BYTE> bytes;
  HRESULT expected;
};

TEST(PropertySetFormat, RefusesDamagedStreams) {
  const Patch patches[] = {
      {"byte order", 0x00, {0xFF, 0xFE}, STG_E_INVALIDHEADER},
      {"version 2", 0x02, {0x02}, STG_E_INVALIDHEADER},
      {"no section", 0x18, {0x00}, STG_E_INVALIDHEADER},
      {"three sections", 0x18, {0x03}, STG_E_INVALIDHEADER},
      {"section beyond the stream", 0x2C, {0xF0, 0xFF, 0xFF, 0xFF}, STG_E_DOCFILECORRUPT},
      {"section size beyond the stream", 0x30, {0x00, 0xFF, 0xFF, 0xFF}, STG_E_DOCFILECORRUPT},
      {"huge property count", 0x34, {0x00, 0x00, 0x00, 0x10}, STG_E_DOCFILECORRUPT},
      {"property offset outside", 0x3C, {0xF0, 0xFF, 0xFF, 0x7F}, STG_E_DOCFILECORRUPT},
      {"duplicate property id", 0x50, {0x02}, STG_E_DOCFILECORRUPT},
      {"code page not VT_I2", 0x58, {0x03}, STG_E_DOCFILECORRUPT},
      {"unknown code page", 0x5C, {0x34, 0x12}, STG_E_INVALIDHEADER},
      {"huge dictionary", 0x60, {0xFF, 0xFF, 0xFF, 0xFF}, STG_E_DOCFILECORRUPT},
      {"dictionary entry for the code page", 0x64, {0x01}, STG_E_DOCFILECORRUPT},
      {"dictionary name beyond the section", 0x68, {0xFF, 0xFF, 0xFF, 0x7F}, STG_E_DOCFILECORRUPT},
      {"type padding not zero", 0x76, {0x01}, STG_E_DOCFILECORRUPT},
      {"text length beyond the section", 0x80, {0x00, 0x00, 0x00, 0x40}, STG_E_DOCFILECORRUPT},
  };
  const std::vector<BYTE> good = Hex(kSmallSetBytes);
  for (const Patch& p : patches) {
    std::vector<BYTE> bytes = good;
    std::copy(p.bytes.begin(), p.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(p.at));
    PropertySetData set;
    EXPECT_EQ(ParsePropertySet(bytes.data(), bytes.size(), set), p.expected) << p.what;
  }
  for (std::size_t size = 0; size < good.size(); ++size) {
    PropertySetData set;
    HRESULT hr = ParsePropertySet(good.data(), size, set);
    EXPECT_TRUE(hr == STG_E_INVALIDHEADER || hr == STG_E_DOCFILECORRUPT) << "truncated to " << size;
  }
}

TEST(PropertySetFormat, RefusesDamagedValues) {
  struct ValueCase {
    const char* sample;
    std::size_t at;  // from the start of the value
    std::vector<BYTE> bytes;
  } cases[] = {
      {"bstr", 4, {0x05, 0x00, 0x00, 0x00}},               // odd size of a Unicode text
      {"vector_i2", 4, {0xFF, 0xFF, 0xFF, 0x7F}},          // count beyond the section
      {"vector_bstr", 4, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"vector_variant", 4, {0x00, 0x00, 0x00, 0x40}},
      {"vector_variant", 8, {0x0C, 0x10}},                 // a vector inside a vector of values
      {"blob", 4, {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const ValueCase& c : cases) {
    for (const auto& sample : AllSampleValues()) {
      if (c.sample != std::string(sample.label)) continue;
      PROPVARIANT v = sample.make();
      std::vector<BYTE> bytes = StoredForm(v);
      PropVariantClear(&v);
      const std::size_t value = 0x30 + 0x20;  // after the code page
      std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(value + c.at));
      PropertySetData set;
      EXPECT_EQ(ParsePropertySet(bytes.data(), bytes.size(), set), STG_E_DOCFILECORRUPT) << c.sample;
    }
  }
}

TEST(PropertySetFormat, SurvivesRandomDamage) {
  std::vector<BYTE> good;
  PropertySetData set = SmallSet();
  for (const auto& sample : AllSampleValues()) {
    set.sections[0].properties.emplace_back();
    set.sections[0].properties.back().id = static_cast<PROPID>(10 + set.sections[0].properties.size());
    *set.sections[0].properties.back().value.Reset() = sample.make();
  }
  ASSERT_EQ(SerializePropertySet(set, good), S_OK);
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::vector<BYTE> bytes = good;
    for (int n = 1 + round % 4; n > 0; --n) bytes[random() % bytes.size()] = static_cast<BYTE>(random());
    ParsePropertySetForFuzzing(bytes.data(), bytes.size() - random() % 8);
  }
}

// A set rewritten without a change to its texts gives them back byte for
// byte, whatever the code page, and whatever the process ANSI page lacks.
TEST(PropertySetFormat, TextsKeepTheirBytesInTheSetsCodePage) {
  struct Case {
    WORD codePage;
    std::string_view text;
  } cases[] = {
      {65001, "\xCE\xA4\xCE\xAF\xCF\x84\xCE\xBB\xCE\xBF\xCF\x82 \xE6\xA0\x87\xE9\xA2\x98 \xF0\x9F\xA6\xB7"},
      {1251, "\xCC\xE8\xF0"},
      {1252, "caf\xE9 \x81"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    const test::Bytes stream = test::SetStream({{kValueSet,
                                                 {{PID_CODEPAGE, test::CodePage(c.codePage)},
                                                  {2, test::Lpstr(c.text)},
                                                  {3, test::LpstrVector({"a", c.text})},
                                                  {4, test::Variants({test::Lpstr(c.text), test::I4(5)})}}}});
    PropertySetData set;
    ASSERT_EQ(ParsePropertySet(stream.data(), stream.size(), set), S_OK);
    std::vector<BYTE> again;
    ASSERT_EQ(SerializePropertySet(set, again), S_OK);
    EXPECT_EQ(again, stream);
  }
}

// Office suites write the texts of document parts and heading pairs
// without padding. Both forms read alike, the rest of the stream (the
// user-defined section) with them, and writing gives the padded form.
TEST(PropertySetFormat, ReadsTextsWrittenWithoutTheirPadding) {
  auto stream = [](bool padded) {
    auto text = [&](std::string_view t) { return padded ? test::Lpstr(t) : test::UnpaddedLpstr(t); };
    return test::SetStream(
        {{FMTID_DocSummaryInformation,
          {{PID_CODEPAGE, test::CodePage(1252)},
           {0x0C, test::Variants({text("Title"), test::I4(1), text("\xDC" "berschriften"), test::I4(2)})},
           {0x0D, test::LpstrVector({"Bericht", "Erste", "Zweite Stufe"}, padded)}}},
         {FMTID_UserDefinedProperties,
          {{PID_CODEPAGE, test::CodePage(1252)},
           {PID_DICTIONARY, test::Dictionary({{2, "Pr\xFC" "fer"}})},
           {2, test::Lpstr("M\xFCller")}}}});
  };
  const test::Bytes padded = stream(true), unpadded = stream(false);
  ASSERT_NE(padded, unpadded);
  for (const test::Bytes* form : {&padded, &unpadded}) {
    SCOPED_TRACE(form == &padded ? "padded" : "unpadded");
    PropertySetData set;
    ASSERT_EQ(ParsePropertySet(form->data(), form->size(), set), S_OK);
    ASSERT_EQ(set.sections.size(), 2u);
    const PROPVARIANT& pairs = set.sections[0].Find(0x0C)->value.get();
    ASSERT_EQ(pairs.vt, VT_VECTOR | VT_VARIANT);
    ASSERT_EQ(pairs.capropvar.cElems, 4u);
    EXPECT_STREQ(pairs.capropvar.pElems[2].pszVal, "\xDC" "berschriften");
    EXPECT_EQ(pairs.capropvar.pElems[3].lVal, 2);
    const PROPVARIANT& parts = set.sections[0].Find(0x0D)->value.get();
    ASSERT_EQ(parts.calpstr.cElems, 3u);
    EXPECT_STREQ(parts.calpstr.pElems[2], "Zweite Stufe");
    EXPECT_STREQ(set.sections[1].Find(2)->value.get().pszVal, "M\xFCller");
    std::vector<BYTE> written;
    ASSERT_EQ(SerializePropertySet(set, written), S_OK);
    EXPECT_EQ(written, padded);
  }
}

}  // namespace
}  // namespace kelo::stg

/*
 * Checks how CKeloXmlHelpers turns attribute maps, written by hand as the parser would deliver
 * them, into numbers, properties, metadata and typed values. The fixture makes a temporary storage
 * anew for each test, so an id such as 3 that several tests use starts without a value left by
 * another. Most cases go through Read; the one for value types calls ReadPropertyAttributes
 * directly, since it needs a property that already holds something.
 */
#include "platform/corelib/xml/kelo_xml_helpers.h"

#include <gtest/gtest.h>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"

using kelo::corelib::CKeloXmlHelpers;

namespace {

using Attributes = CKeloXmlHelpers::Attributes;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

class KeloXmlHelpersTest : public ::testing::Test {
 protected:
  CKeloProperty Read(const Attributes& attributes) { return CKeloXmlHelpers::ReadProperty(storage_, attributes, false); }

  CKeloStorage storage_ = CKeloStorage::CreateTemporary(smfSingleWriter);
};

TEST_F(KeloXmlHelpersTest, NumbersReadLikeStrtol) {
  // Reading stops at the first character that is no digit of the base: " -12abc" gives -12, and
  // "zz" has no hex digit at all, so 0. In base 16 the prefix 0x may be there or not. The last row
  // writes the smallest LONG as a subtraction because 2147483648 does not fit a 32-bit integer.
  struct Case {
    const char* text;
    int base;
    LONG value;
  } cases[] = {{"10", 16, 16}, {"0x10", 16, 16}, {"zz", 16, 0}, {" -12abc", 10, -12},
               {"99999999999", 10, 2147483647}, {"-99999999999", 10, -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(CKeloXmlHelpers::StrToLong(c.text, c.base), c.value) << c.text;
  EXPECT_EQ(CKeloXmlHelpers::StrToLong(nullptr, 10), 0);
}

TEST_F(KeloXmlHelpersTest, IdSelectsTheProperty) {
  for (const char* id : {"0", "-1"}) EXPECT_FALSE(Read({{"Id", id}, {"Value", "1"}}).IsValid()) << id;
  EXPECT_FALSE(Read({{"Value", "1"}}).IsValid());
  EXPECT_FALSE(CKeloXmlHelpers::ReadProperty(CKeloStorage(), {{"Id", "3"}}, false).IsValid());
  // Only the id decides whether there is a property: flags without a readable digit become 0 and
  // do not make the read fail.
  CKeloProperty bare = Read({{"Id", "12"}, {"Flags", "zz"}});
  ASSERT_TRUE(bare.IsValid());
  EXPECT_EQ(bare.GetId(), 12u);
  EXPECT_EQ(bare.GetFlags(), 0u);
}

TEST_F(KeloXmlHelpersTest, MetadataFromAttributes) {
  // "Flags" and "Control" are read in base 16, so "0x10" is 16 and "a" is 10, while "Default" is
  // decimal and "42" stays 42.
  CKeloProperty p = Read({{"Id", "3"}, {"Name", "Temp\xC3\xA9rature"}, {"Format", "%.1f"}, {"Flags", "0x10"},
                          {"Display", "9"}, {"Control", "a"}, {"Ui", "1"}, {"Default", "42"}, {"Range", "1\n5"}});
  EXPECT_EQ(p.GetName(), "Temp\xE9rature") << "UTF-8 texts of the document";
  EXPECT_EQ(p.GetFormat(), "%.1f");
  EXPECT_EQ(p.GetFlags(), 16u);
  EXPECT_EQ(p.GetDisplay(), 9u);
  EXPECT_EQ(p.GetControl(), 10u);
  EXPECT_EQ(p.GetUi(), 1u);
  EXPECT_EQ(p.GetDefaultULong(), 42u);
  double from = 0, to = 0;
  EXPECT_TRUE(p.GetRangeDouble(from, to));
  EXPECT_EQ(from, 1.0);
  EXPECT_EQ(to, 5.0);

  CComVariant low, high;
  // Without a line feed there is no upper bound: the low end is still the number 7, the high end
  // an empty text.
  Read({{"Id", "4"}, {"Range", "7"}}).GetRange(low, high);
  EXPECT_EQ(low, CComVariant(7.0));
  EXPECT_EQ(high, CComVariant(""));
}

TEST_F(KeloXmlHelpersTest, ChoicesAsList) {
  // The line feed separates the choices, so "a\nb" gives two strings at the indexes 0 and 1.
  CComVariant list = Read({{"Id", "3"}, {"Choices", "a\nb"}}).GetChoices();
  ASSERT_EQ(list.vt, VT_ARRAY | VT_BSTR);
  LONG upper = 0;
  SafeArrayGetUBound(list.parray, 1, &upper);
  EXPECT_EQ(upper, 1);

}

TEST_F(KeloXmlHelpersTest, ValueByTypeAndForced) {
  struct Case {
    const char* type;
    const char* text;
    VARTYPE vt;
  } cases[] = {{"10000", "123", VT_UI4}, {"10000", "1.5", VT_R8},   {"10000", "abc", VT_BSTR},
               {"20000", "7", VT_UI4},   {"A0000", "45000.5", VT_DATE}, {"E0000", "True", VT_BOOL},
               {"F0000", "2", VT_R8},    {"A0000", "never", VT_BSTR}};
  ULONG id = 10;
  for (const Case& c : cases) {
    CKeloProperty p = storage_.GetProperty(++id);
    // Each property first holds a text, so a numeric type found afterwards comes from the
    // attributes. Text that does not fit the type asked for, such as "never" for A0000, ends up as
    // a string.
    p.SetValueString("old", false, true);
    CKeloXmlHelpers::ReadPropertyAttributes(p, {{"Type", c.type}, {"Value", c.text}}, false);
    EXPECT_EQ(p.GetValue().vt, c.vt) << c.type << " " << c.text;
  }
  // When both are present, "Origin" wins over "Value".
  CKeloProperty origin = Read({{"Id", "3"}, {"Origin", "first"}, {"Value", "second"}});
  EXPECT_EQ(origin.GetValue(), CComVariant("first"));
  EXPECT_FALSE(CKeloXmlHelpers::ReadPropertyAttributes(CKeloProperty(), {{"Value", "1"}}, false));
}

}  // namespace

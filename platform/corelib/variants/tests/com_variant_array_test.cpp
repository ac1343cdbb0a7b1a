/*
 * Adds values of several types to a CComVariantArray, packs them into one VARIANT holding an
 * array, unpacks that and compares.
 */
#include "platform/corelib/variants/com_variant_array.h"

#include <gtest/gtest.h>

#include "platform/corelib/variants/com_safe_array_ext.h"

namespace {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantArray;

TEST(ComVariantArrayTest, AddsAndRoundTripsThroughAVariantArray) {
  CComVariantArray values;
  EXPECT_EQ(values.Add("text"), 0);
  EXPECT_EQ(values.Add(ULONG{7}), 1);
  EXPECT_EQ(values.Add(2.5), 2);
  EXPECT_EQ(values.Add(u"wide"), 3);
  VARIANT broken{};
  broken.vt = VT_BSTR | VT_VECTOR;  // a type VARIANTs cannot hold: its copy fails
  // The failing copy still takes index 4 and carries its HRESULT, so later positions would not
  // shift. It is removed again so that four convertible values remain to be packed.
  EXPECT_EQ(values.Add(broken), 4);
  EXPECT_EQ(values[4].vt, VT_ERROR);
  EXPECT_TRUE(FAILED(values[4].scode));
  values.RemoveAt(4);

  CComVariant packed;
  ASSERT_TRUE(CComSafeArrayExt::FromVariantArray(values, &packed));
  CComVariantArray back;
  ASSERT_TRUE(CComSafeArrayExt::VariantToVariantArray(packed, back));
  ASSERT_EQ(back.GetSize(), 4);
  EXPECT_EQ(back[0], CComVariant("text"));
  // Type and number are checked separately, to show that the ULONG stays VT_UI4.
  EXPECT_EQ(back[1].vt, VT_UI4);
  EXPECT_EQ(back[1].ulVal, 7u);
  EXPECT_EQ(back[2], CComVariant(2.5));
  EXPECT_EQ(back[3], CComVariant("wide"));
}

}  // namespace

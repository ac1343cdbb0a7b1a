#include <gtest/gtest.h>

#include "platform/oleaut/safearray.h"
#include "platform/stg/prop_variant.h"
#include "platform/stg/tests/property/test_values.h"

namespace kelo::stg {
namespace {

TEST(PropVariant, CopiesAreDeepAndClearedToEmpty) {
  for (const auto& sample : test::AllSampleValues()) {
    SCOPED_TRACE(sample.label);
    PROPVARIANT original = sample.make(), copy{};
    ASSERT_EQ(PropVariantCopy(&copy, &original), S_OK);
    EXPECT_EQ(copy.vt, original.vt);
    if ((original.vt & VT_VECTOR) && original.caub.cElems) {
      EXPECT_NE(copy.caub.pElems, original.caub.pElems);
    }
    if (original.vt == VT_BSTR || original.vt == VT_LPWSTR || original.vt == VT_CLSID) {
      EXPECT_NE(copy.bstrVal, original.bstrVal);
    }
    std::vector<BYTE> stored = test::StoredForm(original);
    ASSERT_EQ(PropVariantClear(&original), S_OK);
    EXPECT_EQ(original.vt, VT_EMPTY);
    EXPECT_EQ(test::StoredForm(copy), stored);  // the copy outlives its source
    PROPVARIANT both[] = {copy, test::Scalar(VT_I4, 1)};
    EXPECT_EQ(FreePropVariantArray(2, both), S_OK);
    EXPECT_EQ(both[0].vt, VT_EMPTY);
  }
}

TEST(PropVariant, ArraysAndUnknownTypes) {
  PROPVARIANT array{};
  array.vt = VT_ARRAY | VT_I4;
  array.parray = SafeArrayCreateVector(VT_I4, 0, 3);
  PROPVARIANT copy{};
  ASSERT_EQ(PropVariantCopy(&copy, &array), S_OK);
  EXPECT_NE(copy.parray, array.parray);
  EXPECT_EQ(PropVariantClear(&copy), S_OK);
  EXPECT_EQ(PropVariantClear(&array), S_OK);

  PROPVARIANT odd = test::Scalar(0x7F, 0);
  EXPECT_EQ(PropVariantCopy(&copy, &odd), STG_E_INVALIDPARAMETER);
  EXPECT_EQ(copy.vt, VT_EMPTY);
  EXPECT_EQ(PropVariantClear(&odd), STG_E_INVALIDPARAMETER);
}

}  // namespace
}  // namespace kelo::stg

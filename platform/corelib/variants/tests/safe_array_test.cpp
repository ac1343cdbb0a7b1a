#include "platform/corelib/variants/safe_array.h"

#include <gtest/gtest.h>

#include "platform/atl/ccomvariant.h"

namespace {

using kelo::corelib::CSafeArray;

TEST(SafeArrayTest, TableAccessChecksTheBounds) {
  CSafeArray table;
  EXPECT_EQ(table.GetRows(), 0u);
  EXPECT_FALSE(table.PutElement2D(0, 0, CComVariant(1)));
  ASSERT_TRUE(table.Create2D(2, 3));
  EXPECT_EQ(table.GetRows(), 2u);
  EXPECT_EQ(table.GetColumns(), 3u);
  EXPECT_TRUE(table.PutElement2D(1, 2, CComVariant("x")));
  EXPECT_FALSE(table.PutElement2D(2, 0, CComVariant(1)));  // row equal to the row count
  EXPECT_FALSE(table.PutElement2D(0, 3, CComVariant(1)));
  CComVariant out;
  ASSERT_TRUE(table.GetElement2D(1, 2, &out));
  EXPECT_EQ(out.vt, VT_BSTR);
  EXPECT_FALSE(table.GetElement2D(0, 5, &out));

  CComVariant held;
  ASSERT_EQ(table.Detach(&held), S_OK);
  EXPECT_FALSE(table.IsArray());
  CSafeArray copy(held);
  EXPECT_EQ(copy.GetColumns(), 3u);
  EXPECT_EQ(table.Detach(nullptr), E_POINTER);

  CSafeArray bytes;
  ASSERT_TRUE(bytes.Create2D(2, 2, VT_UI1));
  EXPECT_FALSE(bytes.PutElement2D(0, 0, CComVariant(1)));  // not VARIANT elements
  EXPECT_FALSE(CSafeArray(CComVariant(1)).IsArray());
}

}  // namespace

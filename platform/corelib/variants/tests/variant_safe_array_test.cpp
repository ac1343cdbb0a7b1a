#include "platform/corelib/variants/variant_safe_array.h"

#include <gtest/gtest.h>

#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace {

using kelo::corelib::CVariantSafeArray;
using kelo::corelib::CopyBinaryData;
using kelo::corelib::CreateOneDimByteArray;
using kelo::corelib::_com_error;

const BYTE kThree[] = {1, 2, 3};

TEST(VariantSafeArrayTest, CreatesCopiesAndCachesTheShape) {
  CVariantSafeArray bytes;
  EXPECT_EQ(bytes.GetDim(), 0u);
  bytes.Create(VT_UI1, 3, kThree, 0);
  EXPECT_EQ(bytes.vt, VT_ARRAY | VT_UI1);
  EXPECT_EQ(bytes.GetElementSize(), 1u);
  EXPECT_EQ(bytes.GetLength(), 3u);
  CVariantSafeArray copy(bytes);
  CVariantSafeArray fromArray(bytes.parray, VT_UI1);
  EXPECT_NE(copy.parray, bytes.parray);
  EXPECT_TRUE(copy == bytes);
  EXPECT_TRUE(fromArray == bytes);

  const ULONG counts[] = {2, 3};
  CVariantSafeArray table;
  table.Create(VT_VARIANT, 2, counts);
  EXPECT_EQ(table.GetDim(), 2u);
  EXPECT_EQ(table.GetCount(2), 3u);
  EXPECT_EQ(table.GetLength(), 0u);  // not one-dimensional

  bytes.ResizeOneDim(5);
  EXPECT_EQ(bytes.GetCount(), 5u);
  VARIANT taken = bytes.Detach();
  EXPECT_EQ(bytes.vt, VT_EMPTY);
  CVariantSafeArray attached;
  attached.Attach(&taken);
  EXPECT_EQ(taken.vt, VT_EMPTY);
  EXPECT_EQ(attached.GetLength(), 5u);
}

TEST(VariantSafeArrayTest, ComparesStoredBytesWhateverTheLowerBound) {
  CVariantSafeArray a, b, c, d;
  a.Create(VT_UI1, 3, kThree, 0);
  b.Create(VT_UI1, 3, kThree, 1);
  c.Create(VT_UI1, 2, kThree, 0);
  const BYTE other[] = {1, 2, 4};
  d.Create(VT_UI1, 3, other, 0);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_FALSE(a == d);
  EXPECT_TRUE(a == b.parray);
  CVariantSafeArray empty1, empty2;
  EXPECT_TRUE(empty1 == empty2);
  EXPECT_FALSE(a == empty1);
}

TEST(VariantSafeArrayTest, ElementsByIndex) {
  CVariantSafeArray values;
  values.Create(VT_VARIANT, 2, nullptr, 0);
  VARIANT element;
  VariantInit(&element);
  element.vt = VT_I4;
  element.lVal = 42;
  LONG index = 1;
  values.PutElement(&index, &element);
  VARIANT out;
  VariantInit(&out);
  values.GetAt(1, &out);
  EXPECT_EQ(out.vt, VT_I4);
  EXPECT_EQ(out.lVal, 42);
  values.GetAt(2, &out);  // beyond the end: empty, no raise
  EXPECT_EQ(out.vt, VT_EMPTY);

  CVariantSafeArray bytes;
  bytes.Create(VT_UI1, 3, kThree, 0);
  bytes.GetAt(2, &out);
  EXPECT_EQ(out.vt, VT_UI1);
  EXPECT_EQ(out.bVal, 3);
}

TEST(VariantSafeArrayTest, FailingCallsRaiseWithTheirHresult) {
  CVariantSafeArray empty;
  try {
    empty.GetLBound();
    FAIL() << "no raise";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_INVALIDARG);
  }
  CVariantSafeArray bytes;
  bytes.Create(VT_UI1, 3, kThree, 0);
  EXPECT_THROW(bytes.GetUBound(2), _com_error);
  LONG index = 7;
  BYTE b = 0;
  try {
    bytes.GetElement(&index, &b);
    FAIL() << "no raise";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_BADINDEX);
  }
  // Copying more bytes than the array holds is refused.
  const BYTE four[] = {1, 2, 3, 4};
  EXPECT_THROW(CopyBinaryData(bytes.parray, four, 4), _com_error);
}

TEST(VariantSafeArrayTest, OneDimensionalByteArrays) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  CreateOneDimByteArray(&value, 6);
  EXPECT_EQ(value.vt, VT_ARRAY | VT_UI1);
  SAFEARRAY* first = value.parray;
  CopyBinaryData(value.parray, "abcdef", 6);
  CreateOneDimByteArray(&value, 5);  // reused and shortened
  EXPECT_EQ(value.parray, first);
  LONG upper = 0;
  SafeArrayGetUBound(value.parray, 1, &upper);
  EXPECT_EQ(upper, 4);
  VariantClear(&value);
}

}  // namespace

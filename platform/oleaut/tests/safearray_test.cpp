/*
 * Exercises the SAFEARRAY functions from creation to destruction: bounds and memory order,
 * locking, resizing, copying and refused sizes or types. Elements go in and out through
 * SafeArrayPutElement and SafeArrayGetElement, which copy, so the tests release their own values
 * and those they read back. CountedUnknown makes ownership visible as a reference count. An array
 * has to be unlocked before it can be resized or destroyed.
 */
#include "platform/oleaut/safearray.h"

#include <gtest/gtest.h>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/tests/counted_unknown.h"
#include "platform/oleaut/variant.h"

namespace {

using kelo::oleaut::testing::CountedUnknown;

TEST(SafeArray, BoundsAndIndexOrderOfSeveralDimensions) {
  // Dimension 1: 2 rows from 1; dimension 2: 3 columns from -1.
  SAFEARRAYBOUND bounds[] = {{2, 1}, {3, -1}};
  SAFEARRAY* psa = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_TRUE(psa);
  EXPECT_EQ(SafeArrayGetDim(psa), 2u);
  EXPECT_EQ(SafeArrayGetElemsize(psa), 4u);
  // Stored rightmost dimension first.
  EXPECT_EQ(psa->rgsabound[0].cElements, 3u);
  // The bounds were passed as rows, then columns, so the row bound with its lower limit 1 ends up
  // last in the descriptor.
  EXPECT_EQ(psa->rgsabound[1].lLbound, 1);
  VARTYPE vt;
  ASSERT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
  EXPECT_EQ(vt, VT_I4);

  struct {
    UINT dim;
    HRESULT hr;
    LONG lower, upper;
  } cases[] = {{1, S_OK, 1, 2}, {2, S_OK, -1, 1}, {0, DISP_E_BADINDEX, 0, 0}, {3, DISP_E_BADINDEX, 0, 0}};
  // Dimensions count from 1 in these calls, so 0 and 3 are both out of range for a two-dimensional
  // array. An upper bound is lower + count - 1: for the columns, -1 + 3 - 1 = 1.
  for (const auto& c : cases) {
    LONG lower = 0, upper = 0;
    EXPECT_EQ(SafeArrayGetLBound(psa, c.dim, &lower), c.hr) << c.dim;
    EXPECT_EQ(SafeArrayGetUBound(psa, c.dim, &upper), c.hr) << c.dim;
    if (c.hr == S_OK) {
      EXPECT_EQ(lower, c.lower);
      EXPECT_EQ(upper, c.upper);
    }
  }

  // The leftmost index varies fastest in memory.
  for (LONG row = 1; row <= 2; ++row) {
    for (LONG col = -1; col <= 1; ++col) {
      LONG idx[] = {row, col};
      // Each value tells its own indexes, so a wrong position shows up in the raw data. The
      // position is (row - 1) + 2 * (col + 1): (2,1) lands at 1 + 4 = 5 and holds 21.
      LONG value = row * 10 + col;
      ASSERT_EQ(SafeArrayPutElement(psa, idx, &value), S_OK);
    }
  }
  LONG* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&data)), S_OK);
  EXPECT_EQ(data[0], 9);   // (1,-1)
  EXPECT_EQ(data[1], 19);  // (2,-1)
  EXPECT_EQ(data[2], 10);  // (1,0)
  EXPECT_EQ(data[5], 21);  // (2,1)
  ASSERT_EQ(SafeArrayUnaccessData(psa), S_OK);

  // Each pair breaks one bound by one: row below 1, row above 2, column below -1, column above 1.
  LONG bad[][2] = {{0, 0}, {3, 0}, {1, -2}, {1, 2}};
  for (auto& idx : bad) {
    LONG value;
    void* p;
    EXPECT_EQ(SafeArrayGetElement(psa, idx, &value), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayPtrOfIndex(psa, idx, &p), DISP_E_BADINDEX);
  }
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

// While the lock count is above zero, resizing and all three ways of destroying fail and leave the
// array usable, which the later unlock and destroy rely on.
TEST(SafeArray, LockingBlocksDestructionAndResizing) {
  SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, 4);
  ASSERT_TRUE(psa);
  ASSERT_EQ(SafeArrayLock(psa), S_OK);
  SAFEARRAYBOUND bound{8, 0};
  EXPECT_EQ(SafeArrayRedim(psa, &bound), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayDestroyData(psa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayDestroyDescriptor(psa), DISP_E_ARRAYISLOCKED);
  ASSERT_EQ(SafeArrayUnlock(psa), S_OK);
  // The single lock is already gone, so a second unlock has nothing to match.
  EXPECT_EQ(SafeArrayUnlock(psa), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
  // Destroying null succeeds as a no-op, while locking null is an argument error.
  EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
  EXPECT_EQ(SafeArrayLock(nullptr), E_INVALIDARG);
}

TEST(SafeArray, RedimKeepsAndReleasesElements) {
  CountedUnknown unk;
  SAFEARRAY* psa = SafeArrayCreateVector(VT_UNKNOWN, 5, 3);
  ASSERT_TRUE(psa);
  for (LONG i = 5; i < 8; ++i) ASSERT_EQ(SafeArrayPutElement(psa, &i, &unk), S_OK);
  // One reference belongs to the test and one to each of the three elements.
  EXPECT_EQ(unk.refs, 4u);
  SAFEARRAYBOUND shrink{1, 5};
  ASSERT_EQ(SafeArrayRedim(psa, &shrink), S_OK);
  // Shrinking to the single index 5 drops elements 6 and 7 and releases their references: 4 - 2 =
  // 2.
  EXPECT_EQ(unk.refs, 2u);
  SAFEARRAYBOUND grow{4, 5};
  ASSERT_EQ(SafeArrayRedim(psa, &grow), S_OK);
  LONG last = 8;
  // Starts non-null so that the null read below must have been written by SafeArrayGetElement.
  IUnknown* got = &unk;
  ASSERT_EQ(SafeArrayGetElement(psa, &last, &got), S_OK);
  EXPECT_EQ(got, nullptr);  // new elements are empty
  LONG first = 5;
  ASSERT_EQ(SafeArrayGetElement(psa, &first, &got), S_OK);
  EXPECT_EQ(got, &unk);
  // SafeArrayGetElement handed out a reference of its own. Without this release the final count
  // would be 2.
  got->Release();

  // Two dimensions: only the rightmost changes; the data stays in place.
  SAFEARRAYBOUND bounds[] = {{2, 0}, {2, 0}};
  // With two rows, element (1,1) sits at 1 + 2 * 1 = 3. The row count sets the stride, so adding a
  // third column leaves that position valid.
  SAFEARRAY* grid = SafeArrayCreate(VT_I2, 2, bounds);
  LONG idx[] = {1, 1};
  SHORT v = 7;
  ASSERT_EQ(SafeArrayPutElement(grid, idx, &v), S_OK);
  SAFEARRAYBOUND wider{3, 0};
  ASSERT_EQ(SafeArrayRedim(grid, &wider), S_OK);
  LONG upper;
  ASSERT_EQ(SafeArrayGetUBound(grid, 2, &upper), S_OK);
  EXPECT_EQ(upper, 2);
  SHORT read = 0;
  ASSERT_EQ(SafeArrayGetElement(grid, idx, &read), S_OK);
  EXPECT_EQ(read, 7);
  EXPECT_EQ(SafeArrayDestroy(grid), S_OK);

  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
  EXPECT_EQ(unk.refs, 1u);
}

TEST(SafeArray, CopiesAreDeep) {
  SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(u"text");
  LONG i = 1;
  ASSERT_EQ(SafeArrayPutElement(psa, &i, &v), S_OK);
  // The array holds its own copy of the variant, so the local text can go before the array is used
  // again.
  VariantClear(&v);
  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
  VARTYPE vt;
  ASSERT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
  EXPECT_EQ(vt, VT_VARIANT);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);  // the copy owns its own text
  ASSERT_EQ(SafeArrayGetElement(copy, &i, &v), S_OK);
  EXPECT_EQ(std::u16string(v.bstrVal), u"text");
  VariantClear(&v);

  SAFEARRAY* target = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  ASSERT_EQ(SafeArrayCopyData(copy, target), S_OK);
  // Same element count but a lower bound of 1 instead of 0: SafeArrayCopyData wants equal bounds,
  // not just equal size.
  SAFEARRAY* other_shape = SafeArrayCreateVector(VT_VARIANT, 1, 2);
  EXPECT_EQ(SafeArrayCopyData(copy, other_shape), E_INVALIDARG);
  for (SAFEARRAY* p : {copy, target, other_shape}) EXPECT_EQ(SafeArrayDestroy(p), S_OK);
}

TEST(SafeArray, RejectsSizesThatOverflowAndBadTypes) {
  // The product of the three counts, times the element size, does not fit the size arithmetic and
  // must be caught before anything is allocated.
  SAFEARRAYBOUND huge[] = {{0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 3, huge), nullptr);
  // The upper bound would be 0x7FFFFFFF + 2 - 1 = 0x80000000, one more than a LONG can hold.
  SAFEARRAYBOUND past_end{2, 0x7FFFFFFF};
  EXPECT_EQ(SafeArrayCreate(VT_I4, 1, &past_end), nullptr);
  EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &past_end), nullptr);
  SAFEARRAY* psa = nullptr;
  EXPECT_EQ(SafeArrayAllocDescriptorEx(VT_LPWSTR, 1, &psa), E_INVALIDARG);

  SAFEARRAY* empty = SafeArrayCreateVector(VT_BSTR, 0, 0);
  ASSERT_TRUE(empty);
  LONG upper;
  ASSERT_EQ(SafeArrayGetUBound(empty, 1, &upper), S_OK);
  // An array with no elements is valid, and its upper bound is one below the lower bound: 0 + 0 -
  // 1.
  EXPECT_EQ(upper, -1);
  EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

}  // namespace

/*
 * Checks who owns what when variants are copied, cleared and dereferenced. VariantCopy and
 * VariantClear run over texts, interfaces and arrays, with CountedUnknown showing each reference
 * taken or given back. VariantCopyInd then turns references into plain values, both into a second
 * variant and in place. Destinations are initialized first because copying clears what they held.
 */
#include "platform/oleaut/variant.h"

#include <gtest/gtest.h>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/tests/counted_unknown.h"

namespace {

using kelo::oleaut::testing::CountedUnknown;

TEST(Variant, CopyAndClearOwnTextsInterfacesAndArrays) {
  CountedUnknown unk;
  VARIANT src, dst;
  VariantInit(&src);
  VariantInit(&dst);

  // The zero in the middle shows that texts are copied by their stored length; a copy that stopped
  // at the first zero would keep one character of three.
  const OLECHAR text[] = {u'a', 0, u'b'};
  src.vt = VT_BSTR;
  src.bstrVal = SysAllocStringLen(text, 3);
  ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
  EXPECT_NE(dst.bstrVal, src.bstrVal);
  EXPECT_EQ(SysStringLen(dst.bstrVal), 3u);
  EXPECT_EQ(dst.bstrVal[2], u'b');
  ASSERT_EQ(VariantClear(&src), S_OK);
  EXPECT_EQ(src.vt, VT_EMPTY);

  src.vt = VT_UNKNOWN;
  src.punkVal = &unk;  // the test's own reference
  ASSERT_EQ(VariantCopy(&dst, &src), S_OK);  // frees the text copy
  EXPECT_EQ(unk.refs, 2u);
  // Copying a variant onto itself must not clear it first, and the count stays at 2.
  ASSERT_EQ(VariantCopy(&dst, &dst), S_OK);
  EXPECT_EQ(unk.refs, 2u);
  ASSERT_EQ(VariantClear(&dst), S_OK);
  EXPECT_EQ(unk.refs, 1u);

  // Overwritten without VariantClear, since src only borrowed the test's reference and clearing
  // would give it back.
  src.vt = VT_ARRAY | VT_BSTR;
  src.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
  LONG i = 1;
  BSTR element = SysAllocStringLen(text, 3);
  ASSERT_EQ(SafeArrayPutElement(src.parray, &i, element), S_OK);
  // The array made its own copy, so this text is still the test's to free.
  SysFreeString(element);
  ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
  EXPECT_NE(dst.parray, src.parray);
  BSTR got = nullptr;
  ASSERT_EQ(SafeArrayGetElement(dst.parray, &i, &got), S_OK);
  EXPECT_EQ(std::u16string(got, SysStringLen(got)), std::u16string(text, 3));
  SysFreeString(got);

  // A locked array cannot be freed, and the variant keeps it.
  ASSERT_EQ(SafeArrayLock(dst.parray), S_OK);
  EXPECT_EQ(VariantClear(&dst), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(dst.vt, VT_ARRAY | VT_BSTR);
  ASSERT_EQ(SafeArrayUnlock(dst.parray), S_OK);
  EXPECT_EQ(VariantClear(&dst), S_OK);
  EXPECT_EQ(VariantClear(&src), S_OK);

  src.vt = VT_LPWSTR;
  EXPECT_EQ(VariantClear(&src), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantCopy(&dst, &src), DISP_E_BADVARTYPE);
}

TEST(Variant, CopyIndFollowsOneReference) {
  CountedUnknown unk;
  LONG number = 42;
  BSTR text = SysAllocString(u"abc");
  IUnknown* punk = &unk;
  DECIMAL dec{};
  // With scale 2 this is 123.45.
  dec.Lo64 = 12345;
  dec.scale = 2;
  VARIANT inner;
  VariantInit(&inner);
  inner.vt = VT_I2;
  inner.iVal = -7;

  struct Case {
    VARTYPE vt;
    void* ref;
  } cases[] = {{VT_I4, &number}, {VT_BSTR, &text}, {VT_UNKNOWN, &punk},
               {VT_DECIMAL, &dec}, {VT_VARIANT, &inner}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vt);
    VARIANT ref, out;
    VariantInit(&ref);
    VariantInit(&out);
    ref.vt = VT_BYREF | c.vt;
    ref.byref = c.ref;
    VARIANT plain;
    VariantInit(&plain);  // the copy clears its destination first
    // Only the pointer is copied, so plain owns nothing and needs no clearing.
    ASSERT_EQ(VariantCopy(&plain, &ref), S_OK);  // a reference stays a reference
    EXPECT_EQ(plain.byref, c.ref);
    ASSERT_EQ(VariantCopyInd(&out, &ref), S_OK);
    switch (c.vt) {
      case VT_I4: EXPECT_EQ(out.vt, VT_I4); EXPECT_EQ(out.lVal, 42); break;
      case VT_BSTR:
        EXPECT_EQ(out.vt, VT_BSTR);
        EXPECT_NE(out.bstrVal, text);
        EXPECT_EQ(std::u16string(out.bstrVal), u"abc");
        break;
      // The copy holds a second reference, given back when out is cleared.
      case VT_UNKNOWN: EXPECT_EQ(out.punkVal, &unk); EXPECT_EQ(unk.refs, 2u); break;
      case VT_DECIMAL:
        // A DECIMAL overlaps the type field of a VARIANT, so copying the value can overwrite the
        // type, which has to be set afterwards.
        EXPECT_EQ(out.vt, VT_DECIMAL);
        EXPECT_EQ(out.decVal.Lo64, 12345u);
        EXPECT_EQ(out.decVal.scale, 2);
        break;
      case VT_VARIANT: EXPECT_EQ(out.vt, VT_I2); EXPECT_EQ(out.iVal, -7); break;
    }
    EXPECT_EQ(VariantClear(&out), S_OK);
    // Dereferencing in place.
    ASSERT_EQ(VariantCopyInd(&ref, &ref), S_OK);
    EXPECT_EQ(ref.vt & VT_BYREF, 0);
    // After dereferencing in place, ref owns its own copy, so clearing it leaves the variable it
    // pointed to alone.
    EXPECT_EQ(VariantClear(&ref), S_OK);
  }
  // Back to the test's own reference: both dereferenced copies gave theirs back.
  EXPECT_EQ(unk.refs, 1u);
  SysFreeString(text);

  VARIANT nested, out;
  VariantInit(&out);
  nested.vt = VT_BYREF | VT_VARIANT;
  // The referenced variant is itself a reference to a variant. Only one level is followed, so this
  // fails instead of looping.
  nested.pvarVal = &nested;
  EXPECT_EQ(VariantCopyInd(&out, &nested), E_INVALIDARG);
}

}  // namespace

/*
 * Checks a C++ wrapper around VARIANT from construction to destruction. The tests build wrappers
 * from scalars, texts, interface pointers and SAFEARRAYs, then read the type tag and the matching
 * union member straight from the VARIANT fields. Ownership is followed in two ways: CountedObject
 * shows each AddRef and Release as a number, while BSTRs and arrays are checked by comparing
 * pointers after a copy. Further tests cover equality, hand-over of a raw VARIANT, conversion, and
 * storage in a CArray.
 */
#include "platform/atl/ccomvariant.h"

#include <gtest/gtest.h>

#include "platform/atl/carray.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/unknown.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace {

// Counts references; never deleted through Release.
struct CountedObject : IUnknown {
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  // Starts at 1 for the reference the test itself holds, so a count of 2 means one variant owns
  // the object.
  ULONG refs = 1;
};

// Takes the length from the BSTR rather than searching for a terminator. The type tag is not
// checked here, so the caller must pass a variant that holds a BSTR.
std::u16string Text(const VARIANT& v) { return std::u16string(v.bstrVal, SysStringLen(v.bstrVal)); }

TEST(CComVariantTest, ScalarsGetTheTypesOfTheOriginalWrapper) {
  struct {
    CComVariant v;
    VARTYPE vt;
    LONGLONG bits;  // the value member read as the type's integer
  } cases[] = {
      {CComVariant(true), VT_BOOL, -1},
      {CComVariant(false), VT_BOOL, 0},
      {CComVariant(-5), VT_I4, -5},
      {CComVariant(LONG(7)), VT_I4, 7},
      {CComVariant(7, VT_INT), VT_INT, 7},
      {CComVariant(int(E_FAIL), VT_ERROR), VT_ERROR, E_FAIL},
      {CComVariant(ULONG(4000000000u)), VT_UI4, 4000000000LL},
      {CComVariant(9u, VT_UINT), VT_UINT, 9},
      {CComVariant(BYTE(200)), VT_UI1, 200},
      {CComVariant('A'), VT_I1, 65},
      {CComVariant(SHORT(-2)), VT_I2, -2},
      {CComVariant(USHORT(65535)), VT_UI2, 65535},
      {CComVariant(LONGLONG(-1) << 40), VT_I8, LONGLONG(-1) << 40},
      {CComVariant(ULONGLONG(1) << 63), VT_UI8, LONGLONG(ULONGLONG(1) << 63)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.vt, c.vt);
    LONGLONG bits = 0;
    // The expected tag picks the union member, because reading a wider one would take in bytes the
    // constructor may not have set. Signedness counts as well: 4000000000 read through lVal would
    // come out negative.
    switch (c.vt) {
      // A VARIANT_BOOL stores true as -1, all 16 bits set, and not as 1.
      case VT_BOOL: bits = c.v.boolVal; break;
      case VT_I4: case VT_INT: bits = c.v.lVal; break;
      case VT_ERROR: bits = c.v.scode; break;
      case VT_UI4: case VT_UINT: bits = c.v.ulVal; break;
      case VT_UI1: bits = c.v.bVal; break;
      case VT_I1: bits = c.v.cVal; break;
      case VT_I2: bits = c.v.iVal; break;
      case VT_UI2: bits = c.v.uiVal; break;
      // Serves VT_I8 and VT_UI8. The unsigned value 1 << 63 reads back as the smallest LONGLONG,
      // which is why its table row casts the expected value.
      default: bits = c.v.llVal;
    }
    EXPECT_EQ(bits, c.bits) << c.vt;
  }
  EXPECT_EQ(CComVariant(2.5f).vt, VT_R4);
  EXPECT_EQ(CComVariant(2.5).vt, VT_R8);
  // A date is carried as a plain double, so without the explicit tag this would become VT_R8 like
  // the line above.
  EXPECT_EQ(CComVariant(45063.5, VT_DATE).vt, VT_DATE);
  CY cy;
  // CY counts ten-thousandths, so 12345 stands for 1.2345. The test compares the raw integer and
  // avoids rounding.
  cy.int64 = 12345;
  EXPECT_EQ(CComVariant(cy).cyVal.int64, 12345);
}

TEST(CComVariantTest, TextsBecomeBstrs) {
  CComVariant ansi("Gr\xfc\xdf \x80"), wide(u"abc"), from_cstring(CString("x")),
      from_bstr(CComBSTR(u"y")), null_text(static_cast<LPCOLESTR>(nullptr));
  EXPECT_EQ(ansi.vt, VT_BSTR);
  // Byte 0x80 must become the euro sign U+20AC, as in Windows-1252. Widening the bytes one to one
  // would give U+0080 and fail here, although the other letters would still match.
  EXPECT_EQ(Text(ansi), u"Gr\u00fc\u00df \u20ac");
  EXPECT_EQ(Text(wide), u"abc");
  EXPECT_EQ(Text(from_cstring), u"x");
  EXPECT_EQ(Text(from_bstr), u"y");
  // A null text keeps the string type and stores a null BSTR; it does not turn into VT_EMPTY.
  EXPECT_EQ(null_text.vt, VT_BSTR);
  EXPECT_EQ(null_text.bstrVal, nullptr);

  CComVariant v;
  v = "text";
  EXPECT_EQ(Text(v), u"text");
  v = 3;  // replaces (and frees) the text
  EXPECT_EQ(v.vt, VT_I4);
}

TEST(CComVariantTest, EqualityOfTheOriginalWrapper) {
  // Declared before the table, so it is destroyed after the variants that still call Release on
  // it.
  CountedObject object;
  CComVariant empty_bstr(u""), null_bstr(static_cast<LPCOLESTR>(nullptr));
  // The VT_NULL value is put together by hand in a plain VARIANT and then copied into the
  // wrappers.
  VARIANT null_value;
  VariantInit(&null_value);
  null_value.vt = VT_NULL;
  struct {
    CComVariant a, b;
    bool equal;
  } cases[] = {
      {CComVariant(), CComVariant(), true},
      {CComVariant(null_value), CComVariant(null_value), true},
      {CComVariant(5), CComVariant(5), true},
      {CComVariant(5), CComVariant(6), false},
      {CComVariant(5), CComVariant(5u), false},  // types differ
      {CComVariant(SHORT(1)), CComVariant(SHORT(1)), true},
      {CComVariant(1.5), CComVariant(1.5), true},
      {CComVariant(0.0), CComVariant(-0.0), true},
      {CComVariant(1.5f), CComVariant(1.5f), true},
      {CComVariant(true), CComVariant(true), true},
      {CComVariant(BYTE(3)), CComVariant(BYTE(3)), true},
      {CComVariant(int(E_FAIL), VT_ERROR), CComVariant(int(E_FAIL), VT_ERROR), true},
      {CComVariant(u"abc"), CComVariant(u"abc"), true},
      {CComVariant(u"abc"), CComVariant(u"ABC"), false},
      {CComVariant(u"ab"), CComVariant(u"abc"), false},
      {empty_bstr, null_bstr, true},
      {CComVariant(static_cast<IUnknown*>(&object)), CComVariant(static_cast<IUnknown*>(&object)), true},
      {CComVariant(static_cast<IUnknown*>(&object)), CComVariant(static_cast<IUnknown*>(nullptr)), false},
      // Types the wrapper does not compare are different even when equal.
      {CComVariant(5u), CComVariant(5u), false},
      {CComVariant(LONGLONG(5)), CComVariant(LONGLONG(5)), false},
      {CComVariant(45063.0, VT_DATE), CComVariant(45063.0, VT_DATE), false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Both operators are checked on every row, so that != stays the exact opposite of ==, even for
    // types that are not compared.
    EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << i;
    EXPECT_EQ(cases[i].a != cases[i].b, !cases[i].equal) << i;
  }
  // Row 19 is the LONGLONG(5) pair, which is unequal above because its type is not compared. The
  // same object on both sides is equal all the same. A row added before it shifts this index.
  EXPECT_TRUE(cases[19].a == cases[19].a);  // a value is equal to itself
}

TEST(CComVariantTest, OwnsReferencesAndCopiesDeeply) {
  CountedObject object;
  {
    CComVariant a(static_cast<IUnknown*>(&object));
    EXPECT_EQ(object.refs, 2u);
    CComVariant b(a);
    EXPECT_EQ(object.refs, 3u);
    // The move takes over b's reference without another AddRef: the count stays at 3 and b is left
    // empty, so its destructor has nothing to release.
    CComVariant c(std::move(b));
    EXPECT_EQ(b.vt, VT_EMPTY);
    EXPECT_EQ(object.refs, 3u);
    // Assigning a number drops the reference c held, which brings the count from 3 to 2.
    c = 1;
    EXPECT_EQ(object.refs, 2u);
  }
  // Leaving the block destroys a, the last variant with a reference; only the test's own one
  // remains.
  EXPECT_EQ(object.refs, 1u);

  CComVariant text(u"deep");
  CComVariant copy(text);
  // Two variants sharing one BSTR would both free it, so the copy must have its own allocation.
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_TRUE(copy == text);

  VARIANT bad;
  VariantInit(&bad);
  bad.vt = 0xFF;  // no such type: the copy fails
  // A constructor has no return value for the failure, so the HRESULT is kept in the variant
  // itself as VT_ERROR with scode.
  CComVariant failed(bad);
  EXPECT_EQ(failed.vt, VT_ERROR);
  EXPECT_TRUE(FAILED(failed.scode));
  // A failed assignment reports in the same way, and the text held before is replaced by the
  // error.
  copy = bad;
  EXPECT_EQ(copy.vt, VT_ERROR);
}

TEST(CComVariantTest, AttachDetachAndChangeType) {
  VARIANT raw;
  VariantInit(&raw);
  raw.vt = VT_BSTR;
  raw.bstrVal = SysAllocString(u"moved");
  CComVariant v(1);
  // Attach moves the value: raw becomes empty, so the BSTR has a single owner, and the 1 held
  // before is replaced.
  ASSERT_EQ(v.Attach(&raw), S_OK);
  EXPECT_EQ(raw.vt, VT_EMPTY);
  EXPECT_EQ(Text(v), u"moved");
  ASSERT_EQ(v.Detach(&raw), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(Text(raw), u"moved");
  // After Detach the BSTR belongs to raw again, and a plain VARIANT has no destructor to free it.
  VariantClear(&raw);

  CComVariant n(42);
  ASSERT_EQ(n.ChangeType(VT_R8), S_OK);
  EXPECT_EQ(n.vt, VT_R8);
  EXPECT_EQ(n.dblVal, 42.0);
  CComVariant target, seven(7);
  // With a second argument the source is converted into the target; without one, as above, the
  // variant is converted in place.
  ASSERT_EQ(target.ChangeType(VT_R8, &seven), S_OK);
  EXPECT_EQ(target.dblVal, 7.0);
  CComVariant word(u"abc");
  EXPECT_TRUE(FAILED(word.ChangeType(VT_I4)));
  EXPECT_EQ(Text(word), u"abc");  // unchanged after a failed conversion
}

TEST(CComVariantTest, HoldsACopyOfASafeArray) {
  // Two elements with lower bound 1, so the valid indexes are 1 and 2, and index 2 below is the
  // last element.
  SAFEARRAY* source = SafeArrayCreateVector(VT_I4, 1, 2);
  ASSERT_NE(source, nullptr);
  LONG index = 2, value = 42;
  ASSERT_EQ(SafeArrayPutElement(source, &index, &value), S_OK);
  CComVariant v(source);
  ASSERT_EQ(SafeArrayDestroy(source), S_OK);  // the variant has its own copy
  ASSERT_EQ(v.vt, VT_ARRAY | VT_I4);
  CComVariant copy(v);
  ASSERT_EQ(copy.vt, VT_ARRAY | VT_I4);
  EXPECT_NE(copy.parray, v.parray);
  LONG read = 0;
  // Read from the copy of the copy, after the source was destroyed: 42 must have survived both
  // duplications.
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &read), S_OK);
  EXPECT_EQ(read, 42);
  // A null array leaves the variant empty instead of giving it an array tag with a null pointer.
  EXPECT_EQ(CComVariant(static_cast<const SAFEARRAY*>(nullptr)).vt, VT_EMPTY);
}

TEST(CComVariantTest, ArraysOfVariantsOwnTheirElements) {
  CArray<CComVariant, CComVariant> values;  // element and argument both by value
  values.Add(CComVariant(u"one"));
  values.Add(CComVariant(2));
  // Inserts an element of the array into the array itself. Passing by value makes a copy before
  // elements are shifted; the result is "one", "one", 2.
  values.InsertAt(0, values[0]);
  ASSERT_EQ(values.GetSize(), 3);
  EXPECT_TRUE(values[0] == values[1]);
  EXPECT_NE(values[0].bstrVal, values[1].bstrVal);
  values.RemoveAt(0);
  VARIANT* raw = values.GetData();  // contiguous VARIANTs
  // After the removal the array holds "one" and 2. Stepping by sizeof(VARIANT) reaches the second
  // element only if the wrapper adds no data of its own.
  EXPECT_EQ(raw[1].vt, VT_I4);
}

}  // namespace

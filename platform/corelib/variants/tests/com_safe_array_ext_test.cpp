/*
 * Checks the conversions between VARIANTs and arrays of bytes, texts or variants. Results are read
 * back through BytesOf or a second conversion, and outputs start with old contents so that
 * replacing them can be told from leaving them untouched.
 */
#include "platform/corelib/variants/com_safe_array_ext.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantList;

std::string BytesOf(const VARIANT& value) {
  void* data = nullptr;
  // The type is tested first, so parray is read only when the VARIANT holds an array. A successful
  // access locks the data until the matching unaccess below.
  if (value.vt != (VT_ARRAY | VT_UI1) || FAILED(SafeArrayAccessData(value.parray, &data))) return "<none>";
  std::string out(static_cast<const char*>(data), CComSafeArrayExt::GetByteCount(value));
  SafeArrayUnaccessData(value.parray);
  return out;
}

TEST(ComSafeArrayExtTest, ByteArraysFromParts) {
  CComVariant out(7);
  EXPECT_FALSE(CComSafeArrayExt::FromBytes(&out, "abc", 0));
  EXPECT_FALSE(CComSafeArrayExt::FromBytes(&out, nullptr, 3));
  EXPECT_EQ(out.vt, VT_I4);  // untouched
  // Parts are pointer and length pairs. The null part is skipped despite its length of 5, so "abc"
  // and "de" join to "abcde".
  EXPECT_TRUE(CComSafeArrayExt::FromBytes(&out, "abc", 3, nullptr, 5, "de", 2));
  EXPECT_EQ(BytesOf(out), "abcde");
  EXPECT_FALSE(CComSafeArrayExt::FromBytes(&out, nullptr, 1, nullptr, 2, nullptr, 3));
  // Reading parray here relies on the failed call having left the previous array in out.
  EXPECT_EQ(out.parray->rgsabound[0].lLbound, 0);

  CComVariant first, both, joined;
  ASSERT_TRUE(CComSafeArrayExt::FromStringBytes(&first, CString("12")));
  EXPECT_TRUE(CComSafeArrayExt::AppendBytes(&both, first, CString("34")));
  EXPECT_EQ(BytesOf(both), "1234");
  // The output is replaced, not extended: the former "1234" gives way to "0" followed by "12".
  EXPECT_TRUE(CComSafeArrayExt::PrependBytes(&both, "0", 1, first));
  EXPECT_EQ(BytesOf(both), "012");
  EXPECT_TRUE(CComSafeArrayExt::AppendBytes(&both, CComVariant(1.0), "x", 1));  // not bytes: just the data
  EXPECT_EQ(BytesOf(both), "x");
  EXPECT_TRUE(CComSafeArrayExt::ConcatBytes(&joined, first, both));
  EXPECT_EQ(BytesOf(joined), "12x");
  // Joining two variants needs bytes on both sides, whereas AppendBytes above accepts a VT_R8 as
  // nothing.
  EXPECT_FALSE(CComSafeArrayExt::ConcatBytes(&joined, first, CComVariant()));
  EXPECT_EQ(CComSafeArrayExt::GetByteCount(CComVariant("12")), 0u);
}

TEST(ComSafeArrayExtTest, StringArraysSkipEmptyTexts) {
  // The lower bound is 1, so reading must follow the array's own bounds; indices run from 1 to 4.
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 1, 4);
  const char16_t* texts[] = {u"first", u"", nullptr, u"last"};
  for (LONG i = 0; i < 4; ++i) {
    LONG at = i + 1;
    BSTR text = texts[i] ? SysAllocString(texts[i]) : nullptr;
    // SafeArrayPutElement stores a copy of the string, so the local one is freed afterwards.
    SafeArrayPutElement(array, &at, text);
    SysFreeString(text);
  }
  CStringArray strings;
  // Must be gone afterwards: the expected two texts leave no room for it.
  strings.Add("stale");
  ASSERT_TRUE(CComSafeArrayExt::ToStringArray(array, strings));
  ASSERT_EQ(strings.GetSize(), 2);
  EXPECT_STREQ(strings[0], "first");
  EXPECT_STREQ(strings[1], "last");

  CComVariant value;
  ASSERT_TRUE(CComSafeArrayExt::FromStringArray(strings, &value));
  EXPECT_EQ(value.vt, VT_ARRAY | VT_BSTR);
  CStringArray back;
  ASSERT_TRUE(CComSafeArrayExt::VariantToStringArray(value, back));
  EXPECT_EQ(back.GetSize(), 2);
  EXPECT_FALSE(CComSafeArrayExt::VariantToStringArray(CComVariant("x"), back));
  // An empty list fails and also empties the output, whereas a failing FromBytes leaves it alone.
  EXPECT_FALSE(CComSafeArrayExt::FromStringArray(CStringArray(), &value));
  EXPECT_EQ(value.vt, VT_EMPTY);
  // This array was never handed to a VARIANT, so the test destroys it itself.
  SafeArrayDestroy(array);
}

TEST(ComSafeArrayExtTest, VariantArraysRefuseOtherElementTypes) {
  CComVariant bytes;
  ASSERT_TRUE(CComSafeArrayExt::FromBytes(&bytes, "ab", 2));
  CComVariantList values;
  EXPECT_FALSE(CComSafeArrayExt::VariantToVariantArray(bytes, values));
  CStringArray strings;
  EXPECT_FALSE(CComSafeArrayExt::VariantToStringArray(bytes, strings));
}

}  // namespace

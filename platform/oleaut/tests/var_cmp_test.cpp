/*
 * Checks the ordering that VarCmp gives two variants, by a table of mixed types, and then its
 * handling of references, objects and unsupported types. VarDecCmp is checked directly on two
 * negative decimals.
 */
#include "platform/oleaut/var_cmp.h"

#include <gtest/gtest.h>

#include "platform/oleaut/currency_decimal.h"
#include "platform/oleaut/tests/variant_values.h"

namespace {

using namespace kelo::oleaut::testing;

// Null on either side gives VARCMP_NULL, and Empty counts as zero or as empty text.
// 9007199254740993 must stay greater than the double 9007199254740992, so the integer cannot
// simply be converted to double, where both are equal. A text ranks above a number whatever it
// says: "1" is greater than 2.
TEST(VarCmp, ComparesByValueAcrossTypes) {
  struct {
    Value left, right;
    // With no flags, case only breaks ties, lower case first: "abc" is below "ABC", yet "a" is
    // below "B", unlike in code unit order.
    ULONG flags;
    HRESULT want;
  } cases[] = {
      {Empty(), Empty(), 0, VARCMP_EQ},
      {Null(), Null(), 0, VARCMP_NULL},
      {Null(), I4(1), 0, VARCMP_NULL},
      {Empty(), I4(0), 0, VARCMP_EQ},
      {Empty(), I4(-1), 0, VARCMP_GT},
      {I4(5), UI4(5), 0, VARCMP_EQ},
      {I8(-1), UI8(1), 0, VARCMP_LT},
      {UI8(9223372036854775808ull), I8(9223372036854775807ll), 0, VARCMP_GT},
      {I8(9007199254740993ll), R8(9007199254740992.0), 0, VARCMP_GT},
      {R8(2.5), Cy(25000), 0, VARCMP_EQ},
      {Dec(1, 1), R8(0.1), 0, VARCMP_EQ},
      {Dec(12345, 2), Dec(123450, 3), 0, VARCMP_EQ},
      {Dec(1, 28), Dec(0, 0), 0, VARCMP_GT},
      {Dec(5, 0, true), I2(-4), 0, VARCMP_LT},
      {Bool(true), I4(-1), 0, VARCMP_EQ},
      {Date(45063.5), R8(45063.0), 0, VARCMP_GT},
      {Str(u"abc"), Str(u"abd"), 0, VARCMP_LT},
      {Str(u"abc"), Str(u"ABC"), 0, VARCMP_LT},
      {Str(u"abc"), Str(u"ABC"), NORM_IGNORECASE, VARCMP_EQ},
      {Str(u"a"), Str(u"B"), 0, VARCMP_LT},
      {Str(u"Ärger"), Str(u"ärger"), NORM_IGNORECASE, VARCMP_EQ},
      {Str(u"ab"), Str(u"abc"), 0, VARCMP_LT},
      {Str(u""), Empty(), 0, VARCMP_EQ},
      {Str(u"1"), I4(2), 0, VARCMP_GT},
      {I4(2), Str(u"1"), 0, VARCMP_LT},
      {Error(1), Error(2), 0, VARCMP_LT},
  };
  for (auto& c : cases) {
    EXPECT_EQ(VarCmp(&c.left.v, &c.right.v, 0x409, c.flags), c.want)
        << Describe(c.left.v) << " vs " << Describe(c.right.v);
  }
}

TEST(VarCmp, ReferencesObjectsAndBadTypes) {
  LONG five = 5;
  VARIANT ref;
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &five;
  Value four = I4(4);
  EXPECT_EQ(VarCmp(&ref, &four.v, 0x409, 0), VARCMP_GT);

  VARIANT object;
  object.vt = VT_UNKNOWN;
  object.punkVal = nullptr;
  // An object is a valid variant type without an ordering, even against itself. VT_LPSTR below is
  // no variant type at all, hence the different error.
  EXPECT_EQ(VarCmp(&object, &object, 0x409, 0), DISP_E_TYPEMISMATCH);
  VARIANT bad;
  bad.vt = VT_LPSTR;
  EXPECT_EQ(VarCmp(&bad, &four.v, 0x409, 0), DISP_E_BADVARTYPE);

  DECIMAL a{}, b{};
  ASSERT_EQ(VarDecFromR8(-1.5, &a), S_OK);
  ASSERT_EQ(VarDecFromI8(-1, &b), S_OK);
  EXPECT_EQ(VarDecCmp(&a, &b), VARCMP_LT);
}

}  // namespace

/*
 * Checks VariantChangeTypeEx and VariantChangeType over numbers, booleans, dates, texts,
 * references and objects. Most tests are tables whose rows go through Check, which converts one
 * value and compares both the result code and the resulting variant. Rows with locale 0 depend on
 * the user default locale, a setting shared by the tests, so a test that changes it has to set it
 * back to 0x409.
 */
#include <gtest/gtest.h>

#include "platform/oleaut/date.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/locale.h"
#include "platform/oleaut/tests/variant_values.h"
#include "platform/oleaut/variant.h"

namespace {

using namespace kelo::oleaut::testing;

// One conversion and its outcome. The expected value is read only when hr is a success, so failing
// rows leave it as {}.
struct Case {
  LCID lcid;
  Value from;
  VARTYPE to;
  USHORT flags;
  HRESULT hr;
  Value expected;
};

void Check(const Case& c) {
  Value out = I4(12345);  // a failure must leave this untouched
  HRESULT hr = VariantChangeTypeEx(&out.v, &c.from.v, c.lcid, c.flags, c.to);
  SCOPED_TRACE(testing::Message() << "lcid " << std::hex << c.lcid << std::dec << " from "
                                  << Describe(c.from.v) << " to " << c.to);
  // A failed assertion leaves Check alone, so the remaining rows of the table still run.
  ASSERT_EQ(hr, c.hr);
  Value untouched = I4(12345);
  // Comparing descriptions covers type and value at once and gives readable output. After a
  // failure the target must still read as the 12345 it began with.
  EXPECT_EQ(Describe(out.v), Describe(SUCCEEDED(c.hr) ? c.expected.v : untouched.v));
}

constexpr HRESULT kMismatch = DISP_E_TYPEMISMATCH;
constexpr HRESULT kOverflow = DISP_E_OVERFLOW;

// Empty converts to the zero value of the target type, while Null converts to nothing but Null. An
// error code converts only to VT_ERROR, and a number never becomes one.
TEST(VariantChange, EmptyNullErrorAndBooleans) {
  // True is -1, all bits set, so it becomes 255 in VT_UI1 instead of overflowing.
  // VARIANT_ALPHABOOL writes the English word even for 0x407, and VARIANT_LOCALBOOL the word of
  // the locale. As input, the words are matched without regard to case or outer blanks, and a
  // numeric text counts as true unless it is zero.
  const Case cases[] = {
      {0x409, Empty(), VT_I4, 0, S_OK, I4(0)},
      {0x409, Empty(), VT_R8, 0, S_OK, R8(0)},
      {0x409, Empty(), VT_BSTR, 0, S_OK, Str(u"")},
      {0x409, Empty(), VT_BOOL, 0, S_OK, Bool(false)},
      {0x409, Empty(), VT_NULL, 0, S_OK, Null()},
      {0x409, Null(), VT_I4, 0, kMismatch, {}},
      {0x409, Null(), VT_BSTR, 0, kMismatch, {}},
      {0x409, Null(), VT_EMPTY, 0, kMismatch, {}},
      {0x409, Null(), VT_NULL, 0, S_OK, Null()},
      {0x409, Error(5), VT_I4, 0, kMismatch, {}},
      {0x409, Error(5), VT_ERROR, 0, S_OK, Error(5)},
      {0x409, I4(5), VT_ERROR, 0, kMismatch, {}},
      {0x409, Bool(true), VT_I4, 0, S_OK, I4(-1)},
      {0x409, Bool(true), VT_UI1, 0, S_OK, UI1(255)},
      {0x409, Bool(true), VT_R8, 0, S_OK, R8(-1)},
      {0x409, Bool(true), VT_BSTR, 0, S_OK, Str(u"-1")},
      {0x409, Bool(true), VT_BSTR, VARIANT_ALPHABOOL, S_OK, Str(u"True")},
      {0x407, Bool(false), VT_BSTR, VARIANT_ALPHABOOL, S_OK, Str(u"False")},
      {0x407, Bool(true), VT_BSTR, VARIANT_LOCALBOOL, S_OK, Str(u"Wahr")},
      {0x409, Bool(true), VT_BSTR, VARIANT_LOCALBOOL, S_OK, Str(u"True")},
      {0x409, I4(5), VT_BOOL, 0, S_OK, Bool(true)},
      {0x409, R8(0.0), VT_BOOL, 0, S_OK, Bool(false)},
      {0x409, Str(u" true "), VT_BOOL, 0, S_OK, Bool(true)},
      {0x409, Str(u"FALSE"), VT_BOOL, 0, S_OK, Bool(false)},
      {0x407, Str(u"Wahr"), VT_BOOL, 0, S_OK, Bool(true)},
      {0x409, Str(u"-1"), VT_BOOL, 0, S_OK, Bool(true)},
      {0x409, Str(u"0"), VT_BOOL, 0, S_OK, Bool(false)},
      {0x409, Str(u"yes"), VT_BOOL, 0, kMismatch, {}},
  };
  for (const Case& c : cases) Check(c);
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The range is checked after rounding, so
// 254.5 fits VT_UI1 as 254 while 255.5 becomes 256 and overflows, and -0.4 is a valid unsigned 0.
TEST(VariantChange, NumbersRoundHalfToEvenAndOverflow) {
  // Cy takes ten-thousandths: Cy(25000) is 2.5 and rounds to 2, and Cy(-15001) lies just past the
  // tie and gives -2. 1e15 needs 1e19 units, beyond the signed 64-bit limit of about 9.22e18,
  // while 9e14 still fits. An integer that a double cannot hold, such as 9007199254740993, is
  // rounded and not refused. Dates have limits of their own: -657434 is accepted, 3000000 is not.
  const Case cases[] = {
      {0x409, R8(2.5), VT_I4, 0, S_OK, I4(2)},
      {0x409, R8(3.5), VT_I4, 0, S_OK, I4(4)},
      {0x409, R8(-2.5), VT_I2, 0, S_OK, I2(-2)},
      {0x409, R8(-3.5), VT_I8, 0, S_OK, I8(-4)},
      {0x409, R8(254.5), VT_UI1, 0, S_OK, UI1(254)},
      {0x409, R8(255.5), VT_UI1, 0, kOverflow, {}},
      {0x409, R8(-0.4), VT_UI4, 0, S_OK, UI4(0)},
      {0x409, R8(1e10), VT_I4, 0, kOverflow, {}},
      {0x409, R8(2147483647.4), VT_INT, 0, S_OK, Int(2147483647)},
      {0x409, Date(1.5), VT_I4, 0, S_OK, I4(2)},
      {0x409, I4(-1), VT_UI4, 0, kOverflow, {}},
      {0x409, I4(300), VT_UI1, 0, kOverflow, {}},
      {0x409, I4(-129), VT_I1, 0, kOverflow, {}},
      {0x409, I4(-128), VT_I1, 0, S_OK, I1(-128)},
      {0x409, UI4(4000000000u), VT_I4, 0, kOverflow, {}},
      {0x409, UI4(4000000000u), VT_UINT, 0, S_OK, UInt(4000000000u)},
      {0x409, UI8(9223372036854775808ull), VT_I8, 0, kOverflow, {}},
      {0x409, I8(-1), VT_UI8, 0, kOverflow, {}},
      {0x409, I8(9007199254740993ll), VT_R8, 0, S_OK, R8(9007199254740992.0)},
      {0x409, R8(1e39), VT_R4, 0, kOverflow, {}},
      {0x409, UI2(65535), VT_I2, 0, kOverflow, {}},
      {0x409, Cy(25000), VT_I4, 0, S_OK, I4(2)},
      {0x409, Cy(35000), VT_I4, 0, S_OK, I4(4)},
      {0x409, Cy(-15001), VT_I4, 0, S_OK, I4(-2)},
      {0x409, R8(1.23456), VT_CY, 0, S_OK, Cy(12346)},
      {0x409, R8(9e14), VT_CY, 0, S_OK, Cy(9000000000000000000ll)},
      {0x409, R8(1e15), VT_CY, 0, kOverflow, {}},
      {0x409, I4(7), VT_CY, 0, S_OK, Cy(70000)},
      {0x409, Cy(12345), VT_R8, 0, S_OK, R8(1.2345)},
      {0x409, Dec(25, 1), VT_I4, 0, S_OK, I4(2)},
      {0x409, Dec(12345, 2, true), VT_R8, 0, S_OK, R8(-123.45)},
      {0x409, R8(0.1), VT_DECIMAL, 0, S_OK, Dec(1, 1)},
      {0x409, Cy(15000), VT_DECIMAL, 0, S_OK, Dec(15, 1)},
      {0x409, I8(-42), VT_DECIMAL, 0, S_OK, Dec(42, 0, true)},
      {0x409, R8(45063.0), VT_DATE, 0, S_OK, Date(45063.0)},
      {0x409, I4(3000000), VT_DATE, 0, kOverflow, {}},
      {0x409, I4(-657434), VT_DATE, 0, S_OK, Date(-657434.0)},
      {0x409, Date(-1.25), VT_R8, 0, S_OK, R8(-1.25)},
  };
  for (const Case& c : cases) Check(c);
}

// Between dates and texts the flag values 1 and 2 also ask for the time or
// the date alone.
TEST(VariantChange, DatesAndTextsTakeTheDateFlags) {
  // Day 45063 is 17 May 2023 and a quarter of a day is 06:00.
  const DATE when = 45063.0 + 0.25;
  // Flag 1 keeps the fraction (0.25) and flag 2 the whole day (45063.0), in both directions. For
  // other conversions the same bits are VARIANT_NOVALUEPROP and VARIANT_ALPHABOOL, so their
  // meaning depends on the source and target types.
  const Case cases[] = {
      {0x407, Date(when), VT_BSTR, 0, S_OK, Str(u"17.05.2023 06:00:00")},
      {0x407, Date(when), VT_BSTR, 1, S_OK, Str(u"06:00:00")},
      {0x407, Date(when), VT_BSTR, 2, S_OK, Str(u"17.05.2023")},
      {0x407, Str(u"17.05.2023 06:00"), VT_DATE, 1, S_OK, Date(0.25)},
      {0x407, Str(u"17.05.2023 06:00"), VT_DATE, 2, S_OK, Date(45063.0)},
      {0x409, Str(u"5/17/2023 6:00 AM"), VT_DATE, 0, S_OK, Date(when)},
  };
  for (const Case& c : cases) Check(c);
}

// Text that is no number is a mismatch, while a well-formed number outside the target range is an
// overflow, as with "-5" for VT_UI4. Too small an exponent is no error: 1e-400 becomes 0.
TEST(VariantChange, TextToNumbers) {
  // Group separators are skipped wherever they stand among the digits, so "1,5" is 15 under 0x409
  // and 1.5 under 0x407, where the comma is the decimal separator. Currency rounds the written
  // digits half to even: 1.00005 is 10000.5 units and gives 10000, 1.00015 is 10001.5 and gives
  // 10002. The 64-bit and decimal limits must come out exact, which a detour through double would
  // spoil. An unsupported locale fails even for a plain "1".
  const Case cases[] = {
      {0x409, Str(u"-5"), VT_UI4, 0, kOverflow, {}},
      {0x409, Str(u"-5"), VT_I4, 0, S_OK, I4(-5)},
      {0x409, Str(u"  +42\t"), VT_UI1, 0, S_OK, UI1(42)},
      {0x409, Str(u"2.5"), VT_I4, 0, S_OK, I4(2)},
      {0x409, Str(u"3.5"), VT_I4, 0, S_OK, I4(4)},
      {0x409, Str(u"1,234,567"), VT_I4, 0, S_OK, I4(1234567)},
      {0x409, Str(u"1,234.5"), VT_R8, 0, S_OK, R8(1234.5)},
      {0x409, Str(u"1.5e3"), VT_I4, 0, S_OK, I4(1500)},
      {0x409, Str(u"-2.5E-1"), VT_R8, 0, S_OK, R8(-0.25)},
      {0x409, Str(u"(12)"), VT_I4, 0, S_OK, I4(-12)},
      {0x409, Str(u"12-"), VT_I4, 0, S_OK, I4(-12)},
      {0x409, Str(u"1,5"), VT_R8, 0, S_OK, R8(15)},
      {0x409, Str(u"abc"), VT_I4, 0, kMismatch, {}},
      {0x409, Str(u""), VT_I4, 0, kMismatch, {}},
      {0x409, Str(u"1 2"), VT_I4, 0, kMismatch, {}},
      {0x409, Str(u"1e"), VT_R8, 0, kMismatch, {}},
      {0x409, Str(u"1e400"), VT_R8, 0, kOverflow, {}},
      {0x409, Str(u"1e-400"), VT_R8, 0, S_OK, R8(0)},
      {0x409, Str(u"99999999999999999999999"), VT_I8, 0, kOverflow, {}},
      {0x409, Str(u"18446744073709551615"), VT_UI8, 0, S_OK, UI8(18446744073709551615ull)},
      {0x409, Str(u"-9223372036854775808"), VT_I8, 0, S_OK, I8(-9223372036854775807ll - 1)},
      {0x409, Str(u"922337203685477.5807"), VT_CY, 0, S_OK, Cy(9223372036854775807ll)},
      {0x409, Str(u"922337203685477.5808"), VT_CY, 0, kOverflow, {}},
      {0x409, Str(u"1.00005"), VT_CY, 0, S_OK, Cy(10000)},
      {0x409, Str(u"1.00015"), VT_CY, 0, S_OK, Cy(10002)},
      {0x409, Str(u"123.45"), VT_DECIMAL, 0, S_OK, Dec(12345, 2)},
      {0x409, Str(u"79228162514264337593543950335"), VT_DECIMAL, 0, S_OK,
       Dec(0xFFFFFFFFFFFFFFFFull, 0, false, 0xFFFFFFFFu)},
      {0x409, Str(u"79228162514264337593543950336"), VT_DECIMAL, 0, kOverflow, {}},
      {0x409, Str(u"0.0000000000000000000000000001"), VT_DECIMAL, 0, S_OK, Dec(1, 28)},
      {0x407, Str(u"1.234,5"), VT_R8, 0, S_OK, R8(1234.5)},
      {0x407, Str(u"1,5"), VT_R8, 0, S_OK, R8(1.5)},
      {0x407, Str(u"1.5"), VT_R8, 0, S_OK, R8(15)},
      {0x40C, Str(u"1 234,5"), VT_R8, 0, S_OK, R8(1234.5)},
      {0x40C, Str(u"1\u00A0234,5"), VT_R8, 0, S_OK, R8(1234.5)},
      {0x0436, Str(u"1"), VT_I4, 0, E_INVALIDARG, {}},
  };
  for (const Case& c : cases) Check(c);
}

// Integers are written without grouping in any of these locales. Currency and decimals drop
// trailing zeros: Dec(1500, 3) gives 1.5.
TEST(VariantChange, NumbersToText) {
  // Doubles show at most 15 significant digits, which turns 0.1 + 0.2 into 0.3. 123456789012345
  // just fits, while 1e15 would need 16 digits and switches to an exponent; on the small side
  // 0.0001 stays plain and 0.00001 does not. A float needs fewer digits: 0.1f shown with 15 would
  // read 0.100000001490116.
  const Case cases[] = {
      {0x409, I4(-42), VT_BSTR, 0, S_OK, Str(u"-42")},
      {0x407, I4(1234567), VT_BSTR, 0, S_OK, Str(u"1234567")},
      {0x409, UI8(18446744073709551615ull), VT_BSTR, 0, S_OK, Str(u"18446744073709551615")},
      {0x409, I1(-5), VT_BSTR, 0, S_OK, Str(u"-5")},
      {0x409, R8(1234.5), VT_BSTR, 0, S_OK, Str(u"1234.5")},
      {0x407, R8(1234.5), VT_BSTR, 0, S_OK, Str(u"1234,5")},
      {0x409, R8(0.1 + 0.2), VT_BSTR, 0, S_OK, Str(u"0.3")},
      {0x409, R8(1.0 / 3), VT_BSTR, 0, S_OK, Str(u"0.333333333333333")},
      {0x409, R8(123456789012345.0), VT_BSTR, 0, S_OK, Str(u"123456789012345")},
      {0x409, R8(1e15), VT_BSTR, 0, S_OK, Str(u"1E+15")},
      {0x409, R8(-0.00001), VT_BSTR, 0, S_OK, Str(u"-1E-05")},
      {0x409, R8(0.0001), VT_BSTR, 0, S_OK, Str(u"0.0001")},
      {0x409, R4(0.1f), VT_BSTR, 0, S_OK, Str(u"0.1")},
      {0x409, Cy(12345), VT_BSTR, 0, S_OK, Str(u"1.2345")},
      {0x407, Cy(-15000), VT_BSTR, 0, S_OK, Str(u"-1,5")},
      {0x409, Dec(12345, 2, true), VT_BSTR, 0, S_OK, Str(u"-123.45")},
      {0x409, Dec(1500, 3), VT_BSTR, 0, S_OK, Str(u"1.5")},
  };
  for (const Case& c : cases) Check(c);
}

// Each locale writes and reads its own forms: decimal separator, grouping
// accepted on input, short date and time.
TEST(VariantChange, EveryLocaleReadsWhatItWrites) {
  // The rows for 0 and 0x0400 stand for the user default locale, so they hold only while that is
  // 0x409.
  struct Row {
    LCID lcid;
    const char16_t* number;   // 1234.5 as written
    // Locales that group with blanks must take an ordinary space; the 0x040C row uses the no-break
    // space instead.
    const char16_t* grouped;  // 1234567.5 with grouping, as typed
    const char16_t* date;     // 17 May 2023 14:05:09
  } rows[] = {
      {0x0000, u"1234.5", u"1,234,567.5", u"5/17/2023 2:05:09 PM"},
      {0x0400, u"1234.5", u"1,234,567.5", u"5/17/2023 2:05:09 PM"},
      {0x0009, u"1234.5", u"1,234,567.5", u"5/17/2023 2:05:09 PM"},
      {0x0409, u"1234.5", u"1,234,567.5", u"5/17/2023 2:05:09 PM"},
      {0x0007, u"1234,5", u"1.234.567,5", u"17.05.2023 14:05:09"},
      {0x0407, u"1234,5", u"1.234.567,5", u"17.05.2023 14:05:09"},
      {0x0809, u"1234.5", u"1,234,567.5", u"17/05/2023 14:05:09"},
      {0x0410, u"1234,5", u"1.234.567,5", u"17/05/2023 14:05:09"},
      {0x0413, u"1234,5", u"1.234.567,5", u"17-5-2023 14:05:09"},
      {0x0C0C, u"1234,5", u"1 234 567,5", u"2023-05-17 14:05:09"},
      {0x0816, u"1234,5", u"1.234.567,5", u"17/05/2023 14:05:09"},
      {0x1C09, u"1234.5", u"1,234,567.5", u"2023/05/17 02:05:09 PM"},
      {0x0406, u"1234,5", u"1.234.567,5", u"17-05-2023 14:05:09"},
      {0x040B, u"1234,5", u"1 234 567,5", u"17.5.2023 14:05:09"},
      {0x040C, u"1234,5", u"1\u00A0234\u00A0567,5", u"17/05/2023 14:05:09"},
      {0x040E, u"1234,5", u"1 234 567,5", u"2023. 05. 17. 14:05:09"},
      {0x0414, u"1234,5", u"1 234 567,5", u"17.05.2023 14:05:09"},
      {0x0415, u"1234,5", u"1 234 567,5", u"17.05.2023 14:05:09"},
      {0x0416, u"1234,5", u"1.234.567,5", u"17/05/2023 14:05:09"},
      {0x0419, u"1234,5", u"1 234 567,5", u"17.05.2023 14:05:09"},
      {0x040A, u"1234,5", u"1.234.567,5", u"17/05/2023 14:05:09"},
      {0x041D, u"1234,5", u"1 234 567,5", u"2023-05-17 14:05:09"},
      {0x041F, u"1234,5", u"1.234.567,5", u"17.05.2023 14:05:09"},
  };
  // The time is a fraction of a day: 14:05:09 adds about 0.58691.
  const DATE when = 45063.0 + 14.0 / 24 + 5.0 / 1440 + 9.0 / 86400;
  for (const Row& r : rows) {
    Check({r.lcid, R8(1234.5), VT_BSTR, 0, S_OK, Str(r.number)});
    Check({r.lcid, Str(r.number), VT_R8, 0, S_OK, R8(1234.5)});
    Check({r.lcid, Str(r.grouped), VT_R8, 0, S_OK, R8(1234567.5)});
    Check({r.lcid, Date(when), VT_BSTR, 0, S_OK, Str(r.date)});
    Value parsed;
    Value text = Str(r.date);
    ASSERT_EQ(VariantChangeTypeEx(&parsed.v, &text.v, r.lcid, 0, VT_DATE), S_OK) << std::hex << r.lcid;
    // Parsing may add up the fraction differently in its last bits, so an exact match is not asked
    // for. 1e-9 of a day is under a tenth of a millisecond.
    EXPECT_NEAR(parsed.v.date, when, 1e-9) << std::hex << r.lcid;
  }
}

// The same text "1,5" reads as 1.5 while the default is 0x407 and as 15 once it is 0x409 again,
// which shows that the setting is looked up at each conversion.
TEST(VariantChange, UserLocaleStandsForZeroAndDefault) {
  ASSERT_TRUE(kelo::oleaut::SetUserDefaultLocale(0x407));
  EXPECT_EQ(GetUserDefaultLCID(), 0x407u);
  Check({0, Str(u"1,5"), VT_R8, 0, S_OK, R8(1.5)});
  Check({LOCALE_USER_DEFAULT, R8(1.5), VT_BSTR, 0, S_OK, Str(u"1,5")});
  Value out;
  Value text = Str(u"2,5");
  // This variant of the call takes no locale, so the German comma can only come from the user
  // default.
  ASSERT_EQ(VariantChangeType(&out.v, &text.v, 0, VT_R8), S_OK);
  EXPECT_EQ(out.v.dblVal, 2.5);
  EXPECT_FALSE(kelo::oleaut::SetUserDefaultLocale(0x0436));
  // Puts back the default that rows with locale 0 elsewhere expect.
  ASSERT_TRUE(kelo::oleaut::SetUserDefaultLocale(0x409));
  Check({0, Str(u"1,5"), VT_R8, 0, S_OK, R8(15)});
}

TEST(VariantChange, ReferencesInPlaceAndBadTypes) {
  LONG number = 42;
  VARIANT ref;
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &number;
  // Reused as the target for several conversions below; each success replaces what it held.
  Value out;
  ASSERT_EQ(VariantChangeTypeEx(&out.v, &ref, 0x409, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Describe(out.v), Describe(Str(u"42").v));

  Value inner = Str(u"7");
  VARIANT ref_variant;
  ref_variant.vt = VT_BYREF | VT_VARIANT;
  ref_variant.pvarVal = &inner.v;
  // The reference leads to a variant holding text, so the call first follows it and then parses
  // "7".
  ASSERT_EQ(VariantChangeTypeEx(&out.v, &ref_variant, 0x409, 0, VT_UI2), S_OK);
  EXPECT_EQ(Describe(out.v), Describe(UI2(7).v));

  // The target may be the source.
  Value same = Str(u"12.5");
  ASSERT_EQ(VariantChangeTypeEx(&same.v, &same.v, 0x409, 0, VT_R8), S_OK);
  EXPECT_EQ(same.v.dblVal, 12.5);
  Value stays = Str(u"x");
  // When source and target are the same variant, the old text must survive until the conversion
  // has succeeded; here it fails and "x" is still there.
  EXPECT_EQ(VariantChangeTypeEx(&stays.v, &stays.v, 0x409, 0, VT_I4), kMismatch);
  EXPECT_EQ(Describe(stays.v), Describe(Str(u"x").v));

  Value one = I4(1);
  // VT_LPWSTR is no variant type and a reference cannot be a target, so both are bad types. An
  // array is a valid type that a number cannot turn into, hence a mismatch.
  EXPECT_EQ(VariantChangeTypeEx(&out.v, &one.v, 0x409, 0, VT_LPWSTR), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantChangeTypeEx(&out.v, &one.v, 0x409, 0, VT_BYREF | VT_I4), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantChangeTypeEx(&out.v, &one.v, 0x409, 0, VT_ARRAY | VT_I4), kMismatch);
}

// An object whose value property answers 42.
class ValueObject : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *ppv = static_cast<IDispatch*>(this);
      // The caller receives its own reference along with the pointer and has to release it.
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  // Only counts. The object lives on the test's stack, so reaching zero must not delete it.
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO*, UINT*) override {
    // Answers one request: reading the value property without arguments. DISPID_VALUE is a fixed
    // id, so no name lookup is needed and GetIDsOfNames can stay unimplemented.
    if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET) || params->cArgs) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_I4;
    result->lVal = 42;
    return S_OK;
  }
  // Starts at 1 for the reference the test itself holds.
  ULONG refs = 1;
};

TEST(VariantChange, ObjectsGiveTheirValueProperty) {
  ValueObject object;
  VARIANT v;
  v.vt = VT_DISPATCH;
  // Borrowed without AddRef, so v is never cleared; clearing it would release the test's own
  // reference.
  v.pdispVal = &object;
  Value out;
  // Two steps: Invoke yields the integer 42, which is then converted to text.
  ASSERT_EQ(VariantChangeTypeEx(&out.v, &v, 0x409, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Describe(out.v), Describe(Str(u"42").v));
  // With the value property ruled out, an object has nothing to convert to a number.
  EXPECT_EQ(VariantChangeTypeEx(&out.v, &v, 0x409, VARIANT_NOVALUEPROP, VT_I4), kMismatch);
  // An interface target takes the object itself, not its value, and holds a reference until out is
  // cleared: 2, then 1.
  ASSERT_EQ(VariantChangeTypeEx(&out.v, &v, 0x409, 0, VT_UNKNOWN), S_OK);
  EXPECT_EQ(object.refs, 2u);
  VariantClear(&out.v);
  EXPECT_EQ(object.refs, 1u);
  Value number = I4(1);
  EXPECT_EQ(VariantChangeTypeEx(&out.v, &number.v, 0x409, 0, VT_DISPATCH), kMismatch);
}

}  // namespace

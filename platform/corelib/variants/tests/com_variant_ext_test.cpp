/*
 * Tests CComVariantExt in two groups: conversions, assignments and comparisons first, then its
 * stream form. The conversion tests run tables of cases, switching the user's default locale for
 * one row at a time through UserLocale. The stream tests build nested arrays with ArrayOf, write
 * and rewind a memory stream, and compare what is read back through the text that Describe makes.
 * Failure cases check the remaining state as well as the returned code.
 */
#include "platform/corelib/variants/com_variant_ext.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/com/com_object.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/locale.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/var_cmp.h"
#include "platform/stg/memory_stream.h"

namespace {

using kelo::corelib::CComVariantExt;

// Sets the user's default locale (what the readers convert under) for one
// scope; 0 keeps the platform's default.
class UserLocale {
 public:
  // The old locale is fetched in the initialiser, before the body changes it, so the destructor
  // can restore it even when a check ends the test early. ok_ turns false when the platform
  // refuses the locale.
  explicit UserLocale(LCID lcid) : previous_(GetUserDefaultLCID()) {
    if (lcid != 0) ok_ = kelo::oleaut::SetUserDefaultLocale(lcid);
  }
  ~UserLocale() { kelo::oleaut::SetUserDefaultLocale(previous_); }
  bool ok() const { return ok_; }

 private:
  LCID previous_;
  bool ok_ = true;
};

// Allocates the BSTR directly from UTF-16, so no text conversion takes part in building the test
// value. The returned variant owns the string.
CComVariantExt Text(const char16_t* text) {
  CComVariantExt value;
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(text);
  return value;
}

// Builds values field by field, including ones the ordinary constructors would not give, such as a
// VT_BSTR with a null pointer or a VT_BOOL holding 1. Whatever fill stores is owned by the
// variant, so a stored object pointer needs its own reference.
CComVariantExt Typed(VARTYPE vt, std::function<void(VARIANT&)> fill) {
  CComVariantExt value;
  value.vt = vt;
  fill(value);
  return value;
}

CComVariantExt R8(double v) { return Typed(VT_R8, [v](VARIANT& x) { x.dblVal = v; }); }
CComVariantExt I4(LONG v) { return Typed(VT_I4, [v](VARIANT& x) { x.lVal = v; }); }

struct NumberCase {
  LCID locale;
  CComVariantExt value;
  double expected;
};

TEST(ComVariantExtTest, NumbersConvertUnderTheUserLocale) {
  // The same text changes its value with the locale: in "1,5" the comma groups digits under 1033,
  // giving 15, but marks the decimals under 1031, giving 1.5. Text that is no number, an error
  // value and an empty variant all read as 0.
  const NumberCase doubles[] = {
      {0, Text(u"1.5"), 1.5},         {9, Text(u"1.5"), 1.5},        {1033, Text(u"1,5"), 15},
      {1031, Text(u"1,5"), 1.5},      {1031, Text(u"1.5"), 15},      {1031, Text(u"1.234,5"), 1234.5},
      {1033, Text(u"abc"), 0},        {1033, Typed(VT_ERROR, [](VARIANT& x) { x.scode = E_FAIL; }), 0},
      {1033, CComVariantExt(), 0},
  };
  for (const NumberCase& c : doubles) {
    UserLocale locale(c.locale);
    ASSERT_TRUE(locale.ok()) << c.locale;
    // Starts at a value no row expects, so a reader that returned its result without also storing
    // it would be noticed.
    double out = -1;
    EXPECT_DOUBLE_EQ(c.value.GetDouble(&out), c.expected) << c.locale;
    EXPECT_DOUBLE_EQ(out, c.expected);
  }
  // Integers round half to even; out-of-range values fail to 0.
  const NumberCase ints[] = {
      {1033, Text(u"2.5"), 2},  {1033, Text(u"3.5"), 4},    {1031, Text(u"2,5"), 2},
      {1031, Text(u"-3,5"), -4}, {9, R8(2.5), 2},           {0, R8(-2.5), -2},
      {1033, Text(u"99999999999"), 0}, {1033, Text(u"12 apples"), 0},
  };
  for (const NumberCase& c : ints) {
    UserLocale locale(c.locale);
    EXPECT_EQ(c.value.GetInt(), static_cast<int>(c.expected)) << c.locale;
  }
  EXPECT_EQ(R8(255.4).GetByte(), 255);
  // Values outside the target's range give 0 and are not wrapped: 70000 as USHORT would otherwise
  // be 4464, and -1 as ULONG would be 4294967295.
  EXPECT_EQ(I4(256).GetByte(), 0);
  EXPECT_EQ(I4(-1).GetULong(), 0u);
  EXPECT_EQ(Text(u"4294967295").GetULong(), 4294967295u);
  EXPECT_EQ(I4(-1).GetULongLong(), 0u);
  EXPECT_EQ(Text(u"-9000000000").GetLongLong(), -9000000000LL);
  EXPECT_FLOAT_EQ(Text(u"0.25").GetFloat(), 0.25f);
  EXPECT_EQ(I4(70000).GetUShort(), 0);
}

TEST(ComVariantExtTest, BoolsTextsAndDates) {
  // Numbers are true when they differ from 0, so 0.5 counts without being rounded first. The words
  // for true depend on the locale: "Wahr" is accepted under 1031 and not under 1033.
  struct BoolCase {
    LCID locale;
    CComVariantExt value;
    bool expected;
  } bools[] = {
      {0, Typed(VT_BOOL, [](VARIANT& x) { x.boolVal = 1; }), false},  // only -1 is true
      {0, I4(1), true},           {0, I4(0), false},           {0, R8(0.5), true},
      {1033, Text(u"True"), true}, {1031, Text(u"Wahr"), true}, {1033, Text(u"Wahr"), false},
  };
  for (const BoolCase& c : bools) {
    UserLocale locale(c.locale);
    EXPECT_EQ(c.value.GetBool(), c.expected) << c.locale;
  }

  // As a DATE this is 45063.25: whole days, plus a quarter for six in the morning.
  const COleDateTime may17(2023, 5, 17, 6, 0, 0);
  CComVariantExt date;
  date = may17;
  struct TextCase {
    LCID locale;
    CComVariantExt value;
    const char* expected;
  } texts[] = {
      {1033, R8(1234.5), "1234.5"},
      {1031, R8(1234.5), "1234,5"},
      {1031, date, "17.05.2023 06:00:00"},
      {0, Typed(VT_BSTR, [](VARIANT& x) { x.bstrVal = nullptr; }), ""},
      {0, Typed(VT_ERROR, [](VARIANT& x) { x.scode = E_FAIL; }), ""},
  };
  for (const TextCase& c : texts) {
    UserLocale locale(c.locale);
    EXPECT_STREQ(c.value.GetString(), c.expected) << c.locale;
  }

  struct DateCase {
    LCID locale;
    CComVariantExt value;
    DATE expected;  // 0: the null date
  } dates[] = {
      {1031, Text(u"17.05.2023"), 45063},
      {1033, Text(u"5/17/2023"), 45063},
      {9, Text(u"5/17/2023 6:00 AM"), 45063.25},
      {1033, Text(u"17.05.2023 x"), 0},
      {1033, Text(u"   "), 0},
      {0, R8(45063.25), 45063.25},
      {0, CComVariantExt(), 0},
  };
  for (const DateCase& c : dates) {
    UserLocale locale(c.locale);
    COleDateTime got = c.value.GetDateTime();
    // In this table 0 is a marker for failure, so besides the number the status must be null.
    if (c.expected == 0) {
      EXPECT_EQ(got.GetStatus(), COleDateTime::null) << c.locale;
      EXPECT_EQ(got.m_dt, 0.0);
    } else {
      EXPECT_EQ(got.GetStatus(), COleDateTime::valid) << c.locale;
      EXPECT_DOUBLE_EQ(got.m_dt, c.expected) << c.locale;
    }
  }
  // Stays in force to the end of the test, so "1,5" reads as one and a half days.
  UserLocale german(1031);
  EXPECT_DOUBLE_EQ(Text(u"1,5").GetTimeSpan().m_span, 1.5);
  // A span that cannot be read is a valid zero, unlike a date, which becomes null.
  COleDateTimeSpan none = Text(u"x").GetTimeSpan();
  EXPECT_EQ(none.GetStatus(), COleDateTimeSpan::valid);
  EXPECT_EQ(none.m_span, 0.0);
}

TEST(ComVariantExtTest, AssignmentsGiveTheirTypes) {
  CComVariantExt v;
  // All rows assign to the same v. Neighbouring rows expect different types, so an assignment that
  // did nothing would show up as the type of the row before.
  std::pair<std::function<void()>, VARTYPE> cases[] = {
      {[&] { v = true; }, VT_BOOL},          {[&] { v = BYTE{1}; }, VT_UI1},
      {[&] { v = USHORT{1}; }, VT_UI2},      {[&] { v = ULONG{1}; }, VT_UI4},
      {[&] { v = 1; }, VT_INT},              {[&] { v = ULONGLONG{1}; }, VT_UI8},
      {[&] { v = LONGLONG{1}; }, VT_I8},     {[&] { v = 1.0f; }, VT_R4},
      {[&] { v = 1.0; }, VT_R8},             {[&] { v = COleDateTime(); }, VT_DATE},
      {[&] { v = "text"; }, VT_BSTR},        {[&] { v = CComVariant(2.0); }, VT_R8},
  };
  for (auto& [assign, vt] : cases) {
    assign();
    EXPECT_EQ(v.vt, vt);
  }
  v = true;
  EXPECT_EQ(v.boolVal, VARIANT_TRUE);
  // A second name for v, so that source and target of the assignment are the same object.
  CComVariantExt& same = v;
  v = same;  // self-assignment keeps the value
  EXPECT_EQ(v.vt, VT_BOOL);
  EXPECT_EQ(CComVariantExt(7u).vt, VT_UI4);
  EXPECT_STREQ(CComVariantExt("abc").GetString(), "abc");
}

TEST(ComVariantExtTest, TestsAndBufferedText) {
  EXPECT_TRUE(CComVariantExt().IsEmpty());
  EXPECT_TRUE(Typed(VT_NULL, [](VARIANT&) {}).IsEmptyOrBlank());
  EXPECT_TRUE(Text(u" \t").IsEmptyOrBlank());
  EXPECT_TRUE(Typed(VT_BSTR, [](VARIANT& x) { x.bstrVal = nullptr; }).IsEmptyOrBlank());
  EXPECT_FALSE(Text(u" x").IsEmptyOrBlank());
  // Zero is a value, not a blank; blank covers empty, null, and text that is missing or all white
  // space.
  EXPECT_FALSE(I4(0).IsEmptyOrBlank());
  EXPECT_TRUE(I4(0).IsNumeric());
  EXPECT_FALSE(R8(0).IsDate());
  EXPECT_FALSE(Text(u"1").IsNumeric());

  char buffer[4] = {'x', 'x', 'x', 'x'};
  CString out;
  // The buffer's size includes the terminator, so 4 holds "abc" and the zero. The returned text
  // and out are not cut.
  EXPECT_STREQ(Text(u"abcdef").GetString(&out, buffer, 4), "abcdef");
  EXPECT_STREQ(out, "abcdef");
  EXPECT_STREQ(buffer, "abc");
  char one[1] = {'x'};
  // Room for one character takes just the terminator, and a null out is accepted.
  Text(u"abc").GetString(nullptr, one, 1);
  EXPECT_EQ(one[0], '\0');
}

TEST(ComVariantExtTest, EqualityAndOrder) {
  // Assignment is used here because it fixes the 64-bit types, VT_I8 and VT_UI8.
  auto i8 = [](LONGLONG v) { CComVariantExt x; x = v; return x; };
  auto ui8 = [](ULONGLONG v) { CComVariantExt x; x = v; return x; };
  CComVariantExt null = Typed(VT_NULL, [](VARIANT&) {});
  CComVariantExt dispatch = Typed(VT_DISPATCH, [](VARIANT& x) { x.pdispVal = nullptr; });
  // Equality and order are stated separately because they need not agree: null against null is
  // unequal with its own result, and 5 as VT_UI4 against 5 as VT_I4 is unequal with E_FAIL. The
  // row with 1 shifted by 63 would come out reversed if compared as signed. "abc" sorts before
  // "ABD" because the letters decide before their case does; by character codes it would come
  // after.
  struct Case {
    CComVariantExt left, right;
    bool equal;
    HRESULT order;
  } cases[] = {
      {CComVariantExt(), CComVariantExt(), true, VARCMP_EQ},
      {null, null, false, VARCMP_NULL},
      {CComVariantExt(5u), I4(5), false, E_FAIL},
      {i8(-1), i8(1), false, VARCMP_LT},
      {ui8(1ULL << 63), ui8(1), false, VARCMP_GT},
      {Typed(VT_I1, [](VARIANT& x) { x.cVal = -1; }), Typed(VT_I1, [](VARIANT& x) { x.cVal = 1; }), false, VARCMP_LT},
      {R8(2.5), R8(2.5), true, VARCMP_EQ},
      {Text(u"abc"), Text(u"ABD"), false, VARCMP_LT},
      {dispatch, dispatch, true, DISP_E_TYPEMISMATCH},  // cannot compare: counts as equal
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.left == c.right, c.equal) << c.left.vt;
    EXPECT_EQ(CComVariantExt::Compare(c.left, c.right), c.order) << c.left.vt;
  }
}

// --- stream form ---

CComVariantExt ArrayOf(LONG lower, std::initializer_list<CComVariant> items) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, lower, static_cast<ULONG>(items.size()));
  // SafeArrayPutElement takes the array's own index, so counting starts at the lower bound and not
  // at 0.
  LONG i = lower;
  for (const CComVariant& item : items) {
    // The element is copied, so the temporaries in the list may end with the call.
    EXPECT_EQ(SafeArrayPutElement(array, &i, const_cast<CComVariant*>(&item)), S_OK);
    ++i;
  }
  CComVariantExt value;
  value.vt = VT_ARRAY | VT_VARIANT;
  // From here the variant owns the array and destroys it.
  value.parray = array;
  return value;
}

// A readable description of a value, arrays included, to compare structures.
std::string Describe(const VARIANT& value) {
  if (value.vt == (VT_ARRAY | VT_VARIANT)) {
    // An empty array has an upper bound one below its lower bound, so the loop does not run and
    // the result is "[0:]" for a lower bound of 0.
    LONG lower = 0, upper = 0;
    SafeArrayGetLBound(value.parray, 1, &lower);
    SafeArrayGetUBound(value.parray, 1, &upper);
    std::string out = "[" + std::to_string(lower) + ":";
    for (LONG i = lower; i <= upper; ++i) {
      CComVariant element;
      SafeArrayGetElement(value.parray, &i, &element);
      out += " " + Describe(element);
    }
    return out + "]";
  }
  if (value.vt == VT_BSTR) {
    // Kept apart from an empty text, which gives two quotes, so that a round trip confusing the
    // two would be seen.
    if (value.bstrVal == nullptr) return "null-text";
    std::string out = "'";
    // Characters are written as numbers and counted by SysStringLen, so embedded zeros stay
    // visible: a, 0, b, 0 becomes '97,0,98,0,'.
    for (UINT i = 0; i < SysStringLen(value.bstrVal); ++i) out += std::to_string(value.bstrVal[i]) + ",";
    return out + "'";
  }
  CComVariant text;
  // A fixed locale keeps the description independent of the user's default. The type number goes
  // in front, so a BYTE 7 gives "17=7" and differs from a 7 of another type.
  VariantChangeTypeEx(&text, &value, 0x409, 0, VT_BSTR);
  return std::to_string(value.vt) + "=" + (text.vt == VT_BSTR ? CString(text.bstrVal).str() : "?");
}

CComPtr<IStream> NewStream() {
  CComPtr<IStream> stream;
  // With a null handle the stream allocates its own memory, and TRUE makes it free that memory on
  // its last release.
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  return stream;
}

ULONGLONG SizeOf(IStream* stream) {
  STATSTG stat{};
  // STATFLAG_NONAME leaves the name out, so there is no string to free.
  stream->Stat(&stat, STATFLAG_NONAME);
  return stat.cbSize.QuadPart;
}

void Rewind(IStream* stream) {
  // Writing leaves the position behind the data; reading has to begin at the start again.
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
}

TEST(ComVariantExtStreamTest, RoundTripsNestedArraysAndTextsWithZeros) {
  CComVariantExt withZeros;
  withZeros.vt = VT_BSTR;
  const OLECHAR zeros[] = {u'a', 0, u'b', 0};
  // Allocated by length, because a zero-terminated copy would stop after the first letter.
  withZeros.bstrVal = SysAllocStringLen(zeros, 4);
  CComVariantExt big;
  big = LONGLONG{-9000000000LL};
  CComVariantExt when;
  when = COleDateTime(2040, 7, 1, 12, 0, 0);
  // The nested arrays use the lower bounds 1, -3 and 0, so a reader that assumed one fixed bound
  // would fail the comparison. The innermost array is empty.
  CComVariantExt value = ArrayOf(
      1, {CComVariant(2.5), withZeros, ArrayOf(-3, {CComVariant(true), ArrayOf(0, {}), CComVariant(u"x")}),
          CComVariant(), big, when, Typed(VT_BSTR, [](VARIANT& x) { x.bstrVal = nullptr; }),
          CComVariant(BYTE{7})});
  CComPtr<IStream> stream = NewStream();
  ASSERT_EQ(value.WriteToStream(stream), S_OK);
  Rewind(stream);
  CComVariantExt back;
  // Holds a number beforehand, which the read must replace.
  back = 5;
  ASSERT_EQ(back.ReadFromStream(stream), S_OK);
  EXPECT_EQ(Describe(back), Describe(value));
  EXPECT_EQ(back.parray->rgsabound[0].lLbound, 1);
}

TEST(ComVariantExtStreamTest, UnwritableValuesWriteNothing) {
  class PlainObject : public ComObject<IUnknown> {};
  CComPtr<PlainObject> object = MakeComObject<PlainObject>();
  // AddRef gives the variant a reference of its own, which it releases when destroyed; object
  // keeps the first one. PlainObject offers IUnknown alone, so a request for a persistence
  // interface fails.
  CComVariantExt inner = Typed(VT_UNKNOWN, [&](VARIANT& x) { x.punkVal = object.Get(); object->AddRef(); });
  CComVariantExt twoDims;
  SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
  twoDims.vt = VT_ARRAY | VT_VARIANT;
  twoDims.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
  CComVariantExt bytes;
  bytes.vt = VT_ARRAY | VT_UI1;
  bytes.parray = SafeArrayCreateVector(VT_UI1, 0, 3);
  // These are refused with E_FAIL, one for its two dimensions and the other for its element type.
  const CComVariantExt* values[] = {&twoDims, &bytes};
  for (const CComVariantExt* v : values) {
    CComPtr<IStream> stream = NewStream();
    EXPECT_EQ(v->WriteToStream(stream), E_FAIL);
    EXPECT_EQ(SizeOf(stream), 0u);
  }
  CComPtr<IStream> stream = NewStream();
  // The first element could be written on its own, yet the stream must stay at size 0, so a
  // problem deeper inside has to surface before anything is written.
  EXPECT_EQ(ArrayOf(0, {CComVariant(1.0), inner}).WriteToStream(stream), E_NOINTERFACE);
  EXPECT_EQ(SizeOf(stream), 0u);
  EXPECT_EQ(CComVariantExt().WriteToStream(nullptr), E_INVALIDARG);
}

std::string Bytes(std::initializer_list<std::pair<const void*, size_t>> parts) {
  // Joins the raw memory of the parts, so numbers appear in the machine's own byte order.
  std::string out;
  for (auto [p, n] : parts) out.append(static_cast<const char*>(p), n);
  return out;
}

TEST(ComVariantExtStreamTest, DamagedStreamsReadAsEmpty) {
  const VARTYPE arrayType = VT_ARRAY | VT_VARIANT, r8 = VT_R8, i4Vector = VT_VECTOR | VT_I4;
  const ULONG one = 1, huge = 0xFFFFFFF0u;
  const LONG zero = 0, high = 0x7FFFFFFF;
  const double half = 0.5;
  std::string deep;
  // An array begins with its type in 2 bytes, its count in 4 and its lower bound in 4. Each round
  // announces a single element that is again an array, so 100 rounds give 1000 bytes of nesting.
  for (int i = 0; i < 100; ++i) deep += Bytes({{&arrayType, 2}, {&one, 4}, {&zero, 4}});
  struct Case {
    std::string bytes;
    HRESULT expected;
  } cases[] = {
      {"", E_FAIL},
      {Bytes({{&r8, 2}, {&half, 4}}), E_FAIL},                             // cut short
      {Bytes({{&arrayType, 2}, {&huge, 4}, {&zero, 4}, {&r8, 2}, {&half, 8}}), E_FAIL},  // count beyond the data
      {Bytes({{&arrayType, 2}, {&huge, 4}, {&high, 4}}), E_FAIL},         // bounds beyond LONG
      {Bytes({{&arrayType, 2}, {&one, 4}, {&zero, 4}, {&r8, 2}}), E_FAIL},  // element cut short
      {deep, E_FAIL},                                                      // nested too deep
      {Bytes({{&i4Vector, 2}}), S_OK},                                     // no stream form: empty
  };
  for (const Case& c : cases) {
    CComPtr<IStream> stream = NewStream();
    stream->Write(c.bytes.data(), static_cast<ULONG>(c.bytes.size()), nullptr);
    Rewind(stream);
    CComVariantExt value;
    // The old number must be gone afterwards, so VT_EMPTY shows that a failed read also clears the
    // target.
    value = 3.0;
    EXPECT_EQ(value.ReadFromStream(stream), c.expected) << c.bytes.size();
    EXPECT_EQ(value.vt, VT_EMPTY);
  }
  CComVariantExt value;
  EXPECT_EQ(value.ReadFromStream(nullptr), E_INVALIDARG);
}

}  // namespace

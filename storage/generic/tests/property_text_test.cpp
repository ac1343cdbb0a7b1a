// The text form of properties by Type and Format, and the number format of
// number properties: texts built from values, values read from texts, and
// the round trip of every kind that reads back what it shows.
#include "storage/generic/tests/storage_test_support.h"

namespace kelo::storage::test {
namespace {

// Read through the table below, 1234567.891 in this format shows as 1.234.567,89: two decimals
// after a comma, and a point between groups of three digits.
constexpr const char16_t* kGermanNumber = u"2\n1\n3\n,\n.\n1";

class PropertyTextTest : public ::testing::TestWithParam<RootKind> {
 protected:
  void SetUp() override {
    root_ = NewRoot(GetParam());
    // The node has values, so a property without one reads as empty.
    ASSERT_EQ(Property(root_, 1000)->SetValue(I4(0), VARIANT_FALSE), S_OK);
  }

  // A property of the kind; its Type set is in place once one exists.
  CComPtr<IKeloProperty3> Typed(ULONG type, const char16_t* format) {
    // Each call takes a fresh id, so the properties of one test never share a Type or a Format. A
    // null format leaves SetFormat uncalled, which is a different case from u"", where an empty
    // Format is stored.
    CComPtr<IKeloProperty3> p = Property(root_, next_id_++);
    EXPECT_EQ(p->SetType(type), S_OK);
    if (format) {
      EXPECT_EQ(p->SetFormat(CComBSTR(format)), S_OK);
    }
    return p;
  }

  CComPtr<IKeloStorage2> root_;
  // Starts well below 1000, the id that SetUp fills. A new fixture object is made for each test,
  // so the count starts again at 2 every time.
  ULONG next_id_ = 2;
};

VARIANT Bool(bool b) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  // VARIANT_TRUE is -1 and not 1, so a C++ bool must be mapped and not simply assigned.
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT Date(double d) {
  // A date is a double in the same union, so only the type tag has to change. The number counts
  // days from 30 December 1899, with the time of day as its fraction: 45000.5 is noon on 15 March
  // 2023.
  VARIANT v = R8(d);
  v.vt = VT_DATE;
  return v;
}

TEST_P(PropertyTextTest, ValuesShowByTypeAndFormat) {
  // The table below copies these VARIANTs as plain structs, without copying their strings. The
  // objects must therefore outlive the loop that uses the rows.
  Var maybe(u"maybe"), empty, null_value, text(u"plain");
  null_value.v.vt = VT_NULL;
  struct Case {
    ULONG type;
    const char16_t* format;
    VARIANT value;
    HRESULT expected;
    // Null where no text is expected; the loop then checks the HRESULT alone.
    const char16_t* shown;
  };
  // An enum value picks a part by its index from 0. An empty part in the middle is passed over, so
  // index 1 of "A\n\nC" is C, but an empty part at the end counts as the last one, so index 7 of
  // "A\nB\n" shows nothing. Durations are fractions of a day: 150.0 / 1440 is 150 minutes and
  // shows as 02:30, and 2.25 days are 54 hours. An empty Format fails for enums and dates, while a
  // number still shows without one.
  const Case cases[] = {
      {sptEnum, u"A\nB\nC", UI4(0), S_OK, u"A"},
      {sptEnum, u"A\nB\nC", I4(2), S_OK, u"C"},
      {sptEnum, u"A\nB\nC", UI4(7), S_OK, u"C"},  // no part of its own: the last one
      {sptEnum, u"A\nB\n", UI4(7), S_OK, u""},
      {sptEnum, u"A\n\nC", UI4(1), S_OK, u"C"},
      {sptEnum, u"", UI4(0), E_FAIL, nullptr},
      {sptBoolean, u"Yes\nNo", Bool(true), S_OK, u"Yes"},
      {sptBoolean, u"Yes\nNo", Bool(false), S_OK, u"No"},
      {sptBoolean, u"Yes\nNo", maybe.v, S_OK, u"No"},
      {sptBoolean, u"Yes\n", maybe.v, S_OK, u""},
      {sptDate, u"", Date(45000.5), E_FAIL, nullptr},
      {sptDate, u"%d.%m.%Y", empty.v, S_OK, u""},
      {sptDateTime, u"%d.%m.%Y %H:%M", Date(45000.5), S_OK, u"15.03.2023 12:00"},
      {sptTime, u"%H:%M:%S", Date(0.75), S_OK, u"18:00:00"},
      {sptNumber, kGermanNumber, R8(12.5), S_OK, u"12,50"},
      {sptNumber, u"-1\n1\n3\n,\n.\n1", R8(12.5), S_OK, u"12,5"},
      {sptNumber, kGermanNumber, I4(-3), S_OK, u"-3,00"},
      {sptNumber, kGermanNumber, R8(1234567.891), S_OK, u"1.234.567,89"},
      {sptNumber, kGermanNumber, empty.v, S_OK, u""},
      {sptNumber, u"", I4(42), S_OK, u"42"},
      {sptDuration, u"%H:%M", R8(150.0 / 1440), S_OK, u"02:30"},
      {sptDuration, u"%D:%H:%M:%S", R8(1.5), S_OK, u"1:12:00:00"},
      {sptDuration, u"%O h", R8(2.25), S_OK, u"54 h"},
      {sptText, nullptr, text.v, S_OK, u"plain"},
      {sptText, nullptr, null_value.v, E_FAIL, nullptr},
      {sptNone, nullptr, R8(2.5), S_OK, u"2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.type << " " << kelo::oleaut::IsVariantType(c.value.vt));
    CComPtr<IKeloProperty3> p = Typed(c.type, c.format);
    BSTR shown = nullptr;
    EXPECT_EQ(p->BuildFrom(c.value, &shown), c.expected);
    if (c.shown) {
      EXPECT_EQ(Take(shown), c.shown);
    }
  }
}

TEST_P(PropertyTextTest, BuildShowsTheValueOrTheDefaultAndIsEmptyFollowsIt) {
  // The Format ends in a line break, so its last part is empty. That part is what makes the value
  // 7 further down show as nothing.
  CComPtr<IKeloProperty3> p = Typed(sptEnum, u"A\nB\n");
  ASSERT_EQ(p->SetValue(UI4(1), 0), S_OK);
  ASSERT_EQ(p->SetDefault(UI4(0)), S_OK);
  BSTR shown = nullptr;
  ASSERT_EQ(p->Build(VARIANT_TRUE, &shown), S_OK);
  EXPECT_EQ(Take(shown), u"A");
  ASSERT_EQ(p->Build(1, &shown), S_OK);  // only -1 asks for the default
  EXPECT_EQ(Take(shown), u"B");
  // Preset to the opposite of the expected answer, so the check passes only if IsEmpty really
  // wrote its result.
  VARIANT_BOOL empty = VARIANT_TRUE;
  ASSERT_EQ(p->IsEmpty(&empty), S_OK);
  EXPECT_EQ(empty, VARIANT_FALSE);
  // 7 lies past the parts and falls to the last one, which is empty. IsEmpty goes by the shown
  // text here: a value is set, yet the property counts as empty.
  ASSERT_EQ(p->SetValue(UI4(7), 0), S_OK);
  ASSERT_EQ(p->IsEmpty(&empty), S_OK);
  EXPECT_EQ(empty, VARIANT_TRUE);

  CComPtr<IKeloProperty3> text = Typed(sptText, nullptr);
  VARIANT null_value;
  VariantInit(&null_value);
  null_value.vt = VT_NULL;
  ASSERT_EQ(text->SetValue(null_value, 0), S_OK);
  // A null value has no text form, so Build fails, but IsEmpty must still succeed and not pass
  // that failure on.
  EXPECT_EQ(text->Build(VARIANT_FALSE, &shown), E_FAIL);
  ASSERT_EQ(text->IsEmpty(&empty), S_OK);
  EXPECT_EQ(empty, VARIANT_TRUE);
}

TEST_P(PropertyTextTest, TextsReadBackByTypeAndFormat) {
  struct Case {
    ULONG type;
    const char16_t* format;
    const char16_t* text;
    HRESULT expected;
    VARTYPE vt;
    double number;  // the value as a double, where it is a number or a date
  };
  // Text that is no date is not an error: it reads as an empty value with S_OK, whereas an empty
  // duration text fails. "1:2:3:4" is one day, two hours, three minutes and four seconds, 93784
  // seconds over 86400. Without a Format a bare "3" is three hours, hence 3.0 / 24.
  const Case cases[] = {
      {sptDate, u"%d.%m.%Y", u"15.03.2023", S_OK, VT_DATE, 45000},
      {sptDate, u"%d.%m.%Y", u"15/03/2023", S_OK, VT_DATE, 45000},  // day first, as with points
      {sptDate, u"%d.%m.%Y", u"15-03-2023", S_OK, VT_DATE, 45000},
      {sptDateTime, u"%d.%m.%Y", u"not a date", S_OK, VT_EMPTY, 0},
      {sptDateTime, u"%d.%m.%Y", u"", S_OK, VT_EMPTY, 0},
      {sptNumber, u"", u"123", S_OK, VT_UI4, 123},
      {sptNumber, kGermanNumber, u"1.234,5", S_OK, VT_R8, 1234.5},
      {sptDuration, u"%H:%M", u"2:30", S_OK, VT_R8, 150.0 / 1440},
      {sptDuration, u"%D:%H:%M:%S", u"1:2:3:4", S_OK, VT_R8, (86400 + 7200 + 180 + 4) / 86400.0},
      {sptDuration, u"", u"3", S_OK, VT_R8, 3.0 / 24},
      {sptDuration, u"%H:%M", u"", E_FAIL, VT_EMPTY, 0},
      {sptEnum, u"A\nB", u"1", S_OK, VT_BSTR, 0},  // no value yet: read as text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.type << " " << Text(CComBSTR(c.text)).size());
    CComPtr<IKeloProperty3> p = Typed(c.type, c.format);
    Var v;
    ASSERT_EQ(p->ParseTo(CComBSTR(c.text), &v), c.expected);
    // After a failure the variant is not looked at, so the type given in such a row is only a
    // filler.
    if (FAILED(c.expected)) continue;
    EXPECT_EQ(v.v.vt, c.vt);
    if (c.vt == VT_UI4) {
      EXPECT_EQ(v.v.ulVal, static_cast<ULONG>(c.number));
    } else if (c.vt == VT_R8 || c.vt == VT_DATE) {
      // Dates are read through dblVal too, as both share the same eight bytes. 1e-9 of a day is
      // less than a tenth of a millisecond.
      EXPECT_NEAR(v.v.dblVal, c.number, 1e-9);
    }
  }
  // A number property that holds an unsigned value cannot read a negative one.
  CComPtr<IKeloProperty3> n = Typed(sptNumber, nullptr);
  ASSERT_EQ(n->Parse(CComBSTR("17"), VARIANT_FALSE), S_OK);
  EXPECT_TRUE(FAILED(n->Parse(CComBSTR("-5"), VARIANT_FALSE)));
  Var kept;
  // The refused text must leave the earlier value in place.
  ASSERT_EQ(n->GetValue(&kept), S_OK);
  EXPECT_EQ(kept.v.ulVal, 17u);
  Var fallback;
  // Text that is no number falls back to a string with S_OK; a caller has to look at the type and
  // not only at the HRESULT.
  ASSERT_EQ(Typed(sptNumber, kGermanNumber)->ParseTo(CComBSTR("abc"), &fallback), S_OK);
  EXPECT_EQ(fallback.v.vt, VT_BSTR);
}

TEST_P(PropertyTextTest, TheFirstParseWithoutAnyTypeInTheNodeFails) {
  // Taken directly and not through Typed, which would store a Type in the node and so remove the
  // condition under test. The value set by SetUp carries no Type.
  CComPtr<IKeloProperty3> p = Property(root_, 40);
  EXPECT_EQ(p->Parse(CComBSTR("x"), VARIANT_FALSE), E_FAIL);
  // The very same call succeeds the second time, so the failed first one has left something behind
  // that the next can build on.
  EXPECT_EQ(p->Parse(CComBSTR("x"), VARIANT_FALSE), S_OK);
  Var v;
  ASSERT_EQ(p->GetValue(&v), S_OK);
  EXPECT_EQ(Text(v.v.bstrVal), u"x");
}

TEST_P(PropertyTextTest, EveryKindThatReadsWhatItShowsRoundTrips) {
  Var text(u"Sterilisation \u00fc");
  struct Case {
    ULONG type;
    const char16_t* format;
    VARIANT value;
  };
  // 4000000000 is above the largest LONG, 2147483647, so it comes back right only if it is read as
  // unsigned.
  const Case cases[] = {
      {sptText, nullptr, text.v},
      {sptNumber, nullptr, UI4(4000000000u)},
      {sptNumber, nullptr, I4(-12)},
      {sptNumber, nullptr, R8(-2.25)},
      {sptNumber, kGermanNumber, R8(1234.5)},
      {sptBoolean, u"True\nFalse", Bool(true)},
      {sptBoolean, u"True\nFalse", Bool(false)},
      {sptDateTime, u"%d.%m.%Y %H:%M:%S", Date(45000.25)},
      {sptDate, u"%d.%m.%Y", Date(45001)},
      {sptTime, u"%H:%M:%S", Date(0.5)},
      {sptDuration, u"%D:%H:%M:%S", R8(1.25)},
      {sptDuration, u"%O:%M", R8(2.5)},
      {sptEnum, u"A\nB", I4(1)},  // shown as "B"; read from its number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.type);
    CComPtr<IKeloProperty3> p = Typed(c.type, c.format);
    // The value is stored before the text is read, since reading can depend on the type already
    // held: the enum without a value in the earlier test reads as a string, here "1" must come
    // back as I4.
    ASSERT_EQ(p->SetValue(c.value, VARIANT_FALSE), S_OK);
    BSTR shown = nullptr;
    ASSERT_EQ(p->Build(VARIANT_FALSE, &shown), S_OK);
    std::u16string s = Take(shown);
    if (c.type == sptEnum) s = u"1";
    Var back;
    ASSERT_EQ(p->ParseTo(CComBSTR(s.c_str()), &back), S_OK) << kelo::text::FromUtf16(s);
    if (c.type == sptDate || c.type == sptTime || c.type == sptDateTime) {
      ASSERT_EQ(back.v.vt, VT_DATE);
      // 1e-6 of a day is about 0.09 seconds, fine enough to notice a lost second.
      EXPECT_NEAR(back.v.date, c.value.date, 1e-6);
    } else if (c.type == sptDuration) {
      EXPECT_NEAR(back.v.dblVal, c.value.dblVal, 1e-9);
    } else {
      Var same;
      VariantCopy(&same.v, &c.value);
      // The type must survive as well as the value: -12 that came back as a double would be a
      // failure.
      EXPECT_EQ(back.v.vt, same.v.vt);
      EXPECT_TRUE(IsSame(back.v, same.v)) << kelo::text::FromUtf16(s);
    }
  }
}

TEST(PropertyTextObject, AnObjectMadeByItsClassIdShowsValuesAsEnglishText) {
  // Made without any storage behind it, so BuildFrom has to work with no Type, no Format and no
  // node, and uses a point for decimals.
  CComPtr<IKeloProperty3> p;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComKeloProperty, p), S_OK);
  BSTR shown = nullptr;
  ASSERT_EQ(p->BuildFrom(R8(1234.5), &shown), S_OK);
  EXPECT_EQ(Take(shown), u"1234.5");
  EXPECT_EQ(p->BuildFrom(R8(1.0), nullptr), E_INVALIDARG);
  Var v;
  EXPECT_EQ(p->ParseTo(nullptr, nullptr), E_INVALIDARG);
}

// Every TEST_P above runs once for each kind of root; the plain TEST runs once.
INSTANTIATE_TEST_SUITE_P(Roots, PropertyTextTest, ::testing::Values(RootKind::kDisk, RootKind::kMemory),
                         RootKindName);

}  // namespace
}  // namespace kelo::storage::test

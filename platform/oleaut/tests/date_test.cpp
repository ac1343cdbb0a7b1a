#include "platform/oleaut/date.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "platform/oleaut/bstr.h"

namespace {

SYSTEMTIME Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  return st;
}

// A text read as a date under a locale: the result, and the date on success.
struct DateText {
  LCID lcid;
  const char16_t* text;
  HRESULT hr;
  DATE value;
};

void ExpectReadAs(std::span<const DateText> cases) {
  for (const DateText& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lcid << " "
                                    << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    DATE value = -1;
    EXPECT_EQ(VarDateFromStr(c.text, c.lcid, 0, &value), c.hr);
    if (c.hr == S_OK) {
      EXPECT_NEAR(value, c.value, 1e-9);
    }
  }
}

TEST(Date, RoundTripsAtRangeEndsAndBeforeTheEpoch) {
  struct {
    SYSTEMTIME st;
    DATE value;
    int weekday;
  } cases[] = {
      {Make(1899, 12, 30), 0.0, 6},
      {Make(1900, 1, 4, 6), 5.25, 4},
      {Make(1899, 12, 29, 6), -1.25, 5},
      {Make(1899, 12, 28, 18), -2.75, 4},
      {Make(100, 1, 1), -657434.0, 5},
      {Make(9999, 12, 31), 2958465.0, 5},
      {Make(2024, 2, 29, 12), 45351.5, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SYSTEMTIME in = c.st;
    DOUBLE value = 99;
    ASSERT_TRUE(SystemTimeToVariantTime(&in, &value));
    EXPECT_DOUBLE_EQ(value, c.value);
    SYSTEMTIME out{};
    ASSERT_TRUE(VariantTimeToSystemTime(c.value, &out));
    EXPECT_EQ(out.wYear, c.st.wYear);
    EXPECT_EQ(out.wMonth, c.st.wMonth);
    EXPECT_EQ(out.wDay, c.st.wDay);
    EXPECT_EQ(out.wHour, c.st.wHour);
    EXPECT_EQ(out.wDayOfWeek, c.weekday);
  }

  // The last second of 9999 rounds within the range; half a second before
  // midnight of a day before the epoch rounds forward into the next day.
  SYSTEMTIME last = Make(9999, 12, 31, 23, 59, 59), out{};
  DOUBLE value;
  ASSERT_TRUE(SystemTimeToVariantTime(&last, &value));
  ASSERT_TRUE(VariantTimeToSystemTime(value, &out));
  EXPECT_EQ(out.wSecond, 59);
  ASSERT_TRUE(VariantTimeToSystemTime(-1.9999999, &out));
  EXPECT_EQ(out.wDay, 30);
  EXPECT_EQ(out.wHour, 0);

  for (DATE bad : {2958466.0, -657435.0, 1e300, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(VariantTimeToSystemTime(bad, &out)) << bad;
}

TEST(Date, RejectsImpossibleFields) {
  SYSTEMTIME cases[] = {Make(2023, 13, 1), Make(2023, 2, 30), Make(2023, 2, 29), Make(2023, 1, 1, 24),
                        Make(2023, 1, 1, 0, 60), Make(2023, 1, 1, 0, 0, 60), Make(99, 1, 1),
                        Make(10000, 1, 1), Make(2023, 0, 1), Make(2023, 1, 0)};
  for (SYSTEMTIME& st : cases) {
    DOUBLE value;
    EXPECT_FALSE(SystemTimeToVariantTime(&st, &value)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
  }
}

TEST(Date, TextInTheLocalesOrder) {
  kelo::oleaut::SetCurrentYearSource([] { return 2023; });
  DATE may17 = 45063.0;  // 17 May 2023
  DATE at1020 = 10.0 / 24 + 20.0 / 1440;
  const DateText cases[] = {
      {0x409, u"5/17/2023", S_OK, may17},
      {0x409, u"5/17/23", S_OK, may17},
      {0x409, u"  5-17-2023 10:20 AM ", S_OK, may17 + at1020},
      {0x409, u"10:20 PM 5/17/2023", S_OK, may17 + at1020 + 0.5},
      {0x409, u"12:00 AM", S_OK, 0.0},
      {0x409, u"17/5/2023", DISP_E_TYPEMISMATCH, 0},
      {0x409, u"2023-05-17", S_OK, may17},
      {0x409, u"May 17, 2023", S_OK, may17},
      {0x409, u"17 may 2023", S_OK, may17},
      {0x409, u"5/17", S_OK, may17},
      {0x407, u"17.05.2023", S_OK, may17},
      {0x407, u"17.5.23 10:20:00", S_OK, may17 + at1020},
      {0x407, u"5/17/2023", DISP_E_TYPEMISMATCH, 0},
      {0x407, u"10:20", S_OK, at1020},
      {0x809, u"17/05/2023", S_OK, may17},
      {0x413, u"17-5-2023", S_OK, may17},
      {0x410, u"17/05/2023", S_OK, may17},
      {0x816, u"17/05/2023", S_OK, may17},
      {0xC0C, u"2023-05-17", S_OK, may17},
      {0x1C09, u"2023/05/17", S_OK, may17},
      {0x40E, u"2023. 05. 17.", S_OK, may17},
      {0x409, u"1/1/29", S_OK, 47119.0},   // 2029
      {0x409, u"1/1/30", S_OK, 10959.0},   // 1930
      {0x409, u"2/30/2023", DISP_E_TYPEMISMATCH, 0},
      {0x409, u"24:00", DISP_E_TYPEMISMATCH, 0},
      {0x409, u"13:00 PM", DISP_E_TYPEMISMATCH, 0},
      {0x409, u"hello", DISP_E_TYPEMISMATCH, 0},
      {0x409, u"", DISP_E_TYPEMISMATCH, 0},
      {0x409, u"12", DISP_E_TYPEMISMATCH, 0},
      {0x409, u"1/1/10000", DISP_E_TYPEMISMATCH, 0},
  };
  ExpectReadAs(cases);
  kelo::oleaut::SetCurrentYearSource(nullptr);
}

TEST(Date, WrittenInTheLocalesShortForms) {
  DATE may17 = 45063.0;
  DATE afternoon = 14.0 / 24 + 5.0 / 1440 + 9.0 / 86400;
  struct {
    LCID lcid;
    DATE value;
    const char16_t* text;
  } cases[] = {
      {0x409, may17, u"5/17/2023"},
      {0x409, may17 + afternoon, u"5/17/2023 2:05:09 PM"},
      {0x409, afternoon, u"2:05:09 PM"},
      {0x409, 0.0, u"12:00:00 AM"},
      {0x407, may17 + afternoon, u"17.05.2023 14:05:09"},
      {0x809, may17, u"17/05/2023"},
      {0xC0C, may17, u"2023-05-17"},
      {0x1C09, may17 + afternoon, u"2023/05/17 02:05:09 PM"},
      {0x413, may17, u"17-5-2023"},
      {0x40E, may17, u"2023. 05. 17."},
      {0x409, -1.25, u"12/29/1899 6:00:00 AM"},
  };
  for (const auto& c : cases) {
    BSTR text = nullptr;
    ASSERT_EQ(VarBstrFromDate(c.value, c.lcid, 0, &text), S_OK);
    EXPECT_EQ(std::u16string(text), std::u16string(c.text)) << std::hex << c.lcid;
    // What is written reads back.
    DATE back;
    ASSERT_EQ(VarDateFromStr(text, c.lcid, 0, &back), S_OK) << std::hex << c.lcid;
    EXPECT_NEAR(back, c.value, 1e-9);
    SysFreeString(text);
  }
}

}  // namespace

// The layouts the document and printout parsers read under each locale id
// they name, as one grammar per locale (d, m: one or two digits; yy: two
// digits, 1930-2029; yyyy: four; time h:mm or h:mm:ss, 24 hours):
//   1031 German, 7 German (neutral):  d.m.yyyy | d.m.yy (also with '/'), then [time]; a lone time
//   2057 English (United Kingdom):    d/m/yyyy | d/m/yy, then [time]; a lone time
//   1040 Italian:                     d/m/yyyy | d/m/yy, then [time]; a lone time
//   3084 French (Canada):             yyyy-mm-dd, then [time]; a lone time
// Every locale also reads the ISO order yyyy-mm-dd. The month never comes
// first where the day does: such a text is refused, not read the other way.
TEST(Date, TheParsersLocalesReadTheirLayouts) {
  kelo::oleaut::SetCurrentYearSource([] { return 2023; });
  const DATE march2 = 42065.0;  // 2 March 2015
  const DATE at1015 = 10.0 / 24 + 15.0 / 1440;
  const DATE at101530 = at1015 + 30.0 / 86400;
  const DateText cases[] = {
      {1031, u"02.03.2015", S_OK, march2},
      {1031, u"2.3.15", S_OK, march2},
      {1031, u"02.03.2015 10:15:30", S_OK, march2 + at101530},
      {1031, u"10:15", S_OK, at1015},
      {1031, u"2015-03-02", S_OK, march2},
      {1031, u"03/02/2015", S_OK, march2 - 27},  // 3 February: still day first
      {1031, u"02.03.2015 25:00", DISP_E_TYPEMISMATCH, 0},
      {7, u"02.03.2015 10:15:30", S_OK, march2 + at101530},
      {7, u"02.03.15", S_OK, march2},
      {7, u"10:15:30", S_OK, at101530},
      {7, u"13.13.2015", DISP_E_TYPEMISMATCH, 0},
      {2057, u"02/03/2015", S_OK, march2},
      {2057, u"2/3/15 10:15", S_OK, march2 + at1015},
      {2057, u"10:15:30", S_OK, at101530},
      {2057, u"03/13/2015", DISP_E_TYPEMISMATCH, 0},
      {1040, u"02/03/2015", S_OK, march2},
      {1040, u"10:15:30", S_OK, at101530},
      {1040, u"02/03/2015 10:15", S_OK, march2 + at1015},
      {1040, u"10:15:61", DISP_E_TYPEMISMATCH, 0},
      {3084, u"2015-03-02", S_OK, march2},
      {3084, u"2015-03-02 10:15:30", S_OK, march2 + at101530},
      {3084, u"10:15", S_OK, at1015},
      {3084, u"2015-13-02", DISP_E_TYPEMISMATCH, 0},
  };
  ExpectReadAs(cases);
  kelo::oleaut::SetCurrentYearSource(nullptr);
}

TEST(LocaleNames, GermanAndEnglishRowsCarryTheirNamesOthersFallBackToEnglish) {
  using kelo::oleaut::FindLocale;
  using kelo::oleaut::NamesOf;
  EXPECT_EQ(NamesOf(*FindLocale(0x0407)).months[2], u"M\u00E4rz");
  EXPECT_EQ(NamesOf(*FindLocale(0x0407)).short_days[0], u"So");
  EXPECT_EQ(NamesOf(*FindLocale(0x0809)).days[3], u"Wednesday");
  EXPECT_EQ(NamesOf(*FindLocale(0x040C)).short_months[11], u"Dec");
}

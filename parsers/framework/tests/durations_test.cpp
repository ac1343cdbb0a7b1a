// Times that devices report in pieces: midnight roll-over, the run-time
// span, the up-time's counting and its marks, and the time spent per stage.
#include <gtest/gtest.h>

#include <cmath>

#include "parsers/framework/process_duration.h"
#include "parsers/framework/process_up_time.h"
#include "parsers/framework/stage_markers.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_value_kind.h"

using kelo::parsers::COleDateTimeGeneric;
using kelo::parsers::CProcessDuration;
using kelo::parsers::CProcessUpTime;
using kelo::parsers::CProcessUpTimeGeneric;
using kelo::parsers::CProcessValueMap;
using kelo::parsers::CStageMarker;
using kelo::parsers::CStageMarkers;
using kelo::parsers::pdmDate;
using kelo::parsers::pdmEnd;
using kelo::parsers::pdmSpan;
using kelo::parsers::pdmStart;
using kelo::parsers::pdmTime;
using kelo::parsers::tvkDateTime;
using kelo::parsers::tvkTimeSpan;

namespace {

constexpr double kMinute = 1.0 / 1440.0;

CComVariant Date(int hour, int minute, int second = 0) {
  CComVariant value(static_cast<double>(COleDateTime(2024, 3, 21, hour, minute, second)));
  value.vt = VT_DATE;
  return value;
}

double Days(const CComVariant& value) { return value.vt == VT_R8 ? value.dblVal : std::nan(""); }

TEST(DurationsTest, TimesWithoutADateRollOverMidnight) {
  COleDateTimeGeneric mark;
  mark.SetDate(COleDateTime(2024, 3, 21, 0, 0, 0));
  mark.SetTime(COleDateTime(2024, 3, 21, 23, 59, 0));
  mark.SetTime(COleDateTime(1899, 12, 30, 0, 1, 0));
  EXPECT_EQ(mark.GetValue().GetDay(), 22);
  EXPECT_EQ(mark.GetValue().GetHour(), 0);
  EXPECT_EQ(mark.GetParts(), COleDateTimeGeneric::kBoth);

  // An end time earlier than the start time, neither with a date, is the next day.
  CProcessDuration duration;
  duration.AddMark(Date(23, 50), pdmStart | pdmTime);
  duration.AddMark(Date(0, 20), pdmEnd | pdmTime);
  double start = Days(duration.GetValue(pdmStart));
  double end = Days(duration.GetValue(pdmEnd));
  EXPECT_NEAR(end - start, 30 * kMinute, 1e-9);
}

TEST(DurationsTest, TheLongestRunTimeIsTheSpan) {
  CProcessDuration duration;
  EXPECT_FALSE(duration.HasSpan());
  duration.AddMark(CComVariant(40 * kMinute), pdmSpan);
  duration.AddMark(CComVariant(35 * kMinute), pdmSpan);
  EXPECT_TRUE(duration.HasSpan());
  EXPECT_NEAR(duration.GetSpan(), 40 * kMinute, 1e-12);
  duration.AddMark(CComVariant(), pdmSpan);  // an empty value feeds nothing
  EXPECT_NEAR(duration.GetSpan(), 40 * kMinute, 1e-12);

  // The end by the span: the start plus the span.
  duration.AddMark(Date(10, 0), pdmStart | pdmDate | pdmTime);
  EXPECT_NEAR(Days(duration.GetValue(pdmEnd | pdmSpan)) - Days(duration.GetValue(pdmStart)), 40 * kMinute, 1e-9);
}

TEST(DurationsTest, UpTimeCountsOrFollowsItsValues) {
  struct Feed {
    ULONGLONG value;
    bool taken;
    ULONGLONG current;
  };
  struct Case {
    const char* what;
    ULONG minimumChange;
    std::vector<Feed> feeds;
  } cases[] = {
      // Fed 0 first, it counts 100 per token whatever later values say.
      {"counting", 0, {{0, true, 0}, {5000, true, 100}, {7, true, 200}}},
      {"minimum change", 50, {{1000, true, 1000}, {1030, false, 1000}, {1060, true, 1060}}},
      // A value below the current one wraps to a large change and is taken.
      {"going back", 50, {{1000, true, 1000}, {990, true, 990}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProcessUpTime upTime;
    upTime.SetMinimumChange(c.minimumChange);
    for (const Feed& feed : c.feeds) {
      EXPECT_EQ(upTime.Advance(feed.value), feed.taken) << feed.value;
      EXPECT_EQ(upTime.GetCurrent(), feed.current) << feed.value;
    }
  }
}

TEST(DurationsTest, UpTimeMarksGiveTheElapsedTime) {
  CProcessUpTimeGeneric upTime;
  auto at = [&](int hour, int minute, int second) {
    CProcessValueMap values;
    values.Set(tvkDateTime, Date(hour, minute, second));
    upTime.Advance(nullptr, nullptr, &values);
    return upTime.GetElapsed();
  };
  EXPECT_EQ(at(10, 0, 0), 0u);
  EXPECT_EQ(at(10, 0, 42), 4200u);
  EXPECT_EQ(at(9, 59, 0), 0u);  // before the first mark: it becomes the first
  EXPECT_EQ(at(9, 59, 10), 1000u);
}

// An elapsed time that a time-line entry cannot hold is none, not wrapped to
// an early time: a mark or a span that far from the first, a counter that
// far from or below its first value.
TEST(DurationsTest, AnElapsedTimeBeyondATimeLineEntryIsNone) {
  CProcessUpTimeGeneric marks;
  auto advance = [&](int kind, const CComVariant& value) {
    CProcessValueMap values;
    values.Set(kind, value);
    marks.Advance(nullptr, nullptr, &values);
    return marks.GetElapsed();
  };
  const DATE first = Date(10, 0, 0).date;
  EXPECT_EQ(advance(tvkDateTime, CComVariant(first, VT_DATE)), 0u);
  EXPECT_EQ(advance(tvkDateTime, CComVariant(first + 497.0, VT_DATE)), 4294080000u);
  EXPECT_EQ(advance(tvkDateTime, CComVariant(first + 498.0, VT_DATE)), std::nullopt);
  EXPECT_EQ(advance(tvkTimeSpan, CComVariant(1e300)), std::nullopt);

  struct Case {
    ULONGLONG first;
    ULONGLONG current;
    std::optional<ULONG> elapsed;
  };
  const Case counters[] = {
      {1000, 5000, 4000u},
      {1000, 1000 + 0xFFFFFFFFull, 0xFFFFFFFFu},
      {1000, 1000 + 0x100000000ull, std::nullopt},
      {1000, 990, std::nullopt},
  };
  for (const Case& c : counters) {
    CProcessUpTime counter;
    counter.Advance(c.first);
    counter.Advance(c.current);
    EXPECT_EQ(counter.GetElapsed(), c.elapsed) << c.current;
  }
}

TEST(DurationsTest, StageTotalsAddTheTimeUntilTheStageIsLeft) {
  CStageMarkers markers;
  const std::pair<ULONG, ULONGLONG> changes[] = {{5, 0}, {6, 300}, {5, 500}, {7, 800}};
  for (auto [code, time] : changes) {
    CStageMarker* marker = markers.Add(code);
    ASSERT_NE(marker, nullptr);
    marker->SetTime(time);
  }
  EXPECT_EQ(markers.Add(7), nullptr);  // the stage did not change
  EXPECT_EQ(markers.GetCount(), 4u);
  EXPECT_EQ(markers.GetTotal(5), 600u);
  EXPECT_EQ(markers.GetTotal(6), 200u);
  EXPECT_EQ(markers.GetTotal(7), 0u);  // never left

  // A marker whose time went back adds nothing.
  CStageMarkers back;
  back.Add(5)->SetTime(400);
  back.Add(6)->SetTime(100);
  EXPECT_EQ(back.GetTotal(5), 0u);
}

}  // namespace

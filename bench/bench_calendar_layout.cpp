// The calendar's layout of a busy practice's year: a month grid of 35 days
// holding 2,000 cycles, and a week of day columns holding 500 cycles that
// overlap in long chains. Each iteration places every item anew, as a
// change of range or time scale does. There is no outside program doing
// the same work: the goal is one frame (16 ms) each.
//
//   bench_calendar_layout --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include "bench/ratio_line.h"
#include "platform/oleaut/locale.h"
#include "views/calendar/model/calendar.h"
#include "views/calendar/model/measuring_surface.h"
#include "views/calendar/model/renderer.h"

namespace {

using namespace kelo::calendar;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

class FullHdContainer : public CCalendarContainer {
 public:
  CManagedObjectPtr<CCalendarRectangle> GetClientRectangle() const override {
    return MakeManaged<CCalendarRectangle>(0, 0, 1920, 1080);
  }
  bool HasFocus() const override { return true; }
  void SetFocus() override {}
  void Invalidate(const CCalendarRectangle*) override {}
  Argb GetSystemColor(int32_t) const override { return CCalendarColor::kOpaqueBlack; }
  CManagedObjectPtr<CCalendarFont> GetFont() const override {
    return MakeManaged<CCalendarFont>("Sans", 9, false);
  }
  CManagedObjectPtr<CCalendarGraphics> CreateMeasuringSurface() const override {
    return MakeManaged<CCalendarMeasuringSurface>(16);
  }
};

struct Shown {
  FullHdContainer container;
  CManagedObjectPtr<CCalendar> calendar =
      MakeManaged<CCalendar>(container, *kelo::oleaut::FindLocale(0x0407));
  CManagedObjectPtr<CCalendarRenderer> renderer;

  // Days from Sunday 3 March 2013 on.
  explicit Shown(int days) {
    calendar->Initialize();
    renderer = MakeManaged<CCalendarRenderer>(calendar.Get());
    calendar->SetRenderer(renderer);
    auto last = CCalendarDateTime::Make(2013, 3, 3);
    last->AddDays(days - 1);
    calendar->SetRange(CCalendarDateTime::Make(2013, 3, 3), last);
  }
  ~Shown() { calendar->SetRenderer(nullptr); }

  // Items of distinct keys: `seconds` tells apart those of the same minute.
  void Add(int day, int minute_of_day, int minutes, int seconds) {
    auto begin = CCalendarDateTime::Make(2013, 3, 3, minute_of_day / 60, minute_of_day % 60,
                                         seconds % 60);
    begin->AddDays(day);
    auto end = begin->Clone();
    end->AddSeconds(minutes * 60);
    calendar->GetItems()->Add(
        MakeManaged<CCalendarItem>(calendar.Get(), std::move(begin), std::move(end), "cycle"));
  }
};

void BM_MonthGridOf2000Cycles(benchmark::State& state) {
  Shown shown(35);
  for (int i = 0; i < 2000; ++i) {
    shown.Add(i % 35, 6 * 60 + (i * 7) % (12 * 60), 45 + i % 90, i / 35);
  }
  for (auto _ : state) shown.renderer->LayoutItems();
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_MonthGridOf2000Cycles)->Unit(benchmark::kMillisecond);

void BM_WeekOf500OverlappingCycles(benchmark::State& state) {
  Shown shown(7);
  for (int i = 0; i < 500; ++i) {
    shown.Add(i % 7, 7 * 60 + (i * 13) % (10 * 60), 60 + i % 120, i / 7);
  }
  for (auto _ : state) shown.renderer->LayoutItems();
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_WeekOf500OverlappingCycles)->Unit(benchmark::kMillisecond);

}  // namespace

KELO_BENCH_MAIN_WITHOUT_PEER(
    "no outside program lays out a calendar; its own time per layout, wall clock and thread CPU; goal one frame "
    "(16 ms)")

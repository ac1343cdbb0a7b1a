// The calendar's month grid of a busy practice's month, 35 days holding
// 2,000 cycles, painted by the professional renderer into a 1280x800
// bitmap, as the window paints it after a change of range: items laid
// out once, every iteration one whole paint. There is no outside program
// painting the same picture; the chart's drawing of a record (the chart
// benchmark's picture) at the same size is the measure of what a view may
// cost. The paired run paints the grid and then draws the chart in each
// iteration, timed in the thread's CPU time: "ratio" is the chart's time
// over the grid's (above 1: the grid is the cheaper picture). Goal: one
// frame (16 ms).
//
//   taskset -c 2 bench_calendar_painting --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <wx/bitmap.h>

#include "bench/chart_record.h"
#include "bench/paired_timing.h"
#include "platform/oleaut/locale.h"
#include "platform/ui/testing/wx_session.h"
#include "views/calendar/graphics_wx/graphics_wx.h"
#include "views/calendar/model/calendar.h"
#include "views/calendar/painting/renderer_system.h"
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"

namespace {

using namespace kelo::calendar;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

class CBitmapContainer : public CCalendarContainer {
 public:
  CManagedObjectPtr<CCalendarRectangle> GetClientRectangle() const override {
    return MakeManaged<CCalendarRectangle>(0, 0, kWidth, kHeight);
  }
  bool HasFocus() const override { return true; }
  void SetFocus() override {}
  void Invalidate(const CCalendarRectangle*) override {}
  Argb GetSystemColor(int32_t) const override { return CCalendarColor::kOpaqueWhite; }
  CManagedObjectPtr<CCalendarFont> GetFont() const override {
    return MakeManaged<CCalendarFont>("DejaVu Sans", 9, false);
  }
  CManagedObjectPtr<CCalendarGraphics> CreateMeasuringSurface() const override {
    auto surface = MakeManaged<CCalendarGraphicsWx>();
    if (!surface->BeginMeasure()) return {};
    return surface;
  }
};

// The month grid of 2,000 cycles, laid out once, ready to paint.
class CMonthGrid {
 public:
  CMonthGrid() : calendar_(MakeManaged<CCalendar>(container_, *kelo::oleaut::FindLocale(0x0407))) {
    calendar_->Initialize();
    renderer_ = MakeManaged<CCalendarRendererProfessional>(calendar_.Get());
    renderer_->SetColorTable(MakeManaged<CCalendarColorTableProfessional>(&container_));
    calendar_->SetRenderer(renderer_);
    calendar_->SetRange(CCalendarDateTime::Make(2013, 3, 3).Get(), CCalendarDateTime::Make(2013, 4, 6).Get());
    for (int i = 0; i < 2000; ++i) {
      const int minute = 6 * 60 + (i * 7) % (12 * 60);
      auto begin = CCalendarDateTime::Make(2013, 3, 3, minute / 60, minute % 60, (i / 35) % 60);
      begin->AddDays(i % 35);
      auto end = begin->Clone();
      // Now and then a cycle runs over several days.
      end->AddSeconds(i % 50 == 0 ? 3 * 86400 : (45 + i % 90) * 60);
      calendar_->GetItems()->Add(
          MakeManaged<CCalendarItem>(calendar_.Get(), std::move(begin), std::move(end), "cycle"));
    }
    renderer_->Layout(true);
  }
  ~CMonthGrid() { calendar_->SetRenderer(nullptr); }
  CMonthGrid(const CMonthGrid&) = delete;
  CMonthGrid& operator=(const CMonthGrid&) = delete;

  // False when the bitmap gives no surface.
  bool Paint() {
    CCalendarGraphicsWx surface;
    surface.KeepLayoutsIn(layouts_);
    if (!surface.BeginBitmap(bitmap_)) return false;
    renderer_->Paint(surface);
    return true;
  }

 private:
  CBitmapContainer container_;
  CManagedObjectPtr<CCalendar> calendar_;
  CManagedObjectPtr<CCalendarRendererProfessional> renderer_;
  wxBitmap bitmap_{kWidth, kHeight, 24};
  // As the window keeps them, from one paint to the next.
  CCalendarTextLayouts layouts_;
};

// Whether main has a display and the toolkit for the whole run: the
// toolkit keeps the screen of the first display it had, so a second
// session in one run would draw on a display that is gone.
bool& HaveDisplay() {
  static bool started = false;
  return started;
}

void BM_MonthGridOf2000CyclesPainted(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display for wx");
    return;
  }
  {
    CMonthGrid grid;
    for (auto _ : state) {
      if (!grid.Paint()) {
        state.SkipWithError("no bitmap surface");
        break;
      }
    }
    state.SetItemsProcessed(state.iterations() * 2000);
  }
}
BENCHMARK(BM_MonthGridOf2000CyclesPainted)->Unit(benchmark::kMillisecond);

// The grid and the chart in turn, each iteration one whole picture of each.
void BM_MonthGridBesideTheChartAt1280x800(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display for wx");
    return;
  }
  {
    CMonthGrid grid;
    kelo::bench::ChartRecord record;
    kelo::chart::CWxBitmapCanvas canvas(kelo::chart::CSize{kWidth, kHeight});
    kelo::bench::LabelPair(state, "the chart's drawing of a record", "thread CPU, in this process");
    kelo::bench::RunPaired(
        state, [&] { return grid.Paint(); },
        [&] {
          kelo::chart::CDCEx dc(canvas);
          record.graph.Draw(dc, kelo::chart::CRect{0, 0, kWidth, kHeight});
          return true;
        });
  }
}
BENCHMARK(BM_MonthGridBesideTheChartAt1280x800)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const kelo::bench::RatioReport report = kelo::bench::RatioReportOf(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kelo::ui::testing::CWxSession session;
  HaveDisplay() = session.Start();
  kelo::bench::RunWithRatioLines(report);
  session.End();
  benchmark::Shutdown();
  return 0;
}

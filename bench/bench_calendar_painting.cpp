// The calendar's month grid of a busy practice's month, 35 days holding
// 2,000 cycles, painted by the professional renderer into a 1280x800
// bitmap, as the window paints it after a change of range: items laid
// out once, every iteration one whole paint. There is no outside program
// painting the same picture; the chart's drawing at the same size
// (bench_chart_drawing) is the measure of what a view may cost. Goal: one
// frame (16 ms).
//
//   bench_calendar_painting --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <wx/bitmap.h>

#include "platform/oleaut/locale.h"
#include "platform/ui/testing/wx_session.h"
#include "views/calendar/graphics_wx/graphics_wx.h"
#include "views/calendar/model/calendar.h"
#include "views/calendar/painting/renderer_system.h"

namespace {

using namespace kelo::calendar;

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

void BM_MonthGridOf2000CyclesPainted(benchmark::State& state) {
  kelo::ui::testing::CWxSession session;
  if (!session.Start()) {
    state.SkipWithError("no display for wx");
    return;
  }
  {
    CBitmapContainer container;
    auto calendar = MakeManaged<CCalendar>(container, *kelo::oleaut::FindLocale(0x0407));
    calendar->Initialize();
    auto renderer = MakeManaged<CCalendarRendererProfessional>(calendar.Get());
    renderer->SetColorTable(MakeManaged<CCalendarColorTableProfessional>(&container));
    calendar->SetRenderer(renderer);
    calendar->SetRange(CCalendarDateTime::Make(2013, 3, 3).Get(), CCalendarDateTime::Make(2013, 4, 6).Get());
    for (int i = 0; i < 2000; ++i) {
      const int minute = 6 * 60 + (i * 7) % (12 * 60);
      auto begin = CCalendarDateTime::Make(2013, 3, 3, minute / 60, minute % 60, (i / 35) % 60);
      begin->AddDays(i % 35);
      auto end = begin->Clone();
      // Now and then a cycle runs over several days.
      end->AddSeconds(i % 50 == 0 ? 3 * 86400 : (45 + i % 90) * 60);
      calendar->GetItems()->Add(MakeManaged<CCalendarItem>(calendar.Get(), std::move(begin), std::move(end), "cycle"));
    }
    renderer->Layout(true);
    wxBitmap bitmap(kWidth, kHeight, 24);
    for (auto _ : state) {
      CCalendarGraphicsWx surface;
      if (!surface.BeginBitmap(bitmap)) {
        state.SkipWithError("no bitmap surface");
        break;
      }
      renderer->Paint(surface);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    calendar->SetRenderer(nullptr);
  }
  session.End();
}
BENCHMARK(BM_MonthGridOf2000CyclesPainted)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

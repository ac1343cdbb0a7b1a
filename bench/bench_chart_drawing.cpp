// The chart of a record with 6 sensors of 100,000 samples each drawn into a
// 1920x1080 bitmap, whole and zoomed into 1% of its time (goal: under 50 ms
// each). The curves' sources hold their points in memory, as a record's
// sources do once they have read their samples.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "views/chart/canvas_wx/testing/wx_session.h"
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace {

using namespace kelo::chart;

constexpr int kSensors = 6;
constexpr int kSamples = 100000;
constexpr double kStart = 45372.4166666667;
const CSize kSize{1920, 1080};

struct Record {
  CXGraph graph;
  std::vector<CXGraphDataPointsPtr> sources;

  Record() {
    for (int s = 0; s < kSensors; ++s) {
      auto* memory = new CXGraphDataPointsMemory(kSamples);
      for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        memory->Points()[static_cast<std::size_t>(i)] = {kStart + i / 86400.0,
                                                         100.0 + 30.0 * std::sin(6.0 * t + s) + (i % 13) * 0.1};
      }
      sources.emplace_back(memory);
      graph.SetCurveData(memory, s, 0, s % 2, 0, true);
    }
    graph.GetXAxis(0).SetDateTime(true);
    graph.GetXAxis(0).SetFormat("%H:%M");
  }
};

void Draw(benchmark::State& state, bool zoomed) {
  kelo::chart::testing::CWxSession session;
  if (!session.Start()) {
    state.SkipWithError("no display for wx");
    return;
  }
  {
    Record record;
    if (zoomed) {
      CXGraphAxis& time = record.graph.GetXAxis(0);
      const double span = time.GetDataMax() - time.GetDataMin();
      time.SetAutoScale(false);
      time.SetRangeEx(time.GetDataMin() + span * 0.5, time.GetDataMin() + span * 0.51, 0);
    }
    CWxBitmapCanvas canvas(kSize);
    for (auto _ : state) {
      CDCEx dc(canvas);
      record.graph.Draw(dc, CRect{0, 0, kSize.cx, kSize.cy});
      benchmark::DoNotOptimize(record.graph.GetPlotRect());
    }
  }
}

void BM_ChartDrawWhole(benchmark::State& state) { Draw(state, false); }
void BM_ChartDrawZoomedToOnePercent(benchmark::State& state) { Draw(state, true); }

BENCHMARK(BM_ChartDrawWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartDrawZoomedToOnePercent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

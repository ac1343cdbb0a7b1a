// The chart of a record with 6 sensors of 100,000 samples each (or of as
// many as asked), one a second, its sources holding their points in memory as a record's sources do once
// they have read their samples: the picture the chart's drawing benchmark
// draws, and the measure the other views' drawing is held against.
#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace kelo::bench {

struct ChartRecord {
  static constexpr int kSensors = 6;
  static constexpr int kSamples = 100000;
  static constexpr double kStart = 45372.4166666667;

  kelo::chart::CXGraph graph;
  std::vector<kelo::chart::CXGraphDataPointsPtr> sources;

  explicit ChartRecord(int samples = kSamples) {
    for (int s = 0; s < kSensors; ++s) {
      auto memory = kelo::corelib::MakeManaged<kelo::chart::CXGraphDataPointsMemory>(samples);
      for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        memory->Points()[static_cast<std::size_t>(i)] = {kStart + i / 86400.0,
                                                         100.0 + 30.0 * std::sin(6.0 * t + s) + (i % 13) * 0.1};
      }
      graph.SetCurveData(memory.Get(), s, 0, s % 2, 0, true);
      sources.emplace_back(std::move(memory));
    }
    graph.GetXAxis(0).SetDateTime(true);
    graph.GetXAxis(0).SetFormat("%H:%M");
  }
};

}  // namespace kelo::bench

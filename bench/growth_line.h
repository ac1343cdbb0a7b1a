// How a road's cost grows with the size of what it works on, printed as a
// ratio line (ratio_line.h), so that scripts/bench.sh's table shows it
// beside the paired figures:
//
//   ratio: <road>_growth per_<item>_at_<smallest> <min> <median> <how>
//
// The road at its smallest size stands where a peer stands: <min> is the
// least cost per item at the smallest size over the least at the largest,
// <median> the same of the medians, so above 1 an item costs less at the
// largest size. <how> gives both costs per item, their quotient (largest
// over smallest) and how they were timed. A road counts as linear or
// better when that quotient is at most kLinearBound.
//
// A benchmark times each size in every trial, sizes taking turns so that
// each sees the same machine load, and adds each time with Add.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_line.h"

namespace kelo::bench {

inline constexpr double kLinearBound = 1.5;

class GrowthRoad {
 public:
  // road and item in plain words ("record list rescan", "record").
  GrowthRoad(std::string road, std::string item) : road_(std::move(road)), item_(std::move(item)) {}

  // One trial's seconds for the whole of a size of items.
  void Add(long items, double seconds) { seconds_per_item_[items].push_back(seconds / static_cast<double>(items)); }

  // Microseconds per item at each size, the least and the median over the
  // trials: "us_per_<item>_<size>_min" and "..._med".
  void SetCounters(benchmark::State& state) const {
    for (const auto& [items, costs] : seconds_per_item_) {
      const std::string name = "us_per_" + RatioWord(item_) + "_" + std::to_string(items);
      state.counters[name + "_min"] = 1e6 * Least(costs);
      state.counters[name + "_med"] = 1e6 * MedianOf(costs);
    }
  }

  // Largest over smallest cost per item, of the least costs.
  double Quotient() const {
    if (seconds_per_item_.size() < 2) return 0;
    const double smallest = Least(seconds_per_item_.begin()->second);
    return smallest > 0 ? Least(seconds_per_item_.rbegin()->second) / smallest : 0;
  }

  void Print(std::string_view how_timed) const {
    if (seconds_per_item_.size() < 2) return;
    const auto& [small_items, small] = *seconds_per_item_.begin();
    const auto& [large_items, large] = *seconds_per_item_.rbegin();
    const double quotient = Quotient();
    char how[512];
    std::snprintf(how, sizeof how,
                  "cost per %s %.3g us at %ld, %.3g us at %ld (least of %zu trials; largest over smallest %.2f, "
                  "%s); %.*s",
                  item_.c_str(), 1e6 * Least(small), small_items, 1e6 * Least(large), large_items, small.size(),
                  quotient, quotient <= kLinearBound ? "linear or better" : "worse than linear",
                  static_cast<int>(how_timed.size()), how_timed.data());
    PrintRatioLine(road_ + " growth", "per " + item_ + " at " + std::to_string(small_items), Least(small) / Least(large),
                   MedianOf(small) / MedianOf(large), how);
  }

 private:
  static double Least(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
  }

  std::string road_;
  std::string item_;
  std::map<long, std::vector<double>> seconds_per_item_;  // by size, one entry a trial
};

}  // namespace kelo::bench
